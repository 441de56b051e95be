#pragma once
// A web server on 127.0.0.1 (a port the system picks) for tests of the web client and of the
// remote documents. Replies are set per path at any time (the same for GET, POST and PUT); each path
// counts its requests and keeps the last one. Slow replies sleep until their delay passes or the
// server stops, so a test never waits on a handler.

#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/xml";
        double delaySeconds = 0.0;  // sleeps before answering
        std::string location;       // a redirect to this address when set
        bool chunked = false;       // sent without a length, in pieces
    };

    LoopbackServer() {
        server_.set_keep_alive_max_count(1);
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
        server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
        server_.Put(".*", [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only works once the server runs, so the destructor must not come sooner.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void set(const std::string& path, Reply reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[path] = std::move(reply);
    }
    void set(const std::string& path, std::string body, int status = 200) {
        Reply r;
        r.body = std::move(body);
        r.status = status;
        set(path, std::move(r));
    }
    /// Requests received for `path` (the path without the query).
    int hits(const std::string& path) const {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }
    /// The last request received for `path` (method, body, headers), or nothing.
    std::optional<httplib::Request> lastRequest(const std::string& path) const {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = last_.find(path);
        if (it == last_.end()) return std::nullopt;
        return it->second;
    }
    int totalHits() const {
        std::lock_guard<std::mutex> lock(mutex_);
        int total = 0;
        for (const auto& [path, n] : hits_) total += n;
        return total;
    }

    /// An address on the loopback where nothing listens (the connection is refused).
    static std::string unreachableUrl(const std::string& path) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t length = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
        ::close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + path;
    }

private:
    void answer(const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ++hits_[req.path];
            last_[req.path] = req;
            auto it = replies_.find(req.path);
            if (it == replies_.end()) {
                res.status = 404;
                return;
            }
            reply = it->second;
            if (reply.delaySeconds > 0.0) {
                wake_.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [this] { return stopping_; });
                if (stopping_) return;
            }
        }
        if (!reply.location.empty()) {
            res.set_redirect(reply.location, reply.status >= 300 && reply.status < 400 ? reply.status : 302);
            return;
        }
        res.status = reply.status;
        if (reply.chunked) {
            auto body = std::make_shared<std::string>(reply.body);
            res.set_chunked_content_provider(reply.contentType, [body](size_t offset, httplib::DataSink& sink) {
                if (offset >= body->size()) {
                    sink.done();
                    return true;
                }
                size_t n = std::min<size_t>(4096, body->size() - offset);
                return sink.write(body->data() + offset, n);
            });
        } else {
            res.set_content(reply.body, reply.contentType.c_str());
        }
    }

    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> hits_;
    std::map<std::string, httplib::Request> last_;
};
