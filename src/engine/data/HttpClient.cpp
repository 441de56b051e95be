/*
 * Runs web requests on libcurl's multi interface and hands their results out by request id. start
 * checks a request, then either stores a finished result at once (refused, or answered by the
 * responder) or adds a curl handle to the multi handle. poll moves the transfers on and completes
 * those curl reports as done. A result stays in the transfer table until take or cancel removes
 * it. HttpRequest follows the same path for a coroutine. Neither the table nor the counters are
 * locked, so the calls of a client belong on one thread.
 */
#include "engine/data/HttpClient.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/WebAddress.h"

#include <curl/curl.h>

#include <fmt/core.h>

#include <mutex>
#include <unordered_map>

namespace engine {

std::size_t httpBodyLimit(HttpBodyKind kind) {
    switch (kind) {
        case HttpBodyKind::Document:
            return 256 * 1024;
        case HttpBodyKind::Lookup:
            return 16 * 1024;
        case HttpBodyKind::Picture:
            return 4 * 1024 * 1024;
    }
    // A value outside the enumerators gets the Document limit.
    return 256 * 1024;
}

namespace {

constexpr long kMaxRedirects = 5;

// Shared by all clients and raised only after curl has accepted a handle, so refused requests and
// those answered by a responder leave it unchanged.
std::uint64_t requestsSentInProcess = 0;

// Accepts 1 to 64 characters. Colons, spaces and line breaks are left out because start joins the
// name and value into one line, where they would end the name early or begin another header.
bool isHeaderName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Tab is the one control character let through; a CR or LF would split the value into further
// header lines. The cast matters where char is signed: byte 0xC3 would be negative, compare below
// 0x20 and get UTF-8 text refused.
bool isHeaderValue(std::string_view value) {
    if (value.size() > 4096) return false;
    for (char c : value) {
        auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t') || u == 0x7F) return false;
    }
    return true;
}

// The checks of what a request sends besides its address (names only, never values, in reasons).
const char* refusalOf(const HttpMessage& message) {
    if (message.method == HttpMethod::Get && !message.body.empty()) return "a GET request carries no body";
    if (message.body.size() > kHttpRequestBodyLimit) return "the request body is too large";
    for (const HttpHeader& h : message.headers) {
        if (!isHeaderName(h.name)) return "a request header has a bad name";
        if (!isHeaderValue(h.value)) return "a request header holds control characters";
    }
    // Null means nothing was refused, which is what start tests for.
    return nullptr;
}

// curl_global_init has to come before other curl calls, and the flag keeps further clients from
// running it again.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct HttpClient::Impl {
    // One request from start until take or cancel. curl keeps raw pointers to it (write target,
    // error buffer, private pointer), so it lives behind a unique_ptr: its address stays the same
    // when start moves it into the table.
    struct Transfer {
        CURL* easy = nullptr;
        std::size_t limit = 0;
        // Set by write, so that complete can tell an oversized reply from other write errors.
        bool tooLarge = false;
        // Once set, the result is final and the transfer is no longer in the multi handle.
        bool done = false;
        HttpResult result;
        curl_slist* headers = nullptr;  // owned; curl reads it until the transfer is released
        char errorText[CURL_ERROR_SIZE] = {};
    };

    CURLM* multi = nullptr;
    Responder responder;              // set: requests are answered by it, never by the network
    std::string trustedCertificates;  // a PEM file, or "" for the system's certificates
    std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> transfers;
    HttpRequestId nextId = 1;
    std::size_t running = 0;  // transfers added to the multi handle and not finished

    // Body callback of curl, called once per received chunk. With a limit of 16384 bytes and 16000
    // stored, a chunk of 500 would make 16500, so the whole chunk is dropped and the transfer
    // ends.
    static std::size_t write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        std::size_t bytes = size * count;
        if (t->result.body.size() + bytes > t->limit) {
            t->tooLarge = true;
            return 0;  // makes curl end the transfer with a write error
        }
        t->result.body.append(data, bytes);
        return bytes;
    }

    // Frees the curl side of a transfer and keeps its result. The handle must leave the multi
    // handle before it is cleaned up, and the header list must outlive the handle, hence the
    // order. A second call returns at once because easy is null.
    void release(Transfer& t) {
        if (!t.easy) return;
        if (!t.done) {
            curl_multi_remove_handle(multi, t.easy);
            --running;
        }
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
        curl_slist_free_all(t.headers);
        t.headers = nullptr;
    }

    // Turns curl's outcome into a result. The size test comes first because a transfer stopped by
    // write also arrives with an error code and would otherwise be reported in curl's own words. A
    // status of 400 or above keeps its body, so callers can read the server's explanation.
    void complete(Transfer& t, CURLcode code) {
        HttpResult& r = t.result;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.networkError = true;
            r.error = fmt::format("the reply is larger than {} bytes", t.limit);
            r.body.clear();
        } else if (code != CURLE_OK) {
            r.networkError = true;
            // The buffer stays empty when curl has no details to give; the general text for the
            // code stands in then.
            r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
            if (!r.error.empty() && r.error.back() == '\n') r.error.pop_back();
        } else if (r.status >= 400) {
            r.httpError = true;
            r.error = fmt::format("HTTP error {}", r.status);
        }
        // Has to run while done is still false: otherwise the handle would not be removed from the
        // multi handle and running would not go down.
        release(t);
        t.done = true;
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    initCurlOnce();
    impl_->multi = curl_multi_init();
    // The client stays usable without a multi handle: start then gives failed requests, and poll
    // returns early because running stays 0.
    if (!impl_->multi) log::error("The web client cannot start: curl_multi_init failed");
}

HttpClient::HttpClient(Responder responder) : impl_(std::make_unique<Impl>()) {
    // Even an empty responder does not reach the network: multi stays null, so start refuses the
    // request.
    impl_->responder = std::move(responder);  // curl is never started
}

HttpClient::~HttpClient() {
    // Every easy handle must be out of the multi handle before curl_multi_cleanup.
    for (auto& [id, t] : impl_->transfers)
        impl_->release(*t);
    impl_->transfers.clear();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpClient* HttpClient::current() {
    return Engine::exists() ? Engine::current().findModule<HttpClient>() : nullptr;
}

// Each call uses up a new id and leaves an entry in the table, also on failure, so callers learn
// of errors only through take. Ids begin at 1, which lets HttpRequest use 0 for "no request".
HttpRequestId HttpClient::start(std::string_view url, const HttpOptions& options,
                                const HttpMessage& message) {
    auto t = std::make_unique<Impl::Transfer>();
    t->limit = httpBodyLimit(options.kind);
    HttpRequestId id = impl_->nextId++;
    // Moves the transfer into the table, so t must not be used after calling it.
    auto fail = [&](std::string why) {
        t->result.networkError = true;
        t->result.error = std::move(why);
        t->done = true;
        impl_->transfers.emplace(id, std::move(t));
        return id;
    };

    if (std::string refusal = web::addressProblem(url); !refusal.empty()) return fail(std::move(refusal));
    if (const char* refusal = refusalOf(message)) return fail(refusal);
    // The responder runs inside start, after the checks, and its reply gets the same size and
    // status rules as in complete. The entry is done at once and running is untouched, so poll
    // plays no part.
    if (impl_->responder) {
        HttpResult& r = t->result;
        r = impl_->responder(url, message);
        if (r.body.size() > t->limit) {
            r.networkError = true;
            r.error = fmt::format("the reply is larger than {} bytes", t->limit);
            r.body.clear();
        } else if (!r.networkError && r.status >= 400) {
            r.httpError = true;
            r.error = fmt::format("HTTP error {}", r.status);
        }
        t->done = true;
        impl_->transfers.emplace(id, std::move(t));
        return id;
    }
    if (!impl_->multi) return fail("the web client is not running");
    CURL* easy = curl_easy_init();
    if (!easy) return fail("the request cannot be made");
    t->easy = easy;

    // curl needs a terminated string, which a string_view does not promise.
    std::string address(url);
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());  // curl copies the text
    switch (message.method) {
        case HttpMethod::Get:
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::Post:
        case HttpMethod::Put:
            // curl copies the body; a PUT is a POST with another verb, so no upload callback is needed.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(message.body.size()));
            // The size must be set first: this option copies the body at once and would otherwise
            // measure it up to the first zero byte.
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, message.body.c_str());
            if (message.method == HttpMethod::Put) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
            t->headers = curl_slist_append(t->headers, "Content-Type: application/json");
            break;
    }
    for (const HttpHeader& h : message.headers) {
        std::string line = h.name + ": " + h.value;
        t->headers = curl_slist_append(t->headers, line.c_str());  // curl copies the text
    }
    if (t->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    // A redirect never leads to a weaker scheme: what was asked over https stays on https.
    const bool secure = web::schemeLength(url) == 8;
    if (curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK ||
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https") != CURLE_OK) {
        curl_easy_cleanup(easy);
        t->easy = nullptr;
        curl_slist_free_all(t->headers);
        t->headers = nullptr;
        return fail("the web client cannot limit itself to http and https");
    }
    // A body or credentials are meant for this address only.
    const bool mayRedirect = message.method == HttpMethod::Get && message.headers.empty();
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, mayRedirect ? 1L : 0L);
    // One redirect more than this ends the transfer with a curl error, reported as a network
    // error.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // The first option checks the certificate chain, the second that the certificate names the
    // host; each leaves a gap without the other.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!impl_->trustedCertificates.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, impl_->trustedCertificates.c_str());  // curl copies it
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM for DNS time-outs
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "limbfall/" LIMBFALL_VERSION);
    // Ends a transfer early when the server announces too large a body; write still guards replies
    // that announce no length.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limit));
    // Connecting counts towards the total: a value of 5 allows 5 seconds for everything, while the
    // defaults allow 10 to connect within 20 overall.
    if (options.timeoutSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(options.timeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(options.timeoutSeconds));
    } else {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(kDefaultTotalTimeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(kDefaultConnectTimeoutSeconds));
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
    // Lets poll find the transfer again from the handle in curl's message.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, static_cast<void*>(t.get()));

    if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        t->easy = nullptr;
        curl_slist_free_all(t->headers);
        t->headers = nullptr;
        return fail("the request cannot be started");
    }
    ++impl_->running;
    ++requestsSentInProcess;
    impl_->transfers.emplace(id, std::move(t));
    return id;
}

// An unknown id counts as finished so that a waiting caller ends; take then reports the request as
// unknown.
bool HttpClient::finished(HttpRequestId id) const {
    auto it = impl_->transfers.find(id);
    return it == impl_->transfers.end() || it->second->done;
}

HttpResult HttpClient::take(HttpRequestId id) {
    auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end()) {
        HttpResult missing;
        missing.networkError = true;
        missing.error = "the request is unknown";
        return missing;
    }
    impl_->release(*it->second);  // a request taken before it finished is cancelled
    HttpResult result = std::move(it->second->result);
    impl_->transfers.erase(it);
    return result;
}

void HttpClient::cancel(HttpRequestId id) {
    auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end()) return;
    // curl must let go of the transfer before erase destroys it, since the handle points into it.
    impl_->release(*it->second);
    impl_->transfers.erase(it);
}

// Affects only requests started afterwards, as the path is handed to each handle in start.
void HttpClient::setTrustedCertificates(std::string pemFile) {
    impl_->trustedCertificates = std::move(pemFile);
}

std::size_t HttpClient::inFlight() const { return impl_->running; }

std::uint64_t HttpClient::requestsSent() { return requestsSentInProcess; }

void HttpClient::poll() {
    // Also covers a null multi handle, because running rises only once a handle has been added to
    // one.
    if (impl_->running == 0) return;
    int stillRunning = 0;
    CURLMcode mc = curl_multi_perform(impl_->multi, &stillRunning);
    if (mc != CURLM_OK) log::error("The web client failed: {}", curl_multi_strerror(mc));
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Both values are copied out of the message first: complete removes the handle from the
        // multi handle, after which msg is no longer valid.
        CURL* easy = msg->easy_handle;
        CURLcode code = msg->data.result;
        char* user = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &user);
        if (user) impl_->complete(*reinterpret_cast<Impl::Transfer*>(user), code);
    }
}

// ---- The awaitable ---------------------------------------------------------------------------------

HttpRequest::~HttpRequest() {
    // The id is nonzero only from a start until check takes the result, so a finished request is
    // not cancelled again.
    if (client_ && id_) client_->cancel(id_);
}

void HttpRequest::await_suspend(Task::Handle h) {
    client_ = HttpClient::current();
    if (client_) {
        id_ = client_->start(url_, options_);
    } else {
        result_.networkError = true;
        result_.error = "no web client is running";
        finished_ = true;
    }
    // Checked once per frame from the next one on, so even a refused request finishes a frame later.
    detail::beginConditionWait(h.promise().state, h, &HttpRequest::check, this);
}

// Returns true once result_ is filled, ready for await_resume to move out. finished_ is tested
// first because client_ is null when no client was running. Clearing the id tells the destructor
// that nothing is left to cancel.
bool HttpRequest::check(void* self) {
    auto* r = static_cast<HttpRequest*>(self);
    if (r->finished_) return true;
    if (!r->client_->finished(r->id_)) return false;
    r->result_ = r->client_->take(r->id_);
    r->id_ = 0;
    r->finished_ = true;
    return true;
}

}  // namespace engine
