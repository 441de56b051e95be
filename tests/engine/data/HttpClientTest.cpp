// The web client against a loopback server: replies and failures, the address and redirect rules,
// body limits, time-outs, cancellation with the awaiting action, and the virtual clock's pacing.
#include "engine/ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/data/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/TlsLoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

using engine::HttpBodyKind;
using engine::HttpOptions;
using engine::HttpResult;

// Requests travel by two routes. Most tests start a Fetcher action that awaits httpGet, while
// await() runs engine frames until the action has stored its reply. Tests that need a method, body
// or headers go through sendAndWait, which polls the client by request id. Both loops are bounded
// by this wall clock, because engine time only moves when a frame runs. The fixture shares one
// Fetcher, so its result must be reset before another fetch, or await() returns the previous reply
// at once.
double wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Awaits one request in a delayed action and keeps what came back.
struct Fetcher : engine::Behaviour {
    // Empty until the reply arrives; await() polls it, so a stale value ends the next wait
    // immediately.
    std::optional<HttpResult> result;
    std::int64_t finishedFrame = -1;
    bool* frameAlive = nullptr;  // true while the action's frame exists

    // Both parameters are taken by value, so the coroutine frame owns them and a caller's
    // temporary string may die while the request is out.
    engine::Task fetch(std::string url, HttpOptions options) {
        // A guard living in the coroutine frame. Its destructor runs both when the body finishes
        // and when the suspended frame is destroyed, which is how a test can see a cancellation.
        struct Alive {
            bool* flag;
            ~Alive() {
                if (flag) *flag = false;
            }
        } alive{frameAlive};
        if (frameAlive) *frameAlive = true;
        HttpResult reply = co_await engine::httpGet(std::move(url), options);
        // Recorded before result is set, so whoever sees a result also sees the frame it arrived
        // in.
        finishedFrame = engine::timing().frameCount();
        result = std::move(reply);
    }
};

class HttpClientTest : public ::testing::Test {
protected:
    // Declared before the engine and therefore destroyed after it: the server is still there while
    // the engine and its client shut down.
    LoopbackServer server;
    engine::Engine engine;
    // This and fetcher are plain pointers to objects held by the engine; neither is deleted here.
    engine::HttpClient* client = nullptr;
    Fetcher* fetcher = nullptr;

    void SetUp() override {
        client = static_cast<engine::HttpClient*>(&engine.addModule(std::make_unique<engine::HttpClient>()));
        fetcher = engine.world().createObject("Fetcher")->addComponent<Fetcher>();
    }

    // The default time-out of 5 s is shorter than the 10 s limit of await(), so a stuck request
    // normally comes back as a failed reply that the test can inspect, not as a missing answer.
    void start(const std::string& url, HttpOptions options = {.timeoutSeconds = 5}) {
        fetcher->startAction(fetcher->fetch(url, options));
    }
    // Runs frames until the request is answered (or `wallLimit` seconds of wall time pass).
    const HttpResult& await(double wallLimit = 10.0) {
        double end = wallNow() + wallLimit;
        while (!fetcher->result && wallNow() < end)
            engine.runFrame();
        if (!fetcher->result) ADD_FAILURE() << "no answer within " << wallLimit << " s";
        // The function returns a reference, so the fallback for a missing answer has to outlive
        // the call.
        static const HttpResult none;
        return fetcher->result ? *fetcher->result : none;
    }
    // Returns a copy, so the reply stays valid after the test resets fetcher->result for its next
    // request.
    HttpResult fetch(const std::string& url, HttpOptions options = {.timeoutSeconds = 5}) {
        start(url, options);
        return await();
    }
};

TEST_F(HttpClientTest, SuccessGivesStatusAndBodyInALaterFrame) {
    server.set("/doc.plist", "<plist/>");
    std::int64_t startFrame = engine.time().frameCount();
    HttpResult r = fetch(server.url("/doc.plist"));
    EXPECT_FALSE(r.failed());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "<plist/>");
    EXPECT_TRUE(r.error.empty());
    // Strictly greater: even a quick loopback reply must not be delivered in the frame that asked.
    EXPECT_GT(fetcher->finishedFrame, startFrame);
    EXPECT_EQ(client->inFlight(), 0u);
}

TEST_F(HttpClientTest, StatusesFromFourHundredAreHttpErrorsThatKeepTheBody) {
    struct Case {
        int status;
        bool httpError;
    };
    // 399 and 400 sit on either side of the boundary: 399 is a plain reply, 400 is an error.
    for (Case c : {Case{404, true}, Case{500, true}, Case{400, true}, Case{204, false}, Case{399, false}}) {
        SCOPED_TRACE(c.status);
        // A 204 reply has no body in HTTP, so none is set for it.
        server.set("/s", c.status == 204 ? "" : "reply body", c.status);
        fetcher->result.reset();
        HttpResult r = fetch(server.url("/s"));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.httpError, c.httpError);
        EXPECT_FALSE(r.networkError);
        EXPECT_EQ(r.failed(), c.httpError);
        if (c.httpError) {
            EXPECT_EQ(r.error, "HTTP error " + std::to_string(c.status));
            // The body has to survive an HTTP error, since it may explain the failure; a network
            // error leaves it empty in the tests below.
            EXPECT_EQ(r.body, "reply body");
        }
    }
    fetcher->result.reset();
    // Nothing was registered under this path, so the 404 comes from the server's own handling of
    // unknown paths.
    HttpResult missing = fetch(server.url("/not-there"));
    EXPECT_TRUE(missing.httpError);
    EXPECT_EQ(missing.status, 404);
}

TEST_F(HttpClientTest, NoListenerIsANetworkError) {
    HttpResult r = fetch(LoopbackServer::unreachableUrl("/x"));
    EXPECT_TRUE(r.networkError);
    EXPECT_FALSE(r.httpError);
    // Zero means that no HTTP status was ever received, which separates this case from an HTTP
    // error.
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpClientTest, AddressesOtherThanHttpAreRefusedWithoutARequest) {
    // This address is good in itself. The cases that append a space or a line break to it
    // therefore fail only for their ending, showing that the whole address is checked and not just
    // its scheme.
    const std::string local = server.url("/doc");
    for (std::string url :
         {std::string(), std::string("ftp://127.0.0.1/doc"), std::string("file:///etc/hostname"),
          std::string("gopher://127.0.0.1/"), std::string("127.0.0.1/doc"), local + " extra",
          local + "\r\nX: y", std::string("http://") + std::string(3000, 'a')}) {
        // Shortened because the last address is 3007 characters long; the empty one is fine too,
        // as substr accepts position 0 there.
        SCOPED_TRACE(url.substr(0, 60));
        fetcher->result.reset();
        HttpResult r = fetch(url);
        EXPECT_TRUE(r.networkError);
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.status, 0);
    }
    // Counts requests to any path, so an address cut at the bad character and sent anyway would
    // show up here.
    EXPECT_EQ(server.totalHits(), 0);
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyToHttpAndAtMostFiveTimes) {
    server.set("/target", "arrived");
    LoopbackServer::Reply hop;
    hop.status = 302;
    hop.location = server.url("/target");
    server.set("/hop", hop);
    HttpResult followed = fetch(server.url("/hop"));
    EXPECT_FALSE(followed.failed());
    EXPECT_EQ(followed.body, "arrived");

    for (std::string to : {std::string("file:///etc/hostname"), std::string("ftp://127.0.0.1/target"),
                           std::string("gopher://127.0.0.1/")}) {
        SCOPED_TRACE(to);
        LoopbackServer::Reply away;
        away.status = 301;
        away.location = to;
        server.set("/away", away);
        fetcher->result.reset();
        HttpResult r = fetch(server.url("/away"));
        EXPECT_TRUE(r.networkError);
        EXPECT_TRUE(r.body.empty());
        // The first letter is left out so that both "Protocol" and "protocol" match.
        EXPECT_NE(r.error.find("rotocol"), std::string::npos) << r.error;  // refused for its scheme
    }

    // A chain of six hops is one too many; five arrive.
    for (int i = 0; i < 6; ++i) {
        // Link i points to link i + 1 and link 5 to the target. From /chain1 the redirects are 1
        // to 2, 2 to 3, 3 to 4, 4 to 5 and 5 to the target, which makes five; /chain0 adds a
        // sixth.
        LoopbackServer::Reply link;
        link.status = 302;
        link.location = server.url(i == 5 ? "/target" : "/chain" + std::to_string(i + 1));
        server.set("/chain" + std::to_string(i), link);
    }
    fetcher->result.reset();
    EXPECT_FALSE(fetch(server.url("/chain1")).failed());  // five hops
    fetcher->result.reset();
    HttpResult tooMany = fetch(server.url("/chain0"));  // six hops
    EXPECT_TRUE(tooMany.networkError);
}

TEST_F(HttpClientTest, ARedirectFromHttpsNeverLeadsToPlainHttp) {
    ScratchFolder folder;
    // The folder is declared first so that it outlives the server whose certificate file is used
    // below.
    TlsLoopbackServer tls(folder.path());
    ASSERT_TRUE(tls.valid());
    client->setTrustedCertificates(tls.certificateFile());
    server.set("/target", "over plain http");
    // The braces give the status, the body and the redirect target.
    tls.set("/secure", {200, "over https", ""});
    tls.set("/down", {302, "", server.url("/target")});
    tls.set("/along", {302, "", tls.url("/secure")});

    EXPECT_EQ(fetch(tls.url("/secure")).body, "over https");  // the test's own certificate is trusted
    fetcher->result.reset();
    HttpResult down = fetch(tls.url("/down"));
    EXPECT_TRUE(down.networkError);
    EXPECT_TRUE(down.body.empty());
    // An empty body alone could mean that the reply was fetched and then dropped; the hit count
    // shows that the plain address was never contacted.
    EXPECT_EQ(server.hits("/target"), 0) << "the plain address was asked";
    fetcher->result.reset();
    EXPECT_EQ(fetch(tls.url("/along")).body, "over https");  // https to https is followed
    fetcher->result.reset();
    EXPECT_EQ(fetch(server.url("/target")).body, "over plain http");  // plain http still works
}

// The stand-in for the network used by tests and fuzzing: it answers in a later frame, under the
// same checks and limits as a real reply, and sends nothing.
TEST(HttpResponderTest, ARespondingClientAnswersLikeTheNetworkWithoutTouchingIt) {
    engine::Engine engine;
    std::vector<std::string> asked;
    auto answer = [&](std::string_view url, const engine::HttpMessage&) {
        asked.emplace_back(url);
        HttpResult r;
        // Only the status is filled in. The client itself has to turn 404 into httpError, as the
        // check on the missing page expects.
        r.status = url.ends_with("/missing") ? 404 : 200;
        // 300 KiB is above the 256 KiB document limit but below the 4 MiB picture limit, so its
        // failure also shows that default options do not grant the picture limit.
        r.body = url.ends_with("/huge") ? std::string(300 * 1024, 'x') : "body of " + std::string(url);
        return r;
    };
    engine.addModule(std::make_unique<engine::HttpClient>(answer));
    auto* fetcher = engine.world().createObject("Fetcher")->addComponent<Fetcher>();
    // The counter is static and may already have been raised by other tests in this process, so
    // only its change is meaningful.
    const std::uint64_t sentBefore = engine::HttpClient::requestsSent();
    auto fetch = [&](const std::string& url) {
        fetcher->result.reset();
        fetcher->startAction(fetcher->fetch(url, {}));
        // Starting the action already runs it up to its co_await, so an answer given on the spot
        // would be visible here.
        EXPECT_FALSE(fetcher->result) << "answered within the frame that asked";
        engine.runFrames(2);
        EXPECT_TRUE(fetcher->result);
        return fetcher->result.value_or(HttpResult{});
    };
    EXPECT_EQ(fetch("http://remote.test/list").body, "body of http://remote.test/list");
    HttpResult missing = fetch("http://remote.test/missing");
    EXPECT_TRUE(missing.httpError);
    EXPECT_EQ(missing.status, 404);
    HttpResult huge = fetch("http://remote.test/huge");
    EXPECT_TRUE(huge.networkError);
    EXPECT_TRUE(huge.body.empty());
    EXPECT_TRUE(fetch("http://remote.test/a b").networkError);  // refused before it is asked
    // Four addresses were fetched but the one with a space never reached the responder.
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(engine::HttpClient::requestsSent(), sentBefore);
}

TEST_F(HttpClientTest, BodiesBeyondTheLimitOfTheirKindAreCutOffAsFailures) {
    struct Case {
        HttpBodyKind kind;
        std::size_t size;
        bool chunked;
        bool fails;
    };
    const std::size_t lookup = engine::httpBodyLimit(HttpBodyKind::Lookup);
    const std::size_t document = engine::httpBodyLimit(HttpBodyKind::Document);
    EXPECT_EQ(lookup, 16u * 1024);
    EXPECT_EQ(document, 256u * 1024);
    EXPECT_EQ(engine::httpBodyLimit(HttpBodyKind::Picture), 4u * 1024 * 1024);
    // For lookups, 16384 bytes pass and 16385 fail, with or without a stated length. The same
    // 16385 bytes pass as a document, so the limit follows the kind asked for and not the reply.
    for (Case c : {Case{HttpBodyKind::Lookup, lookup, false, false},
                   Case{HttpBodyKind::Lookup, lookup + 1, false, true},
                   Case{HttpBodyKind::Lookup, lookup + 1, true, true},  // no length given: cut while reading
                   Case{HttpBodyKind::Document, lookup + 1, true, false},
                   Case{HttpBodyKind::Document, document + 1, false, true},
                   Case{HttpBodyKind::Document, document + 5000, true, true}}) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.kind) << " " << c.size << " chunked " << c.chunked);
        LoopbackServer::Reply big;
        big.body = std::string(c.size, 'x');
        big.chunked = c.chunked;
        server.set("/big", big);
        fetcher->result.reset();
        HttpResult r = fetch(server.url("/big"), {.timeoutSeconds = 5, .kind = c.kind});
        EXPECT_EQ(r.failed(), c.fails);
        if (c.fails) {
            EXPECT_TRUE(r.networkError);
            // The part read before the cut is not handed over, so a caller cannot mistake a
            // truncated body for a whole one.
            EXPECT_TRUE(r.body.empty());
            EXPECT_NE(r.error.find("larger than"), std::string::npos) << r.error;
        } else {
            EXPECT_EQ(r.body.size(), c.size);
        }
    }
}

TEST_F(HttpClientTest, TimeOutEndsTheRequestInAboutTheTimeOutAndTheVirtualClockKeepsUp) {
    LoopbackServer::Reply slow;
    slow.body = "late";
    slow.delaySeconds = 10.0;
    server.set("/slow", slow);
    double wallStart = wallNow();
    double virtualStart = engine.time().realTime();
    HttpResult r = fetch(server.url("/slow"), {.timeoutSeconds = 1});
    double wall = wallNow() - wallStart;
    double virtualElapsed = engine.time().realTime() - virtualStart;
    EXPECT_TRUE(r.networkError);
    EXPECT_FALSE(r.error.empty());
    // The slack of 0.1 s below the one-second time-out allows for the granularity of timers and
    // frames.
    EXPECT_GE(wall, 0.9);
    EXPECT_LT(wall, 8.0);  // well before the server would answer, even on a busy machine
    // The virtual clock ran no faster than the wall clock while the request was out.
    EXPECT_LE(virtualElapsed, wall + engine.options().fixedFrameSeconds);
    // The other side of the pacing: the virtual clock must not lag behind either, or game time
    // would stall during a request.
    EXPECT_GE(virtualElapsed, 0.9);
}

TEST_F(HttpClientTest, EndingTheActionCancelsTheRequestAndFramesDoNotWaitForIt) {
    LoopbackServer::Reply slow;
    slow.body = "late";
    slow.delaySeconds = 5.0;
    server.set("/slow", slow);
    bool frameAlive = false;
    // Must be set before start(), because the action copies the pointer into its guard as soon as
    // it begins.
    fetcher->frameAlive = &frameAlive;
    // Neither the reply after 5 s nor the time-out after 10 s falls within the few frames run
    // here, so only the cancellation can end the request.
    start(server.url("/slow"), {.timeoutSeconds = 10});
    ASSERT_TRUE(frameAlive);
    EXPECT_EQ(client->inFlight(), 1u);

    double before = wallNow();
    for (int i = 0; i < 5; ++i)
        engine.runFrame();
    EXPECT_LT(wallNow() - before, 2.0);  // five frames, not the server's five seconds
    EXPECT_EQ(client->inFlight(), 1u);

    // The fetcher goes away with its object, so from here on the test reads only the local flag
    // and the client.
    engine.world().destroy(&fetcher->object());
    engine.runFrame();
    EXPECT_FALSE(frameAlive);
    EXPECT_EQ(client->inFlight(), 0u);
}

TEST_F(HttpClientTest, HidingTheObjectAlsoCancelsAndNoClientFailsTheRequest) {
    LoopbackServer::Reply slow;
    slow.delaySeconds = 5.0;
    server.set("/slow", slow);
    start(server.url("/slow"), {.timeoutSeconds = 10});
    engine.runFrame();
    EXPECT_EQ(client->inFlight(), 1u);
    // Unlike destruction this keeps the Fetcher, so the test can also check that the cancelled
    // action stored no result.
    fetcher->object().setActive(false);
    engine.runFrame();
    EXPECT_EQ(client->inFlight(), 0u);
    EXPECT_FALSE(fetcher->result);
}

// A request started on the client directly (as the score service does), answered within the wall limit.
HttpResult sendAndWait(engine::Engine& engine, engine::HttpClient& client, const std::string& url,
                       const engine::HttpMessage& message) {
    // The id is the only link to the request: no action awaits it, so the caller has to poll
    // finished() and collect the reply with take().
    const engine::HttpRequestId id =
        client.start(url, {.timeoutSeconds = 5, .kind = HttpBodyKind::Lookup}, message);
    const double end = wallNow() + 10.0;
    while (!client.finished(id) && wallNow() < end)
        engine.runFrame();
    return client.take(id);
}

TEST_F(HttpClientTest, PostAndPutSendTheirJsonBodyAndHeaders) {
    server.set("/v1/players", "{\"id\": \"a\"}", 201);
    engine::HttpMessage post;
    post.method = engine::HttpMethod::Post;
    post.body = "{}";
    HttpResult created = sendAndWait(engine, *client, server.url("/v1/players"), post);
    EXPECT_FALSE(created.failed()) << created.error;
    EXPECT_EQ(created.status, 201);
    auto seen = server.lastRequest("/v1/players");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->method, "POST");
    EXPECT_EQ(seen->body, "{}");
    // The test adds no such header; the client supplies it for a request with a body.
    EXPECT_EQ(seen->get_header_value("Content-Type"), "application/json");

    server.set("/v1/boards/stars/scores", "{}");
    engine::HttpMessage put;
    put.method = engine::HttpMethod::Put;
    put.body = "{\"value\": 37}";
    put.headers.push_back({"Authorization", "Bearer secret-token-value"});
    EXPECT_FALSE(sendAndWait(engine, *client, server.url("/v1/boards/stars/scores"), put).failed());
    seen = server.lastRequest("/v1/boards/stars/scores");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->method, "PUT");
    EXPECT_EQ(seen->body, "{\"value\": 37}");
    EXPECT_EQ(seen->get_header_value("Authorization"), "Bearer secret-token-value");
}

TEST_F(HttpClientTest, BadHeadersAndBodiesAreRefusedWithoutARequestAndNeverShown) {
    engine::HttpMessage split;
    // The line break would end this header and start a second one of the value's choosing.
    split.headers.push_back({"Authorization", "Bearer secret\r\nX-Injected: 1"});
    engine::HttpMessage badName;
    // A space is not allowed in an HTTP header name.
    badName.headers.push_back({"X Bad", "v"});
    engine::HttpMessage getWithBody;
    // The method stays at its default, for which a body is refused.
    getWithBody.body = "{}";
    engine::HttpMessage huge;
    huge.method = engine::HttpMethod::Post;
    // One byte over the limit for request bodies.
    huge.body.assign(engine::kHttpRequestBodyLimit + 1, 'x');
    for (const engine::HttpMessage* m : {&split, &badName, &getWithBody, &huge}) {
        HttpResult r = sendAndWait(engine, *client, server.url("/x"), *m);
        EXPECT_TRUE(r.networkError);
        // The error text may end up in a log, so it must not quote the header value it rejects.
        EXPECT_EQ(r.error.find("secret"), std::string::npos) << r.error;
    }
    EXPECT_EQ(server.totalHits(), 0);
}

TEST_F(HttpClientTest, RequestsWithABodyOrHeadersAreNotRedirected) {
    server.set("/target", "arrived");
    LoopbackServer::Reply hop;
    // A 307 asks for the same method and body to be sent again, so following it would pass the
    // body on to the new address.
    hop.status = 307;
    hop.location = server.url("/target");
    server.set("/hop", hop);
    engine::HttpMessage put;
    put.method = engine::HttpMethod::Put;
    put.body = "{}";
    engine::HttpMessage withToken;
    // No body and the default method: a header alone is enough to stop the redirect, which keeps
    // the token from travelling to another address.
    withToken.headers.push_back({"Authorization", "Bearer secret"});
    for (const engine::HttpMessage* m : {&put, &withToken}) {
        HttpResult r = sendAndWait(engine, *client, server.url("/hop"), *m);
        EXPECT_EQ(r.status, 307);  // the redirect itself is the answer
    }
    EXPECT_EQ(server.hits("/target"), 0);
}

TEST(HttpClientWithoutModuleTest, RequestFailsInTheNextFrame) {
    engine::Engine engine;
    Fetcher* fetcher = engine.world().createObject("Fetcher")->addComponent<Fetcher>();
    fetcher->startAction(fetcher->fetch("http://127.0.0.1:1/x", {}));
    // Even this immediate failure is held back until the next frame, so awaiting code sees the
    // same order with and without a client.
    EXPECT_FALSE(fetcher->result);
    engine.runFrame();
    ASSERT_TRUE(fetcher->result);
    EXPECT_TRUE(fetcher->result->networkError);
    EXPECT_FALSE(fetcher->result->error.empty());
}

TEST(HttpClientPacingTest, VirtualClockRunsFreelyWhenNothingIsInFlight) {
    engine::Engine engine;
    auto& client = static_cast<engine::HttpClient&>(engine.addModule(std::make_unique<engine::HttpClient>()));
    EXPECT_FALSE(client.needsWallClockPacing());
    double before = wallNow();
    engine.runFor(10.0);  // ten virtual seconds
    // Tied to the wall clock, ten virtual seconds would take ten real ones; finishing in under
    // five shows that no pacing was applied.
    EXPECT_LT(wallNow() - before, 5.0);
}

}  // namespace
