// The limbfall-scores program itself: port 0 prints the port it picked on the first line of
// standard output, it serves there, SIGTERM stops it cleanly, and a bad store or option ends it
// with an error.
#include "engine/ScratchFolder.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

const std::string kProgram = std::string(LIMBFALL_TEST_BINARY_DIR) + "/src/server/limbfall-scores";

// The program started with `args`, its standard output readable line by line.
class Program {
public:
    explicit Program(std::vector<std::string> args) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(kProgram.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = ::fdopen(out[0], "r");
    }
    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_) ::fclose(out_);
    }
    std::string firstLine() {
        char line[64] = {};
        if (!out_ || !::fgets(line, sizeof line, out_)) return "";
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    /// Sends `signal` (unless 0) and returns the exit status, or -1 when it died of a signal.
    int finish(int signal) {
        if (signal) ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};

TEST(ScoresProgramTest, PortZeroPrintsThePortServesThereAndStopsOnSigterm) {
    ScratchFolder folder;
    Program server({"--port", "0", "--bind", "127.0.0.1", "--store", "sqlite:" + folder.file("s.db")});
    const std::string line = server.firstLine();
    const int port = std::atoi(line.c_str());
    ASSERT_GT(port, 0) << "first line: " << line;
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
        Program program(args);
        EXPECT_EQ(program.firstLine(), "");  // no port was printed
        EXPECT_NE(program.finish(0), 0);
    }
}

}  // namespace
