#pragma once
// The score server's HTTP API over a ScoreStore (cpp-httplib, a pool of worker threads):
//
//   POST /v1/players                          201 {"id", "name", "token"}: a new anonymous player
//   PUT  /v1/boards/{board}/scores            {"value": N}, "Authorization: Bearer TOKEN";
//                                             200 {"board", "rank", "id", "name", "value", "improved"}
//   GET  /v1/boards/{board}/top?limit=N       200 {"board", "entries": [{"rank", "id", "name", "value"}]}
//   GET  /v1/boards/{board}/around/{id}?span=N  the same, from N lines above the player to N below
//   GET  /healthz                             200 {"status": "ok"}, 503 when the store does not answer
//
// Every refusal is a JSON object {"error": CODE, "message": TEXT} with its status: 400 a malformed
// request, 401 a missing or unknown token, 404 an unknown board, player or path, 413 a body over
// 1 KiB, 422 a value outside the board's range, 429 too many requests (with Retry-After), 503 the
// store failed. The server keeps no state of its own beyond what the store holds.

#include "server/ScoreStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ScoreServer {
public:
    struct Limits {
        int reportsPerTokenPerMinute = 30;
        int requestsPerAddressPerMinute = 300;  // every request but the health check
        int signUpsPerAddressPerHour = 20;
        int threads = 64;          // requests handled at once (one per open connection)
        int keepAliveSeconds = 5;  // an idle connection is closed after this; 0: one request a connection
        /// Addresses of proxies whose X-Forwarded-For header names the client (its last entry);
        /// every other peer is counted by its own address.
        std::vector<std::string> trustedProxies;
    };
    static constexpr std::size_t kMaxBodyBytes = 1024;
    static constexpr int kMaxTopLimit = 100;
    static constexpr int kMaxSpan = 25;

    /// `clock` gives whole seconds (the rate-limit windows); tests pass a clock of their own.
    ScoreServer(ScoreStore& store, Limits limits, std::function<std::int64_t()> clock = {});
    ~ScoreServer();
    ScoreServer(const ScoreServer&) = delete;
    ScoreServer& operator=(const ScoreServer&) = delete;

    /// Binds to `address`:`port` (0: a free port); the port bound, or -1 when it cannot.
    int bind(const std::string& address, int port);
    /// Serves until stop() (blocks the calling thread).
    void run();
    /// Stops run(); safe from any thread, also before run() started serving.
    void stop();
    bool isRunning() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
