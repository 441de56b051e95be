// The limbfall-scores program itself: port 0 prints the port it picked on the first line of
// standard output, it serves there, SIGTERM stops it cleanly, and a bad store or option ends it
// with an error.
#include "engine/ScratchFolder.h"
#include "support/ScoresProcess.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

namespace {

TEST(ScoresProgramTest, PortZeroPrintsThePortServesThereAndStopsOnSigterm) {
    ScratchFolder folder;
    ScoresProcess server({"--port", "0", "--bind", "127.0.0.1", "--store", "sqlite:" + folder.file("s.db")});
    const int port = server.readPort();
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    auto health = client.Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    auto signUp = client.Post("/v1/players", "", "application/json");
    ASSERT_TRUE(signUp);
    EXPECT_EQ(signUp->status, 201);
    EXPECT_EQ(server.finish(SIGTERM), 0);
}

TEST(ScoresProgramTest, ABadStoreOrOptionEndsWithAnError) {
    ScratchFolder folder;
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--port", "0", "--store", "mysql://x"},
          std::vector<std::string>{"--port", "0", "--store", "redis://127.0.0.1:notaport"},
          std::vector<std::string>{"--port", "0", "--store", "sqlite:"},
          std::vector<std::string>{"--port", "70000"}, std::vector<std::string>{"--rate-token", "-3"}}) {
        SCOPED_TRACE(args[args.size() - 1]);
        ScoresProcess program(args);
        EXPECT_EQ(program.nextLine(), "");  // no port was printed
        EXPECT_NE(program.finish(0), 0);
    }
}

}  // namespace
