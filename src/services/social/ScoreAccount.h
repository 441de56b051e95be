#pragma once
// The player's account on a score server: the id and display name the server gave, and the secret
// token that proves it. It is kept in the data folder as "scores-account.json", a file readable by
// the user only. The token is a secret: it is never logged, shown, or written anywhere else (not in
// the preference store either).

#include <optional>
#include <string>
#include <string_view>

class ScoreAccount {
public:
    static constexpr std::string_view kFile = "scores-account.json";

    std::string server;  // the score server's address the account belongs to
    std::string id;
    std::string name;
    std::string token;

    /// The saved account for `server`, or nothing when there is none, it is damaged (logged) or it
    /// belongs to another server.
    static std::optional<ScoreAccount> load(std::string_view server);
    /// Writes the account over the saved one; false (logged) when it cannot.
    bool save() const;
    /// Removes the saved account.
    static void forget();

    /// What a server may give: ids of 1 to 64 letters, digits, '-' or '_'; tokens of 16 to 512
    /// characters of a bearer token (letters, digits, "-._~+/="); names of 1 to 64 bytes without
    /// control characters.
    static bool isPlayerId(std::string_view id);
    static bool isToken(std::string_view token);
    static bool isDisplayName(std::string_view name);
    bool isValid() const { return isPlayerId(id) && isToken(token) && isDisplayName(name); }
};
