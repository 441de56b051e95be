#pragma once
// The limbfall-scores program started as a second process for a test: its standard output is read
// line by line (the first line is the port it listens on), and it is stopped when this object goes
// (SIGTERM, waited for; SIGKILL if it will not end).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

class ScoresProcess {
public:
    /// The program built beside the tests.
    static std::string program() {
        return std::string(LIMBFALL_TEST_BINARY_DIR) + "/src/server/limbfall-scores";
    }

    explicit ScoresProcess(std::vector<std::string> args) {
        int out[2];
        if (::pipe(out) != 0) return;
        const std::string path = program();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv{const_cast<char*>(path.c_str())};
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(path.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = ::fdopen(out[0], "r");
    }
    ~ScoresProcess() {
        if (pid_ > 0) finish(SIGTERM);
        if (out_) ::fclose(out_);
    }
    ScoresProcess(const ScoresProcess&) = delete;
    ScoresProcess& operator=(const ScoresProcess&) = delete;

    /// The next line of standard output ("" at its end).
    std::string nextLine() {
        char line[256] = {};
        if (!out_ || !::fgets(line, sizeof line, out_)) return "";
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    /// Reads the first line as the port; 0 when it is not one.
    int readPort() {
        port_ = std::atoi(nextLine().c_str());
        return port_;
    }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    /// Sends `signal` (unless 0), waits at most 10 s, and returns the exit status (-1: ended by a
    /// signal, or killed because it did not end).
    int finish(int signal) {
        if (pid_ <= 0) return -1;
        if (signal) ::kill(pid_, signal);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                pid_ = -1;
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    int port_ = 0;
};
