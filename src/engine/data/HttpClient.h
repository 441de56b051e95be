#pragma once
// Web requests: GET of documents and pictures (and small JSON POST and PUT requests for the score
// service), run by libcurl on the main thread without ever blocking a frame. The client is an engine module
// that advances every transfer a little at the start of each frame; game code awaits a request inside a
// delayed action:
//
//   engine::Task Downloader::fetch() {
//       auto reply = co_await engine::httpGet(url, {.timeoutSeconds = 10, .kind =
//       engine::HttpBodyKind::Document}); if (reply.failed()) { engine::log::info("download failed: {}",
//       reply.error); co_return; } use(reply.body);
//   }
//
// A request finishes in a later frame, also when it fails at once. When the action ends first (its
// object destroyed or hidden, its scene unloaded), the transfer is cancelled. Only http and https
// are spoken, also on redirects (at most 5; a POST, a PUT or a request with headers of its own is
// never redirected, so its body and credentials go nowhere else); certificates are checked; a body
// beyond the limit of its kind is cut off and reported as a failure. Header values are never
// logged. Nothing is thrown.

#include "engine/core/EngineModule.h"
#include "engine/core/Task.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What a reply is expected to be; each kind has its own body limit.
enum class HttpBodyKind : std::uint8_t {
    Document,  // property lists and other texts: 256 KiB
    Lookup,    // small service replies such as the country lookup: 16 KiB
    Picture,   // image bytes: 4 MiB
};

/// Largest body accepted for a kind, in bytes.
std::size_t httpBodyLimit(HttpBodyKind kind);

enum class HttpMethod : std::uint8_t { Get, Post, Put };

/// A header sent with a request ("Authorization", "Bearer ..."). Names are letters, digits and
/// '-'; values hold no control characters. A request with a bad header is refused.
struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpOptions {
    /// Whole seconds for the whole request; 0 or less uses the default connect and total time-outs.
    int timeoutSeconds = 0;
    HttpBodyKind kind = HttpBodyKind::Document;
};

/// What a request sends besides its address. Kept apart from HttpOptions, which stays a plain
/// value that awaiting code writes in place ({.timeoutSeconds = 5}).
struct HttpMessage {
    HttpMethod method = HttpMethod::Get;
    std::string body;                 // sent with POST and PUT, as "Content-Type: application/json"
    std::vector<HttpHeader> headers;  // sent as given
};

/// Largest request body sent, in bytes (POST and PUT carry small JSON documents).
inline constexpr std::size_t kHttpRequestBodyLimit = 16 * 1024;

struct HttpResult {
    bool networkError = false;  // no reply (refused address, DNS, connection, time-out, TLS, too large)
    bool httpError = false;     // a reply with status 400 or above
    std::string error;          // why it failed; empty on success
    int status = 0;             // HTTP status of the last reply, 0 when there was none
    std::string body;           // the reply's bytes (also for HTTP errors)

    bool failed() const { return networkError || httpError; }
};

/// Identifies a request of the client; 0 is never used.
using HttpRequestId = std::uint64_t;

class HttpClient : public EngineModule {
public:
    /// Default time-outs for requests that give none, in seconds.
    static constexpr int kDefaultConnectTimeoutSeconds = 10;
    static constexpr int kDefaultTotalTimeoutSeconds = 20;

    /// Answers a request in place of the network: what a server would reply to it. Only status,
    /// body and error matter; the client applies the body limit and the status rules as for a
    /// real reply.
    using Responder = std::function<HttpResult(std::string_view url, const HttpMessage& message)>;

    HttpClient();
    /// A client that never touches the network: `responder` answers every request that passes the
    /// checks, in a later frame as a real reply would finish (tests and fuzzing of the game's
    /// reply handling).
    explicit HttpClient(Responder responder);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// The client of the running engine, or nullptr when none was added (requests then fail).
    static HttpClient* current();

    /// Starts a request. A refused address, header or body gives a request that is already finished
    /// and failed.
    HttpRequestId start(std::string_view url, const HttpOptions& options, const HttpMessage& message = {});
    /// True once the request has finished (also for ids that are unknown or already taken).
    bool finished(HttpRequestId id) const;
    /// Hands over the result of a finished request and forgets it.
    HttpResult take(HttpRequestId id);
    /// Stops a request and forgets it; nothing happens for unknown ids.
    void cancel(HttpRequestId id);
    /// Checks servers against the certificates of this PEM file instead of the system's (tests with
    /// a loopback TLS server of their own); "" returns to the system's.
    void setTrustedCertificates(std::string pemFile);
    /// Requests still waiting for the outside world.
    std::size_t inFlight() const;
    /// Requests handed to the network by any client in this process (a refused address is not one):
    /// what proves a run asked nothing of the network.
    static std::uint64_t requestsSent();

    /// Advances every transfer without waiting (called at the start of each frame).
    void poll();

    void onFrameBegin() override { poll(); }
    bool needsWallClockPacing() const override { return inFlight() > 0; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// The awaitable of one GET request. It lives in the awaiting action's frame, so destroying the
/// action cancels the transfer.
class HttpRequest {
public:
    HttpRequest(std::string url, HttpOptions options) : url_(std::move(url)), options_(options) {}
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    HttpResult await_resume() { return std::move(result_); }

private:
    static bool check(void* self);

    std::string url_;
    HttpOptions options_;
    HttpClient* client_ = nullptr;
    HttpRequestId id_ = 0;
    HttpResult result_;
    bool finished_ = false;
};

/// A GET request to await in a delayed action: `auto reply = co_await engine::httpGet(url, {...});`
inline HttpRequest httpGet(std::string url, HttpOptions options = {}) {
    return HttpRequest(std::move(url), options);
}

}  // namespace engine
