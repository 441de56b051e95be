#pragma once
// Where the score server keeps players, best scores and request counts. Two backends implement it:
// SQLite (one machine; `sqlite:PATH`) and Redis sorted sets (`redis://HOST:PORT`), which lets any
// number of servers share one store. Every method may be called from many threads at once. A
// failure of the store itself (lost connection, full disk) throws StoreError; the server answers
// 503 then.
//
// Ranks: lines are ordered by value, best first, equal values by player id (descending, as Redis
// orders equal scores); a line's rank is 1 + the number of players with a strictly greater value,
// so equal values share a rank (1, 2, 2, 4).

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct StoredPlayer {
    std::string id;
    std::string name;
};

struct StoredEntry {
    std::int64_t rank = 0;
    std::string id;
    std::string name;
    std::int64_t value = 0;
};

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    /// True when the store answers.
    virtual bool ping() = 0;
    /// Adds a player with the hash of their token; false when the id or the hash is taken already.
    virtual bool addPlayer(const StoredPlayer& player, std::string_view tokenHash) = 0;
    /// The player whose token has this hash.
    virtual std::optional<StoredPlayer> playerByTokenHash(std::string_view tokenHash) = 0;
    /// Keeps `value` when it beats the player's best on the board (or they had none) and returns
    /// the player's line afterwards; `improved` tells whether the value was taken.
    virtual StoredEntry submit(std::string_view board, const StoredPlayer& player, std::int64_t value,
                               bool& improved) = 0;
    /// The best `limit` lines of a board.
    virtual std::vector<StoredEntry> top(std::string_view board, int limit) = 0;
    /// The lines from `span` above to `span` below the player (fewer at either end of the board);
    /// nothing when the player has no line on the board.
    virtual std::optional<std::vector<StoredEntry>> around(std::string_view board, std::string_view playerId,
                                                           int span) = 0;
    /// Counts one request under `key` in the time window `window` (a window index; counts of old
    /// windows may be dropped after `keepSeconds`) and returns the count in that window so far.
    virtual std::int64_t countHit(std::string_view key, std::int64_t window, int keepSeconds) = 0;
};

/// Opens the store a `--store` address names ("sqlite:PATH" or "redis://HOST:PORT"); nullptr with
/// `error` set when the address is malformed or the store cannot be opened.
std::unique_ptr<ScoreStore> openScoreStore(std::string_view address, std::string& error);

/// Gives the ranks of consecutive lines in board order: the first stands at `position` (0 for the
/// best) and has `firstRank` (lower than position + 1 when it ties with lines above it).
void rankLines(std::vector<StoredEntry>& lines, std::int64_t position, std::int64_t firstRank);
