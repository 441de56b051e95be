// limbfall-scores: the score server of Limbfall's online leaderboards (docs/scores.md).
//
//   limbfall-scores --port 8080 --bind 127.0.0.1 --store sqlite:scores.db
//   limbfall-scores --port 0 --store redis://127.0.0.1:6379     (prints the port it picked)
//
// The first line of standard output is the port the server listens on; everything else goes to
// standard error. SIGINT and SIGTERM stop it cleanly.
#include "server/ScoreServer.h"
#include "server/ScoreStore.h"

#include <CLI/CLI.hpp>

#include <pthread.h>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

int main(int argc, char** argv) {
    CLI::App app{"limbfall-scores: the score server of the online leaderboards", "limbfall-scores"};
    int port = 8080;
    std::string bindAddress = "127.0.0.1";
    std::string storeAddress = "sqlite:limbfall-scores.db";
    ScoreServer::Limits limits;
    app.add_option("--port", port, "Port to listen on (0: any free port, printed on the first line)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--bind", bindAddress, "Address to listen on (0.0.0.0: every interface)")
        ->capture_default_str();
    app.add_option("--store", storeAddress, "Where scores live: sqlite:PATH or redis://HOST:PORT")
        ->capture_default_str();
    app.add_option("--threads", limits.threads, "Requests served at once")
        ->check(CLI::Range(1, 1024))
        ->capture_default_str();
    app.add_option("--rate-token", limits.reportsPerTokenPerMinute,
                   "Reports a minute per player (0: no limit)")
        ->check(CLI::Range(0, 1000000))
        ->capture_default_str();
    app.add_option("--rate-address", limits.requestsPerAddressPerMinute,
                   "Requests a minute per client address (0: no limit)")
        ->check(CLI::Range(0, 1000000))
        ->capture_default_str();
    app.add_option("--rate-signup", limits.signUpsPerAddressPerHour,
                   "Sign-ups an hour per client address (0: no limit)")
        ->check(CLI::Range(0, 1000000))
        ->capture_default_str();
    app.add_option("--keep-alive", limits.keepAliveSeconds,
                   "Seconds an idle connection stays open (0: one request a connection)")
        ->check(CLI::Range(0, 3600))
        ->capture_default_str();
    app.add_option("--trusted-proxy", limits.trustedProxies,
                   "Address of a reverse proxy whose X-Forwarded-For names the client (repeatable)");
    CLI11_PARSE(app, argc, argv);

    // The signals go to one thread that waits for them; every other thread (the workers) blocks them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::string error;
    std::unique_ptr<ScoreStore> store = openScoreStore(storeAddress, error);
    if (!store) {
        std::cerr << "limbfall-scores: " << error << "\n";
        return 1;
    }
    ScoreServer server(*store, limits);
    const int bound = server.bind(bindAddress, port);
    if (bound < 0) {
        std::cerr << "limbfall-scores: cannot listen on " << bindAddress << ":" << port << "\n";
        return 1;
    }
    std::cout << bound << std::endl;  // the first line: scripts and tests read the port here
    std::cerr << "limbfall-scores: listening on " << bindAddress << ":" << bound << " with the store "
              << storeAddress.substr(0, storeAddress.find(':')) << "\n";

    std::thread waiter([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    server.run();
    // run() also ends without a signal (the listening socket failed): wake the waiter then.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    std::cerr << "limbfall-scores: stopped\n";
    return 0;
}
