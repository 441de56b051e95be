/*
 * Checks, stores and reads back the one account kept in the data folder. load and save both go
 * through isValid, so a damaged file and a malformed account are turned away by the same rules.
 * The file holds a single account, so saving one for a new server replaces the old.
 */
#include "services/social/ScoreAccount.h"

#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/data/JsonRecord.h"

namespace {

// The ranges are spelled out so that only ASCII passes, whatever the locale. An id goes unescaped
// into a request path, so '/', '?' and '%' must stay out.
bool isIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// A JSON string literal of `text` (which holds no control characters: every field is checked first).
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace

bool ScoreAccount::isPlayerId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!isIdCharacter(c)) return false;
    return true;
}

bool ScoreAccount::isToken(std::string_view token) {
    if (token.size() < 16 || token.size() > 512) return false;
    for (char c : token) {
        bool ok = isIdCharacter(c) || c == '.' || c == '~' || c == '+' || c == '/' || c == '=';
        if (!ok) return false;
    }
    return true;
}

bool ScoreAccount::isDisplayName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        // Where char is signed, the UTF-8 byte 0xC3 would be -61 and fail the test below; as
        // unsigned it is 195 and passes. The limit of 64 counts bytes, so 32 two-byte letters fill
        // a name.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

std::optional<ScoreAccount> ScoreAccount::load(std::string_view server) {
    std::string text;
    if (!engine::DataFolder::readFile(kFile, text)) return std::nullopt;
    ScoreAccount account;
    std::string error;
    bool read = engine::JsonRecord()
                    .field("server", account.server)
                    .field("id", account.id)
                    .field("name", account.name)
                    .field("token", account.token)
                    .read(text, error);
    if (!read || !account.isValid()) {
        // Only the reason is logged: the file holds the token.
        engine::log::warning("The saved score account cannot be used ({}); the game signs up again",
                             read ? "a field is missing or malformed" : error);
        return std::nullopt;
    }
    // The two texts must match exactly. On a mismatch the file is left in place, and a later save
    // writes over it.
    if (account.server != server) {
        engine::log::info("The saved score account belongs to another score server; the game signs up again");
        return std::nullopt;
    }
    return account;
}

bool ScoreAccount::save() const {
    if (!isValid() || server.find_first_of("\"\\") != std::string::npos) return false;
    const std::string text = "{\"server\": " + quoted(server) + ", \"id\": " + quoted(id) +
                             ", \"name\": " + quoted(name) + ", \"token\": " + quoted(token) + "}\n";
    return engine::DataFolder::writeFile(kFile, text);
}

void ScoreAccount::forget() { engine::DataFolder::removeFile(kFile); }
