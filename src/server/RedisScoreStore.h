#pragma once
// The shared store: Redis, through hiredis, for any number of score servers behind a load balancer.
// Each board is one sorted set ("limbfall:board:stars"): a report is `ZADD key GT CH value id`, so
// Redis itself keeps only a better value, and a position is `ZREVRANK`. Names live in one hash
// ("limbfall:names"), token hashes in keys of their own ("limbfall:token:HASH" -> id), request
// counts in keys that expire ("limbfall:rate:KEY:WINDOW"). Every command touches a single key, so
// the store runs unchanged on a Redis Cluster, where boards are spread over the shards by key.
// Every value a client sends goes to Redis as an argument of its own, never into command text.
//
// Connections come from a pool, one per request at a time; one that fails is dropped and the call
// throws StoreError. A password, if the Redis server wants one, comes from the environment
// variable LIMBFALL_SCORES_REDIS_PASSWORD (never from the command line, where others can read it).

#include "server/ScoreStore.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

struct redisContext;
struct redisReply;

class RedisScoreStore : public ScoreStore {
public:
    /// Connects once to check the server; throws StoreError when it cannot.
    RedisScoreStore(std::string host, int port, int maxConnections = 64);
    ~RedisScoreStore() override;
    RedisScoreStore(const RedisScoreStore&) = delete;
    RedisScoreStore& operator=(const RedisScoreStore&) = delete;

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
    class Lease;  // a connection taken from the pool for one call

    redisContext* connect();
    redisContext* acquire();
    void giveBack(redisContext* context, bool healthy);
    std::vector<StoredEntry> linesWithNames(Lease& lease, redisReply* range);

    std::string host_;
    int port_;
    int maxConnections_;
    std::string password_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<redisContext*> idle_;
    int open_ = 0;  // connections made and not dropped
};
