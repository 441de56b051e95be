#pragma once
// The embedded store: one SQLite file in WAL mode, for a server on one machine. Each request takes
// a connection of its own from a small pool, so readers never wait for one another or for a writer. Every
// value a client sends reaches SQL as a bound parameter. Request counts for the rate limits stay in memory:
// this store serves a single server process.
//
// Writes queue on a mutex of the store before they take SQLite's write lock: SQLite's own waiting
// (sleeps that grow) lets a busy writer starve, a mutex hands the lock on in turn.
//
// Tables: players(id, name, token_hash, created) and scores(board, player, value), with an index
// on (board, value DESC, player DESC) for the board order. A rank costs a count over the better
// lines, so it grows with the board; the Redis store ranks in logarithmic time.

#include "server/ScoreStore.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class SqliteScoreStore : public ScoreStore {
public:
    /// Opens (or creates) the file; throws StoreError when it cannot.
    explicit SqliteScoreStore(std::string path, int maxConnections = 16);
    ~SqliteScoreStore() override;
    SqliteScoreStore(const SqliteScoreStore&) = delete;
    SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

    bool ping() override;
    bool addPlayer(const StoredPlayer& player, std::string_view tokenHash) override;
    std::optional<StoredPlayer> playerByTokenHash(std::string_view tokenHash) override;
    StoredEntry submit(std::string_view board, const StoredPlayer& player, std::int64_t value,
                       bool& improved) override;
    std::vector<StoredEntry> top(std::string_view board, int limit) override;
    std::optional<std::vector<StoredEntry>> around(std::string_view board, std::string_view playerId,
                                                   int span) override;
    std::int64_t countHit(std::string_view key, std::int64_t window, int keepSeconds) override;

private:
    struct Connection {
        sqlite3* db = nullptr;
        std::unordered_map<std::string, sqlite3_stmt*> statements;  // prepared once per connection
    };
    class Lease;  // a connection taken from the pool for one call

    Connection* open();
    Connection* acquire();
    void giveBack(Connection* connection);

    std::string path_;
    int maxConnections_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Connection>> all_;
    std::vector<Connection*> idle_;
    std::mutex writeMutex_;  // one writer at a time

    struct Count {
        std::int64_t hits = 0;
        std::chrono::steady_clock::time_point keepUntil;
    };
    std::mutex countsMutex_;
    std::unordered_map<std::string, Count> counts_;  // by key and window
    std::uint64_t countsSincePrune_ = 0;
};
