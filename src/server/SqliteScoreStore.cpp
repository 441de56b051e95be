/*
 * Runs the player, score and rank queries of the store against one SQLite file through a pool of
 * connections, and keeps request counts in a map in memory. A call to the database takes a Lease,
 * gets a Query from it, binds, steps and reads columns. Leaving the scope resets the statement
 * first and hands the connection back after that, so a Query must be declared after its Lease. The
 * two writers, addPlayer and submit, lock writeMutex_ before they take a Lease. The pool is
 * guarded by mutex_, the counts by countsMutex_.
 */
#include "server/SqliteScoreStore.h"

#include <sqlite3.h>

#include <fmt/core.h>

namespace {

// IF NOT EXISTS lets this run on each start against a file that already has the tables. The index
// has the same order as the ORDER BY in top and around, so a board can be read in rank order
// without sorting it.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players(
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    token_hash TEXT NOT NULL UNIQUE,
    created INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS scores(
    board TEXT NOT NULL,
    player TEXT NOT NULL REFERENCES players(id),
    value INTEGER NOT NULL,
    PRIMARY KEY(board, player)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS scores_in_board_order ON scores(board, value DESC, player DESC);
)sql";

// sqlite3_errmsg describes the latest call on the handle, so this must run before anything else
// uses the connection.
[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw StoreError(
        fmt::format("the score database failed to {}: {}", what, db ? sqlite3_errmsg(db) : "no handle"));
}

void execute(sqlite3* db, const char* sql, std::string_view what) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, what);
}

// One statement run of a call: parameters bound by position, the reset done on leaving.
class Query {
public:
    Query(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    // The statement is cached and outlives this object. Without the reset a half-read SELECT would
    // hold its read transaction open, and the next user of the statement could not bind to it.
    ~Query() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Parameters count from 1, so the increment comes before the use: the first bind fills
    // parameter 1. SQLITE_TRANSIENT makes SQLite copy the text, so the view need not live until
    // step().
    Query& bind(std::string_view text) {
        check(sqlite3_bind_text(statement_, ++index_, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Query& bind(std::int64_t number) {
        check(sqlite3_bind_int64(statement_, ++index_, number));
        return *this;
    }
    /// True while a row is there.
    bool step() {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // Conflict is not a StoreError, so a caller whose statement can break a constraint has to
        // catch it. Other codes, such as a lock still held after the busy timeout, become a
        // StoreError.
        if (rc == SQLITE_CONSTRAINT) throw Conflict();
        fail(db_, "run a statement");
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    // The text is copied because SQLite's pointer dies at the next step or reset. The length is
    // asked for after the text, since fetching the text may convert the value; NULL comes back as
    // an empty string.
    std::string text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                 : std::string();
    }
    int changes() const { return sqlite3_changes(db_); }

    struct Conflict {};  // a unique key was taken

private:
    void check(int rc) {
        if (rc != SQLITE_OK) fail(db_, "bind a value");
    }
    sqlite3* db_;
    sqlite3_stmt* statement_;
    int index_ = 0;
};

}  // namespace

class SqliteScoreStore::Lease {
public:
    explicit Lease(SqliteScoreStore& store) : store_(store), connection_(store.acquire()) {}
    ~Lease() { store_.giveBack(connection_); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    sqlite3* db() const { return connection_->db; }
    // Finds or prepares the statement for this SQL text on the leased connection. Two live queries
    // with the same text would share one statement and disturb each other, which is why callers
    // close each in a block before the next. Query cannot be copied; it is built directly in the
    // caller's variable, so the reset happens once.
    Query query(const std::string& sql) {
        sqlite3_stmt*& statement = connection_->statements[sql];
        if (!statement && sqlite3_prepare_v3(connection_->db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT,
                                             &statement, nullptr) != SQLITE_OK) {
            // The lookup above has already inserted a null entry; it goes again, so that a failed
            // prepare leaves nothing in the cache.
            connection_->statements.erase(sql);
            fail(connection_->db, "prepare a statement");
        }
        return Query(connection_->db, statement);
    }

private:
    SqliteScoreStore& store_;
    Connection* connection_;
};

namespace {
// Ends a write transaction: commits when the call got through, rolls back when it threw.
class Transaction {
public:
    // IMMEDIATE takes the write lock at once, so a wait for another process happens here and not
    // halfway through, when a read would have to turn into a write.
    explicit Transaction(sqlite3* db) : db_(db) { execute(db_, "BEGIN IMMEDIATE", "begin a write"); }
    ~Transaction() {
        if (!committed_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() {
        // When COMMIT itself throws, committed_ is still false and the destructor rolls back, so
        // the connection does not return to the pool inside a transaction.
        execute(db_, "COMMIT", "commit a write");
        committed_ = true;
    }

private:
    sqlite3* db_;
    bool committed_ = false;
};
}  // namespace

// The first connection is opened here, so a bad path or an unusable file throws at construction
// and not at the first request. A maximum below 1 becomes 1, as acquire() would otherwise wait
// forever once the pool is empty.
SqliteScoreStore::SqliteScoreStore(std::string path, int maxConnections)
    : path_(std::move(path)), maxConnections_(maxConnections < 1 ? 1 : maxConnections) {
    Connection* first = open();
    execute(first->db, kSchema, "create its tables");
    idle_.push_back(first);
}

SqliteScoreStore::~SqliteScoreStore() {
    for (auto& connection : all_) {
        // Statements go before their connection: sqlite3_close refuses to close a handle that
        // still has some. No Lease may be alive at this point.
        for (auto& [sql, statement] : connection->statements)
            sqlite3_finalize(statement);
        sqlite3_close(connection->db);
    }
}

// Changes all_, so the caller must hold mutex_, as acquire() does; the constructor runs before any
// other thread knows the store. NOMUTEX drops SQLite's own locking per connection, which relies on
// a Lease giving a connection to one thread at a time.
SqliteScoreStore::Connection* SqliteScoreStore::open() {
    auto connection = std::make_unique<Connection>();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &connection->db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle that carries the message and must be closed;
        // the message is copied before that.
        std::string why = connection->db ? sqlite3_errmsg(connection->db) : "out of memory";
        sqlite3_close(connection->db);
        throw StoreError(fmt::format("the score database {} cannot be opened: {}", path_, why));
    }
    sqlite3_busy_timeout(connection->db, 5000);
    // WAL: readers go on while one writer writes. NORMAL: a crash of the process loses nothing; a
    // power cut may lose the last reports, never the database.
    try {
        execute(connection->db, "PRAGMA journal_mode=WAL", "switch to WAL");
        execute(connection->db, "PRAGMA synchronous=NORMAL", "set its sync mode");
        execute(connection->db, "PRAGMA foreign_keys=ON", "check its keys");
    } catch (...) {
        sqlite3_close(connection->db);
        throw;
    }
    Connection* raw = connection.get();
    // Reached only when the setup went through, so a failed open uses up no place in the pool and
    // a later call can try again.
    all_.push_back(std::move(connection));
    return raw;
}

// Prefers an idle connection, then opens one while below the maximum, then waits for giveBack().
// The loop looks again after each wake-up, since another thread may have taken the returned
// connection first.
SqliteScoreStore::Connection* SqliteScoreStore::acquire() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (!idle_.empty()) {
            Connection* c = idle_.back();
            idle_.pop_back();
            return c;
        }
        if (static_cast<int>(all_.size()) < maxConnections_) return open();
        returned_.wait(lock);
    }
}

void SqliteScoreStore::giveBack(Connection* connection) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        idle_.push_back(connection);
    }
    returned_.notify_one();
}

bool SqliteScoreStore::ping() {
    try {
        Lease lease(*this);
        Query q = lease.query("SELECT 1");
        return q.step();
    } catch (const StoreError&) {
        return false;
    }
}

// A taken id and a taken token hash both surface as Conflict, so the result does not tell which
// one it was.
bool SqliteScoreStore::addPlayer(const StoredPlayer& player, std::string_view tokenHash) {
    std::lock_guard<std::mutex> writing(writeMutex_);
    Lease lease(*this);
    Query q = lease.query("INSERT INTO players(id, name, token_hash, created) VALUES(?, ?, ?, unixepoch())");
    q.bind(player.id).bind(player.name).bind(tokenHash);
    try {
        q.step();
    } catch (const Query::Conflict&) {
        return false;
    }
    return true;
}

std::optional<StoredPlayer> SqliteScoreStore::playerByTokenHash(std::string_view tokenHash) {
    Lease lease(*this);
    Query q = lease.query("SELECT id, name FROM players WHERE token_hash = ?");
    q.bind(tokenHash);
    if (!q.step()) return std::nullopt;
    return StoredPlayer{q.text(0), q.text(1)};
}

// Upserts, reads back the stored value and counts the better ones in one write transaction, so the
// rank fits the value returned. With 500 stored, a report of 300 changes no row: improved is
// false, the entry says 500, and three greater values make it rank 4. An equal value does not
// count as improved.
StoredEntry SqliteScoreStore::submit(std::string_view board, const StoredPlayer& player, std::int64_t value,
                                     bool& improved) {
    std::lock_guard<std::mutex> writing(writeMutex_);
    Lease lease(*this);
    Transaction transaction(lease.db());
    {
        // Only a better value replaces the stored one.
        Query q = lease.query(
            "INSERT INTO scores(board, player, value) VALUES(?, ?, ?) ON CONFLICT(board, player) DO UPDATE "
            "SET value = excluded.value WHERE excluded.value > scores.value");
        q.bind(board).bind(player.id).bind(value);
        try {
            q.step();
        } catch (const Query::Conflict&) {
            // With foreign_keys on, a score for an unknown player breaks the reference to players.
            // Throwing here also rolls the transaction back.
            throw StoreError("the player of a report is not in the score database");
        }
        improved = q.changes() > 0;
    }
    StoredEntry entry{0, player.id, player.name, value};
    {
        Query q = lease.query("SELECT value FROM scores WHERE board = ? AND player = ?");
        q.bind(board).bind(player.id);
        if (q.step()) entry.value = q.integer(0);
    }
    {
        Query q = lease.query("SELECT COUNT(*) FROM scores WHERE board = ? AND value > ?");
        q.bind(board).bind(entry.value);
        entry.rank = q.step() ? q.integer(0) + 1 : 1;
    }
    transaction.commit();
    return entry;
}

std::vector<StoredEntry> SqliteScoreStore::top(std::string_view board, int limit) {
    Lease lease(*this);
    Query q = lease.query(
        "SELECT s.player, p.name, s.value FROM scores s JOIN players p ON p.id = s.player WHERE s.board = ? "
        "ORDER BY s.value DESC, s.player DESC LIMIT ?");
    q.bind(board).bind(static_cast<std::int64_t>(limit));
    std::vector<StoredEntry> lines;
    while (q.step())
        lines.push_back({0, q.text(0), q.text(1), q.integer(2)});
    rankLines(lines, 0, 1);
    return lines;
}

std::optional<std::vector<StoredEntry>> SqliteScoreStore::around(std::string_view board,
                                                                 std::string_view playerId, int span) {
    Lease lease(*this);
    // One read transaction, so the position and the lines come from the same moment.
    execute(lease.db(), "BEGIN", "begin a read");
    // Declared after the Lease, so the read transaction ends before the connection goes back, on
    // the early returns and on exceptions too.
    struct EndRead {
        sqlite3* db;
        ~EndRead() { sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }
    } endRead{lease.db()};

    std::int64_t value = 0;
    {
        Query q = lease.query("SELECT value FROM scores WHERE board = ? AND player = ?");
        q.bind(board).bind(playerId);
        if (!q.step()) return std::nullopt;
        value = q.integer(0);
    }
    std::int64_t position = 0;
    {
        // Counts the lines ahead in board order, with ties decided by id, which gives the player's
        // position from 0. The numbered parameters let ?2 be used twice but bound once.
        Query q = lease.query(
            "SELECT COUNT(*) FROM scores WHERE board = ?1 AND (value > ?2 OR (value = ?2 AND player > ?3))");
        q.bind(board).bind(value).bind(playerId);
        if (q.step()) position = q.integer(0);
    }
    const std::int64_t start = std::max<std::int64_t>(0, position - span);
    std::vector<StoredEntry> lines;
    {
        Query q = lease.query(
            "SELECT s.player, p.name, s.value FROM scores s JOIN players p ON p.id = s.player WHERE s.board "
            "= ? "
            "ORDER BY s.value DESC, s.player DESC LIMIT ? OFFSET ?");
        // At position 5 with span 2, start is 3 and the limit 5 - 3 + 2 + 1 = 5, giving positions
        // 3 to 7. At position 1, start is cut to 0 and the limit is 4: one line above, the player,
        // two below.
        q.bind(board).bind(position - start + span + 1).bind(start);
        while (q.step())
            lines.push_back({0, q.text(0), q.text(1), q.integer(2)});
    }
    if (lines.empty()) return lines;
    std::int64_t firstRank = 1;
    {
        // The slice may begin inside a tie. For values 90, 80, 80, 70 and start 2, one value is
        // greater than 80, so the first rank is 2 and not 3.
        Query q = lease.query("SELECT COUNT(*) FROM scores WHERE board = ? AND value > ?");
        q.bind(board).bind(lines.front().value);
        if (q.step()) firstRank = q.integer(0) + 1;
    }
    rankLines(lines, start, firstRank);
    return lines;
}

// Counts in memory, without the database. The window is part of the map key, so a new window
// starts from zero. keepSeconds should outlast the window, or a sweep could drop a count still in
// use.
std::int64_t SqliteScoreStore::countHit(std::string_view key, std::int64_t window, int keepSeconds) {
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> lock(countsMutex_);
    // Counts of ended windows are dropped now and then, so the table stays as small as the traffic.
    if (++countsSincePrune_ >= 4096) {
        countsSincePrune_ = 0;
        for (auto it = counts_.begin(); it != counts_.end();)
            it = it->second.keepUntil < now ? counts_.erase(it) : std::next(it);
    }
    Count& count = counts_[fmt::format("{}:{}", key, window)];
    // Zero hits means the entry was just created, so its expiry is set once and later hits do not
    // extend it.
    if (count.hits == 0) count.keepUntil = now + std::chrono::seconds(keepSeconds);
    return ++count.hits;
}
