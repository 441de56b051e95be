/*
 * Keeps players, leaderboards and rate counters in Redis over a small pool of connections. Each
 * operation opens a Lease, which borrows a connection, sends commands and reads their replies in
 * the same order, and returns the connection on leaving. A token key leads to a player id, the
 * names hash from id to name, and one sorted set per board holds ids with their best values, so
 * reading a board takes a second query for the names. Failures surface as StoreError, which ping
 * turns into false.
 */
#include "server/RedisScoreStore.h"

#include <hiredis/hiredis.h>

#include <fmt/core.h>

#include <charconv>
#include <cstdlib>
#include <memory>

namespace {

constexpr std::string_view kNames = "limbfall:names";

std::string boardKey(std::string_view board) { return fmt::format("limbfall:board:{}", board); }
std::string tokenKey(std::string_view tokenHash) { return fmt::format("limbfall:token:{}", tokenHash); }

struct ReplyDeleter {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

std::string_view textOf(const redisReply* r) { return {r->str, r->len}; }

// A whole number from a reply that holds one as text (Redis scores and bulk strings).
std::int64_t numberOf(const redisReply* r) {
    if (r->type == REDIS_REPLY_INTEGER) return r->integer;
    if (r->type != REDIS_REPLY_STRING) throw StoreError("Redis answered something other than a number");
    std::string_view text = textOf(r);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // ZADD and ZCOUNT answer with integers, ZSCORE with text. That text must be a whole number to
    // its last character: for "1.5" from_chars stops at the point, short of the end, and this
    // throws.
    if (error != std::errc() || end != text.data() + text.size())
        throw StoreError(fmt::format("Redis answered a number the store cannot read: {}", text));
    return value;
}

}  // namespace

// Holds one connection for one operation; the destructor gives it back on exceptions as well. If
// acquire throws, no Lease exists and nothing is given back. Not copyable, as two owners would
// return the same connection twice.
class RedisScoreStore::Lease {
public:
    explicit Lease(RedisScoreStore& store) : store_(store), context_(store.acquire()) {}
    ~Lease() { store_.giveBack(context_, healthy_); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    /// Runs one command whose arguments are passed as they are (binary-safe, never parsed).
    Reply run(std::initializer_list<std::string_view> args) {
        // Only right when no earlier reply is outstanding; otherwise next() would deliver that one
        // instead.
        append(args);
        return next();
    }
    void append(std::initializer_list<std::string_view> args) {
        std::vector<const char*> argv;
        std::vector<std::size_t> lengths;
        for (std::string_view a : args) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        appendArgv(argv, lengths);
    }
    void appendArgv(std::vector<const char*>& argv, const std::vector<std::size_t>& lengths) {
        if (redisAppendCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lengths.data()) !=
            REDIS_OK)
            broken("send a command");
    }
    /// The reply of the next command sent; a Redis error reply throws too.
    Reply next() {
        void* raw = nullptr;
        if (redisGetReply(context_, &raw) != REDIS_OK || !raw) broken("read a reply");
        Reply reply(static_cast<redisReply*>(raw));
        if (reply->type == REDIS_REPLY_ERROR)
            throw StoreError(fmt::format("Redis refused a command: {}", textOf(reply.get())));
        return reply;
    }

private:
    [[noreturn]] void broken(std::string_view what) {
        healthy_ = false;  // a connection in an unknown state is not used again
        throw StoreError(
            fmt::format("Redis failed to {}: {}", what, context_->errstr[0] ? context_->errstr : "no reply"));
    }
    RedisScoreStore& store_;
    redisContext* context_;
    bool healthy_ = true;
};

// Connects once up front, so a wrong address or password throws here and not at the first request.
// The pool size is at least 1, as acquire would otherwise wait for ever.
RedisScoreStore::RedisScoreStore(std::string host, int port, int maxConnections)
    : host_(std::move(host)), port_(port), maxConnections_(maxConnections < 1 ? 1 : maxConnections) {
    if (const char* password = std::getenv("LIMBFALL_SCORES_REDIS_PASSWORD")) password_ = password;
    redisContext* first = connect();
    std::lock_guard<std::mutex> lock(mutex_);
    ++open_;
    idle_.push_back(first);
}

RedisScoreStore::~RedisScoreStore() {
    // Frees idle connections only, so every Lease must be gone before the store is.
    for (redisContext* c : idle_)
        redisFree(c);
}

redisContext* RedisScoreStore::connect() {
    const timeval connectTimeout{2, 0};
    redisContext* c = redisConnectWithTimeout(host_.c_str(), port_, connectTimeout);
    if (!c || c->err) {
        std::string why = c ? c->errstr : "out of memory";
        if (c) redisFree(c);
        throw StoreError(fmt::format("Redis at {}:{} cannot be reached: {}", host_, port_, why));
    }
    const timeval commandTimeout{5, 0};
    redisSetTimeout(c, commandTimeout);
    if (!password_.empty()) {
        const char* argv[] = {"AUTH", password_.c_str()};
        const std::size_t lengths[] = {4, password_.size()};
        Reply reply(static_cast<redisReply*>(redisCommandArgv(c, 2, argv, lengths)));
        if (!reply || reply->type == REDIS_REPLY_ERROR) {
            redisFree(c);
            throw StoreError("Redis refused the password");  // the password itself is never logged
        }
    }
    return c;
}

redisContext* RedisScoreStore::acquire() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (!idle_.empty()) {
                redisContext* c = idle_.back();
                idle_.pop_back();
                return c;
            }
            if (open_ < maxConnections_) {
                ++open_;  // the place is taken before connecting, so the pool never grows past its size
                break;
            }
            returned_.wait(lock);
        }
    }
    try {
        // Connecting can take seconds, so it happens outside the lock. On failure the reserved
        // place is freed and one waiting thread is woken to try it.
        return connect();
    } catch (...) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --open_;
        }
        returned_.notify_one();
        throw;
    }
}

void RedisScoreStore::giveBack(redisContext* context, bool healthy) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (healthy && !context->err) {
            idle_.push_back(context);
        } else {
            redisFree(context);
            --open_;
        }
    }
    // One waiter can go on in both cases: it finds an idle connection or, after a broken one was
    // closed, a free place to open its own.
    returned_.notify_one();
}

bool RedisScoreStore::ping() {
    try {
        Lease lease(*this);
        Reply reply = lease.run({"PING"});
        return reply->type == REDIS_REPLY_STATUS;
    } catch (const StoreError&) {
        return false;
    }
}

// Two claims in a row, each atomic on its own: the token key, then the id in the names hash.
// Between them a lookup by this token finds an id without a name and returns nothing.
bool RedisScoreStore::addPlayer(const StoredPlayer& player, std::string_view tokenHash) {
    Lease lease(*this);
    const std::string token = tokenKey(tokenHash);
    Reply claimed = lease.run({"SET", token, player.id, "NX"});
    if (claimed->type == REDIS_REPLY_NIL) return false;  // the hash is taken
    Reply named = lease.run({"HSETNX", kNames, player.id, player.name});
    if (numberOf(named.get()) == 0) {
        lease.run({"DEL", token});  // the id is taken: give the token key back
        return false;
    }
    return true;
}

std::optional<StoredPlayer> RedisScoreStore::playerByTokenHash(std::string_view tokenHash) {
    Lease lease(*this);
    Reply id = lease.run({"GET", tokenKey(tokenHash)});
    if (id->type != REDIS_REPLY_STRING) return std::nullopt;
    StoredPlayer player{std::string(textOf(id.get())), {}};
    Reply name = lease.run({"HGET", kNames, player.id});
    if (name->type != REDIS_REPLY_STRING) return std::nullopt;
    player.name = std::string(textOf(name.get()));
    return player;
}

StoredEntry RedisScoreStore::submit(std::string_view board, const StoredPlayer& player, std::int64_t value,
                                    bool& improved) {
    Lease lease(*this);
    const std::string key = boardKey(board);
    const std::string number = std::to_string(value);
    // GT keeps the better of the two; CH counts a changed score as well as a new member.
    lease.append({"ZADD", key, "GT", "CH", number, player.id});
    lease.append({"ZSCORE", key, player.id});
    Reply changed = lease.next();
    Reply stored = lease.next();
    // A lower or equal value changes nothing, so improved is false and the entry carries the
    // stored best, not the value sent.
    improved = numberOf(changed.get()) > 0;
    StoredEntry entry{0, player.id, player.name, numberOf(stored.get())};
    // The bracket makes the bound exclusive, so only better scores count and equals share a rank:
    // with 90, 80, 80 both 80s get 1 + 1 = 2.
    Reply better = lease.run({"ZCOUNT", key, "(" + std::to_string(entry.value), "+inf"});
    entry.rank = numberOf(better.get()) + 1;
    return entry;
}

std::vector<StoredEntry> RedisScoreStore::linesWithNames(Lease& lease, redisReply* range) {
    std::vector<StoredEntry> lines;
    if (range->type != REDIS_REPLY_ARRAY || range->elements % 2 != 0)
        throw StoreError("Redis answered a board range the store cannot read");
    for (std::size_t i = 0; i + 1 < range->elements; i += 2)
        lines.push_back({0, std::string(textOf(range->element[i])), {}, numberOf(range->element[i + 1])});
    // HMGET without a field is an error in Redis, so an empty range ends here.
    if (lines.empty()) return lines;
    std::vector<const char*> argv{"HMGET", kNames.data()};
    std::vector<std::size_t> lengths{5, kNames.size()};
    for (const StoredEntry& line : lines) {
        argv.push_back(line.id.data());
        lengths.push_back(line.id.size());
    }
    lease.appendArgv(argv, lengths);
    Reply names = lease.next();
    if (names->type != REDIS_REPLY_ARRAY || names->elements != lines.size())
        throw StoreError("Redis answered the names the store cannot read");
    // HMGET answers in the order asked, with nil for an unknown id, whose line keeps an empty
    // name.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (names->element[i]->type == REDIS_REPLY_STRING)
            lines[i].name = std::string(textOf(names->element[i]));
    return lines;
}

std::vector<StoredEntry> RedisScoreStore::top(std::string_view board, int limit) {
    Lease lease(*this);
    // Both ends are included, so limit 10 asks for 0 to 9. The limit must be at least 1: 0 would
    // give -1, which Redis takes as the last entry, and so the whole board.
    Reply range = lease.run({"ZREVRANGE", boardKey(board), "0", std::to_string(limit - 1), "WITHSCORES"});
    std::vector<StoredEntry> lines = linesWithNames(lease, range.get());
    rankLines(lines, 0, 1);
    return lines;
}

std::optional<std::vector<StoredEntry>> RedisScoreStore::around(std::string_view board,
                                                                std::string_view playerId, int span) {
    Lease lease(*this);
    const std::string key = boardKey(board);
    Reply position = lease.run({"ZREVRANK", key, playerId});
    if (position->type == REDIS_REPLY_NIL) return std::nullopt;
    const std::int64_t at = numberOf(position.get());
    // Position 1 with span 3 gives start 0 and end 4, five lines; Redis cuts off an end past the
    // last entry.
    const std::int64_t start = std::max<std::int64_t>(0, at - span);
    Reply range =
        lease.run({"ZREVRANGE", key, std::to_string(start), std::to_string(at + span), "WITHSCORES"});
    std::vector<StoredEntry> lines = linesWithNames(lease, range.get());
    if (lines.empty()) return lines;
    // A start position is not a rank when scores tie: with 90, 80, 80 and start 2, one score is
    // better, so the first line's rank is 2, not 3.
    Reply better = lease.run({"ZCOUNT", key, "(" + std::to_string(lines.front().value), "+inf"});
    rankLines(lines, start, numberOf(better.get()) + 1);
    return lines;
}

std::int64_t RedisScoreStore::countHit(std::string_view key, std::int64_t window, int keepSeconds) {
    Lease lease(*this);
    // Each window number has its own counter, starting at 1 with the first hit. Every hit renews
    // the expiry, so the key goes keepSeconds after the last one.
    const std::string counter = fmt::format("limbfall:rate:{}:{}", key, window);
    lease.append({"INCR", counter});
    lease.append({"EXPIRE", counter, std::to_string(keepSeconds)});
    Reply count = lease.next();
    // The EXPIRE reply must be read as well, or the next command on this connection would get it
    // as its answer.
    lease.next();
    return numberOf(count.get());
}
