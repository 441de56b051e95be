#pragma once
// A private redis-server for one test or benchmark: started on a free loopback port with no
// persistence, in a scratch folder, and stopped (SIGTERM, then waited for) when this object goes.
// When redis-server is not installed, `start` says so and the caller fails: the Redis backend is
// part of the project and must be tested (tools/setup.sh installs redis-server).

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

class RedisProcess {
public:
    RedisProcess() = default;
    ~RedisProcess() { stop(); }
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;

    /// The redis-server program on the PATH, or "" when there is none.
    static std::string program() {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        std::size_t begin = 0;
        while (begin <= dirs.size()) {
            std::size_t end = dirs.find(':', begin);
            if (end == std::string::npos) end = dirs.size();
            std::string candidate = dirs.substr(begin, end - begin) + "/redis-server";
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
            begin = end + 1;
        }
        return "";
    }

    /// Starts the server and waits until it answers; false with `why` set when it cannot.
    bool start(const std::string& folder, std::string& why) {
        const std::string redis = program();
        if (redis.empty()) {
            why =
                "redis-server is not installed: the Redis store cannot be tested (tools/setup.sh installs "
                "it)";
            return false;
        }
        for (int attempt = 0; attempt < 5; ++attempt) {
            port_ = freePort();
            const std::string portText = std::to_string(port_);
            const std::string logFile = folder + "/redis.log";
            pid_ = ::fork();
            if (pid_ == 0) {
                ::execl(redis.c_str(), redis.c_str(), "--port", portText.c_str(), "--bind", "127.0.0.1",
                        "--save", "", "--appendonly", "no", "--dir", folder.c_str(), "--logfile",
                        logFile.c_str(), "--daemonize", "no", static_cast<char*>(nullptr));
                ::_exit(127);
            }
            if (pid_ < 0) {
                why = std::string("cannot start redis-server: ") + std::strerror(errno);
                return false;
            }
            if (waitUntilAnswering()) return true;
            stop();  // the port was taken meanwhile, or the server died: try another
        }
        why = "redis-server did not answer on a loopback port";
        return false;
    }

    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    /// Sends one inline command ("KEYS *") and returns the raw reply (tests look into the store).
    std::string rawReply(const std::string& command) const {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port_));
        std::string reply;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
            const std::string line = command + "\r\n";
            if (::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size())) {
                timeval wait{0, 200000};  // the reply is complete once the server goes quiet
                ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
                char buffer[4096];
                ssize_t got = 0;
                while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
                    reply.append(buffer, static_cast<std::size_t>(got));
            }
        }
        ::close(fd);
        return reply;
    }

    int port() const { return port_; }
    std::string url() const { return "redis://127.0.0.1:" + std::to_string(port_); }

private:
    static int freePort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t length = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

    // A PING answered with +PONG within five seconds.
    bool waitUntilAnswering() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            if (ping()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    bool ping() const {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port_));
        bool ok = false;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
            const char ping[] = "PING\r\n";
            char reply[16] = {};
            ok = ::write(fd, ping, sizeof ping - 1) == static_cast<ssize_t>(sizeof ping - 1) &&
                 ::read(fd, reply, sizeof reply - 1) > 0 && std::strncmp(reply, "+PONG", 5) == 0;
        }
        ::close(fd);
        return ok;
    }

    pid_t pid_ = -1;
    int port_ = 0;
};
