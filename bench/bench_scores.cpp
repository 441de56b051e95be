// The score server under load on the loopback: 64 clients, each on its own keep-alive connection,
// send score reports as fast as the server answers, against a board that already holds 10,000
// players. Reported for each store: reports per second and the 99th-percentile latency of one
// report (counters "reports/s" and "p99_ms"). The Redis store runs against a private redis-server
// started for the run (tools/setup.sh installs it); without one the Redis line says so.

#include "server/Credentials.h"
#include "server/ScoreBoards.h"
#include "server/ScoreServer.h"
#include "server/ScoreStore.h"
#include "support/RedisProcess.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Each benchmark first builds a LoadedServer, which opens the store, seeds it, runs the server on
// its own thread and signs up one player per client. Every iteration then starts the client
// threads, waits for them all and adds their latencies to one list. The clock is read by hand
// around the clients alone, so seeding and sign-up stay out of the figures. Failed reports end the
// run with an error in place of counters.
constexpr int kClients = 64;
constexpr int kReportsPerClient = 200;  // per benchmark iteration
constexpr int kSeededPlayers = 10'000;

// A store of one backend with a running server over it, seeded with players, for one benchmark.
class LoadedServer {
public:
    bool start(const std::string& backend, std::string& why) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "limbfall-bench-scores-XXXXXX").string();
        // mkdtemp fills in the X's inside the string it is given, so pattern holds the real folder
        // name afterwards. An empty folder_ tells the destructor that there is nothing to remove.
        folder_ = mkdtemp(pattern.data()) ? pattern : "";
        std::string address = "sqlite:" + folder_ + "/scores.db";
        if (backend == "redis") {
            if (!redis_.start(folder_, why)) return false;
            address = redis_.url();
        }
        store_ = openScoreStore(address, why);
        if (!store_) return false;
        // The fixed seed gives the same run of seeded scores each time, so results can be compared
        // between runs.
        std::mt19937 random(7);
        for (int i = 0; i < kSeededPlayers; ++i) {
            StoredPlayer p{Credentials::newPlayerId(), "Seeded Player"};
            // Only the token's hash goes to the store and the token is dropped, so no client
            // reports as a seeded player.
            if (!store_->addPlayer(p, Credentials::hashToken(Credentials::newToken()))) continue;
            bool improved = false;
            store_->submit("stars", p, static_cast<std::int64_t>(random() % (ScoreBoards::kMaxStars + 1)),
                           improved);
        }
        ScoreServer::Limits limits;
        // 64 clients give 72 threads: one for each open connection and eight to spare.
        limits.threads = kClients + 8;
        limits.reportsPerTokenPerMinute = 0;  // one machine plays 64 players here
        limits.requestsPerAddressPerMinute = 0;
        limits.signUpsPerAddressPerHour = 0;
        server_ = std::make_unique<ScoreServer>(*store_, limits);
        // Port 0 lets the system pick a free port. The number is stored before any client needs
        // it.
        port_ = server_->bind("127.0.0.1", 0);
        if (port_ <= 0) {
            why = "no loopback port";
            return false;
        }
        thread_ = std::thread([this] { server_->run(); });
        // The sign-ups below need a server that answers, so wait for its thread to get going.
        while (!server_->isRunning())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (int i = 0; i < kClients; ++i)
            tokens_.push_back(signUp());
        return std::none_of(tokens_.begin(), tokens_.end(), [](const std::string& t) { return t.empty(); });
    }
    // The order matters: stop lets run() return so that the join ends, the server goes before the
    // store it refers to, the store before its Redis process, and the folder last. The checks also
    // cover a start that gave up halfway.
    ~LoadedServer() {
        if (server_) server_->stop();
        if (thread_.joinable()) thread_.join();
        server_.reset();
        store_.reset();
        redis_.stop();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }

    int port() const { return port_; }
    const std::string& token(int client) const { return tokens_[static_cast<std::size_t>(client)]; }

private:
    // An empty result means no answer, a status other than 201 or a reply without a token; start
    // then returns false.
    std::string signUp() {
        httplib::Client client("127.0.0.1", port_);
        auto res = client.Post("/v1/players", "", "application/json");
        if (!res || res->status != 201) return "";
        return nlohmann::json::parse(res->body).value("token", "");
    }

    std::string folder_;
    RedisProcess redis_;
    std::unique_ptr<ScoreStore> store_;
    std::unique_ptr<ScoreServer> server_;
    std::thread thread_;
    int port_ = -1;
    // Indexed by client number; filled before the client threads start and only read by them.
    std::vector<std::string> tokens_;
};

void reportsUnderLoad(benchmark::State& state, const std::string& backend) {
    LoadedServer server;
    std::string why;
    if (!server.start(backend, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::vector<double> latencies;  // seconds, every report of every iteration
    std::atomic<long> failures{0};
    std::mutex reasonMutex;
    std::string reasons;  // the first failures, to say why
    double seconds = 0.0;
    long reports = 0;
    for (auto _ : state) {
        // Sized up front, so each thread appends to its own inner list and needs no lock.
        std::vector<std::vector<double>> perClient(kClients);
        const auto begin = std::chrono::steady_clock::now();
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            // c is captured by value because the loop changes it while the threads run.
            clients.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", server.port());
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);  // as the game's web client: no wait for the ACK of the headers
                const httplib::Headers auth{{"Authorization", "Bearer " + server.token(c)}};
                // Seeded by client number, so a client sends the same values in every iteration.
                std::mt19937 random(static_cast<unsigned>(c));
                perClient[c].reserve(kReportsPerClient);
                for (int i = 0; i < kReportsPerClient; ++i) {
                    const std::string body =
                        "{\"value\": " + std::to_string(random() % (ScoreBoards::kMaxStars + 1)) + "}";
                    const auto sent = std::chrono::steady_clock::now();
                    auto res = client.Put("/v1/boards/stars/scores", auth, body, "application/json");
                    perClient[c].push_back(
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count());
                    if (!res || res->status != 200) {
                        // The atomic increment gives each failure its own number, so at most three
                        // reach the lock, possibly from different threads.
                        if (++failures <= 3) {
                            std::lock_guard<std::mutex> lock(reasonMutex);
                            reasons += (res ? "status " + std::to_string(res->status) + " " + res->body
                                            : "no answer: " + httplib::to_string(res.error())) +
                                       "; ";
                        }
                    }
                }
            });
        }
        for (std::thread& t : clients)
            t.join();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(took);
        seconds += took;
        reports += static_cast<long>(kClients) * kReportsPerClient;
        for (const auto& list : perClient)
            latencies.insert(latencies.end(), list.begin(), list.end());
    }
    if (failures > 0) {
        state.SkipWithError(("reports failed: " + std::to_string(failures.load()) + ": " + reasons).c_str());
        return;
    }
    std::sort(latencies.begin(), latencies.end());
    // Three iterations give 38,400 latencies: 0.99 * 38,399 = 38,015.01, cut to index 38,015,
    // which leaves 384 entries above it.
    const double p99 =
        latencies.empty() ? 0.0 : latencies[static_cast<std::size_t>(0.99 * (latencies.size() - 1))];
    state.counters["clients"] = kClients;
    // Total reports over total time, not a mean of the iterations' rates.
    state.counters["reports/s"] = seconds > 0 ? static_cast<double>(reports) / seconds : 0.0;
    state.counters["p99_ms"] = p99 * 1000.0;
}

void BM_ScoreReports_Sqlite(benchmark::State& state) { reportsUnderLoad(state, "sqlite"); }
void BM_ScoreReports_Redis(benchmark::State& state) { reportsUnderLoad(state, "redis"); }

// UseManualTime takes the time from SetIterationTime. The fixed count keeps the library from
// repeating the costly setup to find one.
BENCHMARK(BM_ScoreReports_Sqlite)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScoreReports_Redis)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
