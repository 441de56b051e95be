/*
 * Runs a score server on a thread of its own and lets the test talk to it over real HTTP. The test
 * parameter picks the backend. start must come first, since it creates the store, the server and
 * the client that signUp and report use; TearDown stops the server and joins its thread.
 */
#pragma once
// A score server on a loopback port over a fresh store of one backend ("sqlite" or "redis"), with a
// clock the test moves, and a client to talk to it.

#include "engine/ScratchFolder.h"
#include "server/ScoreServer.h"
#include "server/ScoreStore.h"
#include "support/RedisProcess.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

// All three are empty when signing up failed. `token` is what report sends as the bearer token.
struct SignedUp {
    std::string id, name, token;
};

class ScoreServerFixture : public ::testing::TestWithParam<std::string> {
protected:
    // The order matters for destruction, which runs backwards: the server goes before the store it
    // refers to, and the store before the folder holding its database file.
    ScratchFolder folder;
    RedisProcess redis;
    std::unique_ptr<ScoreStore> store;
    std::unique_ptr<ScoreServer> server;
    std::thread serving;
    // Atomic because the server's threads read it through the clock while the test moves it.
    std::atomic<std::int64_t> now{1'700'000'000};
    int port = -1;
    std::unique_ptr<httplib::Client> client;

    /// Starts the backend, the server (with `limits`) and the client; the test fails when it cannot.
    void start(ScoreServer::Limits limits = relaxed()) {
        std::string address = "sqlite:" + folder.file("scores.db");
        if (GetParam() == "redis") {
            std::string why;
            ASSERT_TRUE(redis.start(folder.path(), why)) << why;
            address = redis.url();
        }
        std::string error;
        store = openScoreStore(address, error);
        ASSERT_TRUE(store) << error;
        server = std::make_unique<ScoreServer>(*store, limits, [this] { return now.load(); });
        // Port 0 lets the system choose a free port, so the client can only be created once bind
        // has returned it.
        port = server->bind("127.0.0.1", 0);
        ASSERT_GT(port, 0);
        serving = std::thread([this] { server->run(); });
        while (!server->isRunning())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
        client->set_read_timeout(10, 0);
    }

    void TearDown() override {
        if (server) server->stop();
        // Not joinable if start failed early. A thread still joinable when destroyed would end the
        // whole test program.
        if (serving.joinable()) serving.join();
    }

    /// Limits high enough to stay out of a test's way.
    static ScoreServer::Limits relaxed() {
        ScoreServer::Limits limits;
        limits.reportsPerTokenPerMinute = 0;
        limits.requestsPerAddressPerMinute = 0;
        limits.signUpsPerAddressPerHour = 0;
        limits.threads = 8;
        return limits;
    }

    SignedUp signUp() {
        auto res = client->Post("/v1/players", "", "application/json");
        EXPECT_TRUE(res);
        // EXPECT does not stop the function, so this return keeps a missing reply from being
        // dereferenced.
        if (!res) return {};
        EXPECT_EQ(res->status, 201) << res->body;
        auto j = nlohmann::json::parse(res->body, nullptr, false);
        if (!j.is_object()) return {};
        return {j.value("id", ""), j.value("name", ""), j.value("token", "")};
    }

    // Takes the body as raw text, so a test can also send one that is malformed.
    httplib::Result report(const std::string& board, const std::string& token, const std::string& body) {
        httplib::Headers headers{{"Authorization", "Bearer " + token}};
        return client->Put(("/v1/boards/" + board + "/scores").c_str(), headers, body, "application/json");
    }
    httplib::Result report(const std::string& board, const SignedUp& player, std::int64_t value) {
        return report(board, player.token, "{\"value\": " + std::to_string(value) + "}");
    }

    /// The entries of a board reply as "rank:value:id" lines.
    static std::vector<std::string> lines(const httplib::Result& res) {
        std::vector<std::string> out;
        // A failed request gives an empty list, the same as an empty board.
        if (!res || res->status != 200) return out;
        auto j = nlohmann::json::parse(res->body, nullptr, false);
        for (const auto& e : j["entries"])
            out.push_back(std::to_string(e["rank"].get<int>()) + ":" +
                          std::to_string(e["value"].get<long>()) + ":" + e["id"].get<std::string>());
        return out;
    }
};

inline std::string backendName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }
