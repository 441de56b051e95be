/*
 * Opens the store that an address names and gives ranks to lines read from a board. The address
 * prefix picks the SQLite or the Redis store, and a failure comes back as nullptr with a text in
 * `error`. Ranking is separate and works on lines already sorted best first.
 */
#include "server/ScoreStore.h"

#include "server/RedisScoreStore.h"
#include "server/SqliteScoreStore.h"

#include <charconv>

namespace {

// Splits at the last colon: "host:6379" and "host:6379/" pass, while "host:6379/0" fails because
// the digits must be used up. An "@" in the host part is refused, so an address cannot carry a
// user or password. On false, host and port may already be changed.
bool parseRedisAddress(std::string_view rest, std::string& host, int& port) {
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    host = std::string(rest.substr(0, colon));
    if (host.find_first_of("/@?#") != std::string::npos) return false;
    std::string_view digits = rest.substr(colon + 1);
    if (!digits.empty() && digits.back() == '/') digits.remove_suffix(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    return error == std::errc() && end == digits.data() + digits.size() && port > 0 && port < 65536;
}

}  // namespace

std::unique_ptr<ScoreStore> openScoreStore(std::string_view address, std::string& error) {
    try {
        // rfind with position 0 tests for a prefix only; 7 and 8 below are the prefix lengths.
        if (address.rfind("sqlite:", 0) == 0) {
            const std::string path(address.substr(7));
            if (path.empty()) {
                error = "sqlite: needs a file path (sqlite:scores.db)";
                return nullptr;
            }
            return std::make_unique<SqliteScoreStore>(path);
        }
        if (address.rfind("redis://", 0) == 0) {
            std::string host;
            int port = 0;
            if (!parseRedisAddress(address.substr(8), host, port)) {
                error = "a Redis store is named redis://HOST:PORT";
                return nullptr;
            }
            return std::make_unique<RedisScoreStore>(host, port);
        }
    } catch (const StoreError& e) {
        error = e.what();
        return nullptr;
    }
    error = "the store is named sqlite:PATH or redis://HOST:PORT";
    return nullptr;
}

// `position` is how many lines of the board stand above the first one here; firstRank is passed in
// because that line may tie with one above the slice. Values 90, 90, 80 with position 4 and
// firstRank 4 get ranks 4, 4 and 4 + 2 + 1 = 7.
void rankLines(std::vector<StoredEntry>& lines, std::int64_t position, std::int64_t firstRank) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 0)
            lines[i].rank = firstRank;
        else if (lines[i].value == lines[i - 1].value)
            lines[i].rank = lines[i - 1].rank;  // a tie shares the rank
        else
            lines[i].rank = position + static_cast<std::int64_t>(i) + 1;  // everyone above is better
    }
}
