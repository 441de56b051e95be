/*
 * Answers HTTP requests for score boards by checking them, calling the ScoreStore and turning its
 * entries into JSON. A request first passes the pre-routing handler, which counts it against its
 * client address (health checks excepted), then one of the route handlers in Impl. A refusal is
 * written to the response where the problem is found, and the handler then returns. Store failures
 * travel as StoreError up to the exception handler, which answers 503. bind() has to come before
 * run(), and stop() meets run() through three atomic flags.
 */
#include "server/ScoreServer.h"

#include "server/Credentials.h"
#include "server/NameGenerator.h"
#include "server/ScoreBoards.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <limits>
#include <mutex>
#include <thread>

#include <sys/socket.h>

namespace {

using Json = nlohmann::json;

constexpr int kMinute = 60;
constexpr int kHour = 3600;
constexpr int kSignUpAttempts = 5;  // fresh ids and tokens tried when one is taken

// The clock used when the constructor gets none. Seconds since the epoch give servers that share a
// store the same window numbers as long as their clocks agree; a steady clock starts at an
// arbitrary point on each machine.
std::int64_t wallClockSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Worker threads log at the same time; the one static mutex keeps their lines whole.
void logLine(const std::string& text) {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    std::fprintf(stderr, "limbfall-scores: %s\n", text.c_str());
}

// A sign-up answer carries the player's token and ranks change with each report, so caches are
// told to keep nothing. dump() throws on text that is not valid UTF-8, and the exception handler
// then answers 500.
void sendJson(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(body.dump(), "application/json");
}

void refuse(httplib::Response& res, int status, std::string_view code, std::string_view message) {
    sendJson(res, status, Json{{"error", code}, {"message", message}});
}

// The JSON error of a status that httplib set by itself (no route, body too large, ...).
void refuseByStatus(httplib::Response& res) {
    switch (res.status) {
        case 400:
            return refuse(res, 400, "bad_request", "the request is malformed");
        case 404:
            return refuse(res, 404, "not_found", "there is nothing at this address");
        // The number in this text is written out by hand: change it together with kMaxBodyBytes,
        // which sets the real limit.
        case 413:
            return refuse(res, 413, "body_too_large", "request bodies are limited to 1024 bytes");
        default:
            return refuse(res, res.status, "error", "the request cannot be served");
    }
}

Json lineJson(const StoredEntry& e) {
    return Json{{"rank", e.rank}, {"id", e.id}, {"name", e.name}, {"value", e.value}};
}

Json linesJson(std::string_view board, const std::vector<StoredEntry>& lines) {
    // Json::array() makes a board without lines answer "entries": [] and not null.
    Json entries = Json::array();
    for (const StoredEntry& e : lines)
        entries.push_back(lineJson(e));
    return Json{{"board", board}, {"entries", std::move(entries)}};
}

// A whole-number query parameter within [low, high]; the fallback when it is absent.
std::optional<int> numberParam(const httplib::Request& req, const char* name, int fallback, int low,
                               int high) {
    if (!req.has_param(name)) return fallback;
    const std::string text = req.get_param_value(name);
    int value = 0;
    // from_chars has to use up the whole text: "10x", "+5" and an empty value give nullopt, as
    // does a number too big for int. Callers answer nullopt with 400, while an absent parameter
    // quietly takes the fallback.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// Returns a copy and not a view, because clientAddress() passes in a temporary string that is gone
// after the call.
std::string trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return std::string(text);
}

// httplib listens with a backlog of 5 waiting connections: a burst of players connecting at once
// would overflow it and stall for a second or fail. Once bound, the socket listens again with the
// system's limit (Linux takes a new backlog on a listening socket).
class Listener : public httplib::Server {
public:
    // svr_sock_ is a protected member of httplib::Server, which is why a derived class is needed.
    // Before a successful bind there is no valid socket and the call fails.
    bool widenBacklog() { return ::listen(svr_sock_, SOMAXCONN) == 0; }
};

}  // namespace

// The handlers capture `this`, so an Impl must stay at one address; ScoreServer holds it by
// unique_ptr. Several workers run the member functions at once: limits is only read after
// construction, while the store and a clock passed in must stand concurrent calls. The store is a
// reference and has to outlive the server.
struct ScoreServer::Impl {
    ScoreStore& store;
    Limits limits;
    std::function<std::int64_t()> clock;
    Listener http;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> runEntered{false};
    std::atomic<bool> runExited{false};

    Impl(ScoreStore& s, Limits l, std::function<std::int64_t()> c)
        : store(s),
          limits(std::move(l)),
          clock(c ? std::move(c) : std::function<std::int64_t()>(wallClockSeconds)) {
        const int threads = std::max(1, limits.threads);
        // httplib calls this when it starts to listen and owns the pool it gets. The thread count
        // is captured by value, and is at least 1 even for a limit of 0.
        http.new_task_queue = [threads] {
            return new httplib::ThreadPool(static_cast<std::size_t>(threads));
        };
        http.set_payload_max_length(kMaxBodyBytes);
        http.set_read_timeout(5, 0);
        http.set_write_timeout(5, 0);
        // No keep-alive at all: one request a connection, each answer saying "Connection: close".
        http.set_keep_alive_timeout(std::max(1, limits.keepAliveSeconds));
        // With keepAliveSeconds 5 a connection may idle 5 seconds and carry 1000 requests; with 0
        // the timeout is still 1 but the count of 1 closes it after the first answer. An open
        // connection occupies a worker while idle, so large values here can starve new clients.
        http.set_keep_alive_max_count(limits.keepAliveSeconds > 0 ? 1000 : 1);
        http.set_tcp_nodelay(true);

        // httplib also calls this for error statuses the handlers set themselves. Their refusals
        // already have a body, and the check keeps it from being replaced by the general text.
        http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
            if (res.body.empty()) refuseByStatus(res);
        });
        // The client gets a fixed text; the details in what() go to the log only.
        http.set_exception_handler([](const httplib::Request&, httplib::Response& res,
                                      std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const StoreError& e) {
                logLine(fmt::format("the store failed: {}", e.what()));
                refuse(res, 503, "store_unavailable", "the score store is not available; try again later");
            } catch (const std::exception& e) {
                logLine(fmt::format("a request failed: {}", e.what()));
                refuse(res, 500, "internal_error", "the request failed on the server");
            } catch (...) {
                refuse(res, 500, "internal_error", "the request failed on the server");
            }
        });
        // Runs before a route is chosen, so requests for unknown paths count too. Handled ends the
        // request with the 429 that overLimit() has already written. The health check returns
        // before the counter is touched, so frequent probes never meet a limit.
        http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            if (req.path == "/healthz") return httplib::Server::HandlerResponse::Unhandled;  // load balancers
            const std::string key = "addr:" + clientAddress(req);
            return overLimit(key, limits.requestsPerAddressPerMinute, kMinute, res)
                       ? httplib::Server::HandlerResponse::Handled
                       : httplib::Server::HandlerResponse::Unhandled;
        });

        http.Get("/healthz", [this](const httplib::Request&, httplib::Response& res) {
            if (store.ping())
                sendJson(res, 200, Json{{"status", "ok"}});
            else
                refuse(res, 503, "store_unavailable", "the score store does not answer");
        });
        http.Post("/v1/players",
                  [this](const httplib::Request& req, httplib::Response& res) { signUp(req, res); });
        // The capture groups are read by number: boardOf() takes matches[1] as the board in each
        // board route, and around() takes matches[2] as the player id. A new group placed before
        // them would shift both.
        http.Put(R"(/v1/boards/([^/]+)/scores)",
                 [this](const httplib::Request& req, httplib::Response& res) { report(req, res); });
        http.Get(R"(/v1/boards/([^/]+)/top)",
                 [this](const httplib::Request& req, httplib::Response& res) { top(req, res); });
        http.Get(R"(/v1/boards/([^/]+)/around/([^/]+))",
                 [this](const httplib::Request& req, httplib::Response& res) { around(req, res); });
    }

    // The address that requests and sign-ups are counted under. The header counts only when the
    // peer is a listed proxy, since other clients could write any address into it. For "a, b" the
    // last comma splits off " b", trimmed to "b". An empty entry, or one over 64 characters, falls
    // back to the proxy's own address, and such requests then share one counter.
    std::string clientAddress(const httplib::Request& req) const {
        const bool viaProxy = std::find(limits.trustedProxies.begin(), limits.trustedProxies.end(),
                                        req.remote_addr) != limits.trustedProxies.end();
        if (viaProxy && req.has_header("X-Forwarded-For")) {
            // The proxy appends the address it saw; entries before it come from the client.
            const std::string chain = req.get_header_value("X-Forwarded-For");
            const std::size_t comma = chain.rfind(',');
            std::string last = trimmed(comma == std::string::npos ? chain : chain.substr(comma + 1));
            if (!last.empty() && last.size() <= 64) return last;
        }
        return req.remote_addr;
    }

    /// Counts a request against a limit per window; past it, answers 429 and returns true.
    bool overLimit(const std::string& key, int limit, int windowSeconds, httplib::Response& res) {
        if (limit <= 0) return false;  // switched off
        // Windows are fixed slices of the clock. At now = 125 with 60-second windows the hit falls
        // in window 125 / 60 = 2, its counter is kept 120 seconds so that it outlasts the window,
        // and Retry-After is 60 - 125 % 60 = 55. The count includes this request: with a limit of
        // 30, a count of 30 passes and 31 is refused.
        const std::int64_t now = clock();
        if (store.countHit(key, now / windowSeconds, windowSeconds * 2) <= limit) return false;
        res.set_header("Retry-After", std::to_string(windowSeconds - now % windowSeconds));
        refuse(res, 429, "rate_limited", "too many requests; try again later");
        return true;
    }

    // On nullptr the 404 is already written and the caller just returns. A found board points into
    // the constexpr table, so it stays valid. The message lists the board names by hand and has to
    // follow kBoards.
    static const ScoreBoard* boardOf(const httplib::Request& req, httplib::Response& res) {
        const ScoreBoard* board = ScoreBoards::find(req.matches[1].str());
        if (!board)
            refuse(res, 404, "unknown_board", "there is no such board (the boards are stars and kills)");
        return board;
    }

    void signUp(const httplib::Request& req, httplib::Response& res) {
        if (!req.body.empty()) {
            // The false argument turns parse exceptions off: bad JSON comes back as a discarded
            // value and gets a 400, where a thrown error would end as a 500.
            const Json body = Json::parse(req.body, nullptr, false);
            if (body.is_discarded() || !body.is_object())
                return refuse(res, 400, "bad_request", "the body must be empty or a JSON object");
        }
        // Comes after the body check, so a malformed sign-up does not use up the hourly allowance.
        if (overLimit("signup:" + clientAddress(req), limits.signUpsPerAddressPerHour, kHour, res)) return;
        // Each round draws a new id, name and token, as addPlayer() returning false means this one
        // could not be taken. The store receives only the token's hash, so this answer is the one
        // place where the client can learn the token.
        for (int attempt = 0; attempt < kSignUpAttempts; ++attempt) {
            StoredPlayer player{Credentials::newPlayerId(), NameGenerator::make()};
            const std::string token = Credentials::newToken();
            if (player.id.empty() || token.empty()) break;  // no random numbers: refuse below
            if (!store.addPlayer(player, Credentials::hashToken(token))) continue;
            return sendJson(res, 201, Json{{"id", player.id}, {"name", player.name}, {"token", token}});
        }
        logLine("a sign-up failed: no free id or no random numbers");
        refuse(res, 503, "sign_up_failed", "no player could be made; try again later");
    }

    void report(const httplib::Request& req, httplib::Response& res) {
        const ScoreBoard* board = boardOf(req, res);
        if (!board) return;
        const std::string authorization = req.get_header_value("Authorization");
        const std::string_view scheme = "Bearer ";
        // The size test comes first because std::equal reads all 7 characters of "Bearer " from
        // the header and would run past a shorter one. The scheme is matched without regard to
        // case, so "bearer" works too.
        const bool bearer =
            authorization.size() > scheme.size() &&
            std::equal(scheme.begin(), scheme.end(), authorization.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            });
        const std::string token =
            bearer ? trimmed(std::string_view(authorization).substr(scheme.size())) : "";
        if (!Credentials::isToken(token)) {
            res.set_header("WWW-Authenticate", "Bearer");
            return refuse(res, 401, "missing_token",
                          "a report needs the player's token (Authorization: Bearer)");
        }
        const std::string hash = Credentials::hashToken(token);
        const std::optional<StoredPlayer> player = store.playerByTokenHash(hash);
        if (!player) {
            res.set_header("WWW-Authenticate", "Bearer error=\"invalid_token\"");
            return refuse(res, 401, "unknown_token", "the token belongs to no player");
        }
        // Counted only once the token is known to belong to a player, so made-up tokens create no
        // counters of their own. Reports with a bad body or value do count, as those checks
        // follow.
        if (overLimit("token:" + hash, limits.reportsPerTokenPerMinute, kMinute, res)) return;

        const Json body = Json::parse(req.body, nullptr, false);
        // The order matters: operator[] on a const object needs the key to exist, so contains()
        // goes before it. A value such as 5.0 is a float to the parser and is refused here with
        // 400.
        if (body.is_discarded() || !body.is_object() || !body.contains("value") ||
            !body["value"].is_number_integer())
            return refuse(res, 400, "bad_request",
                          "the body must be a JSON object {\"value\": N} with a whole number");
        const Json& number = body["value"];
        std::int64_t value = -1;
        // The parser stores non-negative whole numbers as unsigned. One above the int64 maximum is
        // clamped to it, so it cannot wrap to a negative value, and the range check below refuses
        // it with 422. On the star board, whose maximum is 3 * 180 = 540, a value of 541 is
        // refused the same way.
        if (number.is_number_unsigned()) {
            const auto u = number.get<std::uint64_t>();
            value = u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                        ? std::numeric_limits<std::int64_t>::max()
                        : static_cast<std::int64_t>(u);
        } else {
            value = number.get<std::int64_t>();
        }
        if (value < 0 || value > board->maxValue)
            return refuse(
                res, 422, "value_out_of_range",
                fmt::format("the {} board takes values from 0 to {}", board->name, board->maxValue));

        bool improved = false;
        // The answer is built from the line the store returns, not from the number in the request.
        const StoredEntry line = store.submit(board->name, *player, value, improved);
        Json answer = lineJson(line);
        answer["board"] = board->name;
        answer["improved"] = improved;
        sendJson(res, 200, answer);
    }

    void top(const httplib::Request& req, httplib::Response& res) {
        const ScoreBoard* board = boardOf(req, res);
        if (!board) return;
        const std::optional<int> limit = numberParam(req, "limit", 10, 1, kMaxTopLimit);
        if (!limit)
            return refuse(res, 400, "bad_request",
                          fmt::format("limit is a whole number from 1 to {}", kMaxTopLimit));
        sendJson(res, 200, linesJson(board->name, store.top(board->name, *limit)));
    }

    void around(const httplib::Request& req, httplib::Response& res) {
        const ScoreBoard* board = boardOf(req, res);
        if (!board) return;
        const std::string id = req.matches[2].str();
        // Checked before the lookup, so a malformed id gets 400 and a well-formed one without a
        // score gets 404.
        if (!Credentials::isPlayerId(id))
            return refuse(res, 400, "bad_request", "a player id is 16 hex digits");
        const std::optional<int> span = numberParam(req, "span", 5, 0, kMaxSpan);
        if (!span)
            return refuse(res, 400, "bad_request",
                          fmt::format("span is a whole number from 0 to {}", kMaxSpan));
        const auto lines = store.around(board->name, id, *span);
        if (!lines) return refuse(res, 404, "not_on_board", "the player has no score on this board");
        sendJson(res, 200, linesJson(board->name, *lines));
    }
};

ScoreServer::ScoreServer(ScoreStore& store, Limits limits, std::function<std::int64_t()> clock)
    : impl_(std::make_unique<Impl>(store, std::move(limits), std::move(clock))) {}

// stop() makes run() end but does not wait for it to return. The thread in run() still sets
// runExited on its way out, so join it before the server is destroyed.
ScoreServer::~ScoreServer() { stop(); }

int ScoreServer::bind(const std::string& address, int port) {
    // The two httplib calls report differently: bind_to_any_port gives the chosen port or -1,
    // bind_to_port a bool that is mapped to the port or -1 here. A backlog that cannot be widened
    // is only logged, as the socket still works.
    const int bound = port == 0 ? impl_->http.bind_to_any_port(address)
                                : (impl_->http.bind_to_port(address, port) ? port : -1);
    if (bound > 0 && !impl_->http.widenBacklog())
        logLine("the listening socket keeps a short backlog: bursts of connections may wait");
    return bound;
}

void ScoreServer::run() {
    // runEntered is set before stopRequested is read, and stop() does the reverse. Whichever
    // thread comes first, either run() sees the request and skips listening, or stop() sees
    // runEntered and waits. Swapping the two lines would let a stop() get lost.
    impl_->runEntered = true;
    if (!impl_->stopRequested) impl_->http.listen_after_bind();
    // Set also when listening fails or is skipped; without it stop() would wait forever for a
    // server that never runs.
    impl_->runExited = true;
}

void ScoreServer::stop() {
    // Never reset, so a stopped server cannot be run again.
    impl_->stopRequested = true;
    // httplib stops only a server that listens: wait for run() to get there (or to end).
    while (impl_->runEntered && !impl_->runExited && !impl_->http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    impl_->http.stop();
}

bool ScoreServer::isRunning() const { return impl_->http.is_running(); }
