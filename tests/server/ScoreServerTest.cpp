// The score server's API on a loopback port, for both backends: sign-up, best-only reports, ranks
// with ties, the lines around a player at the top and bottom of a board, every refusal with its
// status and JSON error, the rate limits, and a store that stops answering.
#include "server/Credentials.h"
#include "server/ScoreBoards.h"
#include "server/ScoreServerFixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using Json = nlohmann::json;

// Reduces any reply to one comparable string, so that a mismatch prints its cause in the failed
// EXPECT_EQ. A lost connection gives "no reply", and a body that is no JSON object with an "error"
// member comes back whole behind a prefix.
std::string errorOf(const httplib::Result& res) {
    if (!res) return "no reply";
    // The false turns off the parser's exceptions: text that is not JSON yields a discarded value,
    // for which is_object() is false, so it takes the "not a JSON error" branch.
    auto j = Json::parse(res->body, nullptr, false);
    return j.is_object() && j.contains("error") ? j["error"].get<std::string>()
                                                : "not a JSON error: " + res->body;
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no failure, so
// a caller that searches for the absence of something also has to search for something that must
// be there.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Adds nothing to the fixture and only gives the suite its name. GetParam() is the backend's name,
// and each TEST_P below runs once for every name listed at the end of the file.
class ScoreServerTest : public ScoreServerFixture {};

TEST_P(ScoreServerTest, SignUpGivesAnIdANameAndATokenThatIsKeptOnlyAsItsHash) {
    start();
    SignedUp a = signUp();
    SignedUp b = signUp();
    EXPECT_TRUE(Credentials::isPlayerId(a.id)) << a.id;
    EXPECT_TRUE(Credentials::isToken(a.token));
    EXPECT_FALSE(a.name.empty());
    EXPECT_NE(a.id, b.id);
    EXPECT_NE(a.token, b.token);

    // Looking the player up by a hash computed here shows that the server stored the token under
    // the same hash that Credentials::hashToken gives.
    auto found = store->playerByTokenHash(Credentials::hashToken(a.token));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, a.id);
    EXPECT_EQ(found->name, a.name);
    EXPECT_FALSE(store->playerByTokenHash(a.token));  // the token itself opens nothing
    if (GetParam() == "sqlite") {
        // SQLite in write-ahead mode can hold recent commits in the -wal file and not yet in the
        // main one, so both are searched as one text.
        const std::string stored =
            fileText(folder.file("scores.db")) + fileText(folder.file("scores.db-wal"));
        EXPECT_EQ(stored.find(a.token), std::string::npos) << "the token is stored in the clear";
        // Guards the line above: had the files been empty or unreadable, the token would be
        // missing from them as well. Finding the hash proves that the searched text holds the
        // sign-up.
        EXPECT_NE(stored.find(Credentials::hashToken(a.token)), std::string::npos);
    } else {
        // Joins the key names, the table of names and the value under this token's key, so that
        // the token would be noticed in any of the three. The hash is expected as part of a key
        // name.
        const std::string stored = redis.rawReply("KEYS *") + redis.rawReply("HGETALL limbfall:names") +
                                   redis.rawReply("GET limbfall:token:" + Credentials::hashToken(a.token));
        EXPECT_EQ(stored.find(a.token), std::string::npos) << "the token is stored in the clear";
        EXPECT_NE(stored.find(Credentials::hashToken(a.token)), std::string::npos) << stored;
        EXPECT_NE(stored.find(a.id), std::string::npos) << stored;
    }
}

// One player sends a series of values to one board, and each reply must carry the value that is
// kept, not the value that was sent.
TEST_P(ScoreServerTest, ABoardKeepsEachPlayersBestOnly) {
    start();
    SignedUp p = signUp();
    struct Step {
        std::int64_t sent;
        bool improved;
        std::int64_t kept;
    };
    // The order matters, because each step is judged against what the earlier ones left. After 37,
    // a 30 is lower and a second 37 is only equal, so neither improves; 40 does; the final 0 must
    // not reset the 40.
    for (Step step : {Step{37, true, 37}, Step{30, false, 37}, Step{37, false, 37}, Step{40, true, 40},
                      Step{0, false, 40}}) {
        SCOPED_TRACE(step.sent);
        auto res = report("stars", p, step.sent);
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
        Json j = Json::parse(res->body);
        EXPECT_EQ(j["improved"], step.improved);
        EXPECT_EQ(j["value"], step.kept);
        // The player is alone on the board, so the rank stays 1 whether or not the value improved.
        EXPECT_EQ(j["rank"], 1);
        EXPECT_EQ(j["id"], p.id);
        EXPECT_EQ(j["name"], p.name);
        EXPECT_EQ(j["board"], "stars");
    }
    // The other board is apart; a first report of 0 is a score like any other.
    auto kills = report("kills", p, 0);
    // An empty board has no earlier value to beat, so even 0 counts as an improvement. With a
    // stored default of 0 in place of "no entry" this would come out false.
    ASSERT_EQ(kills->status, 200);
    EXPECT_EQ(Json::parse(kills->body)["improved"], true);
    EXPECT_EQ(lines(client->Get("/v1/boards/stars/top")), std::vector<std::string>{"1:40:" + p.id});
    EXPECT_EQ(lines(client->Get("/v1/boards/kills/top")), std::vector<std::string>{"1:0:" + p.id});
}

// A rank is one more than the number of players with a higher value. Here 50 is rank 1, the three
// 40s share rank 2, 30 has four players above it and gets 5, and 10 gets 6.
TEST_P(ScoreServerTest, EqualValuesShareARankAndTheNextRankCountsEveryoneAbove) {
    start();
    std::vector<SignedUp> players;
    const std::vector<std::int64_t> values = {40, 50, 40, 30, 40, 10};
    // Players are added in the order of the values, so players[i] holds values[i]. The search for
    // the tied ids below relies on that pairing.
    for (std::int64_t v : values) {
        players.push_back(signUp());
        ASSERT_EQ(report("kills", players.back(), v)->status, 200);
    }
    std::vector<std::string> got = lines(client->Get("/v1/boards/kills/top?limit=10"));
    // Fatal on purpose: the tie check below indexes got[1] to got[3], which must exist.
    ASSERT_EQ(got.size(), 6u);
    std::vector<std::string> ranksAndValues;
    // Cuts at the last colon, which drops the id and leaves "rank:value". The ids differ from run
    // to run and are checked apart.
    for (const std::string& line : got)
        ranksAndValues.push_back(line.substr(0, line.rfind(':')));
    EXPECT_EQ(ranksAndValues, (std::vector<std::string>{"1:50", "2:40", "2:40", "2:40", "5:30", "6:10"}));
    // Ties stand in descending id order, the same for every backend.
    std::vector<std::string> tiedIds;
    for (std::size_t i = 0; i < players.size(); ++i)
        if (values[i] == 40) tiedIds.push_back(players[i].id);
    // Sorting through reverse iterators puts the largest id first, the order expected within a
    // tie.
    std::sort(tiedIds.rbegin(), tiedIds.rend());
    // got[0] is the line of the 50, so the three tied lines stand at indexes 1 to 3.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(got[1 + i], "2:40:" + tiedIds[i]);
    // A report answers with the shared rank too, and limit cuts the list.
    EXPECT_EQ(Json::parse(report("kills", players[2], 40)->body)["rank"], 2);
    EXPECT_EQ(lines(client->Get("/v1/boards/kills/top?limit=2")).size(), 2u);
}

TEST_P(ScoreServerTest, AroundAPlayerShowsTheLinesNearItAndStopsAtTheEndsOfTheBoard) {
    start();
    std::vector<SignedUp> players;  // values 70, 60, ..., 10: players[i] stands at rank i + 1
    for (int i = 0; i < 7; ++i) {
        players.push_back(signUp());
        // Gives 70 for i = 0 down to 10 for i = 6, with no ties, so that rank and index differ by
        // exactly one until the tied player joins at the end.
        ASSERT_EQ(report("stars", players.back(), 70 - 10 * i)->status, 200);
    }
    // Asks for the window around a player and keeps only the text before the first colon of each
    // line, the rank.
    auto ranksAround = [&](const SignedUp& p, int span) {
        std::vector<std::string> out;
        for (const std::string& line : lines(
                 client->Get(("/v1/boards/stars/around/" + p.id + "?span=" + std::to_string(span)).c_str())))
            out.push_back(line.substr(0, line.find(':')));
        return out;
    };
    // Nobody stands above the leader, and the window is not filled up from below: span 2 gives the
    // player and two lines under it, three in all, not five.
    EXPECT_EQ(ranksAround(players[0], 2), (std::vector<std::string>{"1", "2", "3"}));            // the top
    EXPECT_EQ(ranksAround(players[3], 2), (std::vector<std::string>{"2", "3", "4", "5", "6"}));  // the middle
    EXPECT_EQ(ranksAround(players[6], 2), (std::vector<std::string>{"5", "6", "7"}));            // the bottom
    EXPECT_EQ(ranksAround(players[6], 0), (std::vector<std::string>{"7"}));
    // 25 is the widest span accepted, as 26 is refused in the next test. It reaches past both ends
    // of the board and simply returns all seven lines.
    EXPECT_EQ(ranksAround(players[1], 25).size(), 7u);
    // players[4] is at rank 5 with four lines above and two below, so the default span covers the
    // whole board.
    EXPECT_EQ(lines(client->Get(("/v1/boards/stars/around/" + players[4].id).c_str())).size(), 7u);  // span 5

    // A window that starts inside a tie gives its first line the shared rank.
    SignedUp tied = signUp();
    // The board now reads 70, 60, 60, 50, 40 and so on, which moves players[2] with its 50 from
    // rank 3 to rank 4.
    ASSERT_EQ(report("stars", tied, 60)->status, 200);  // ties players[1] at rank 2
    std::vector<std::string> window =
        lines(client->Get(("/v1/boards/stars/around/" + players[2].id + "?span=1").c_str()));
    ASSERT_EQ(window.size(), 3u);
    // The window opens on the second of the two 60s. Counting lines would call it rank 3, but only
    // the 70 is higher, so it must say 2. The id is cut off because which of the two stands nearer
    // depends on their ids.
    EXPECT_EQ(window[0].substr(0, 5), "2:60:");
    EXPECT_EQ(window[1].substr(0, 5), "4:50:");
    EXPECT_EQ(window[2].substr(0, 5), "5:40:");
}

// Each case breaks one rule and expects its own status and error word. The board is read again
// afterwards to show that a refusal leaves no trace.
TEST_P(ScoreServerTest, RefusalsAreJsonErrorsWithTheirStatus) {
    start();
    SignedUp p = signUp();
    // Puts a known 3 on the stars board, against which the check after the loop compares.
    ASSERT_EQ(report("stars", p, 3)->status, 200);
    SignedUp stranger = signUp();  // on no board yet
    // Has the form of a token but was never given out, so it passes the form check and fails only
    // at the lookup: unknown_token, where a malformed one gives missing_token.
    const std::string unknownToken(64, 'a');
    // Valid JSON with an acceptable value; the 1100 padding characters alone carry it past 1024
    // bytes, so its size is the only ground for refusal.
    const std::string big = "{\"value\": 1, \"pad\": \"" + std::string(1100, 'x') + "\"}";

    struct Case {
        const char* what;
        // Holds the request as a function, so it is sent only when the loop reaches the case,
        // under that case's trace.
        std::function<httplib::Result()> send;
        int status;
        const char* error;
    };
    // The numbers sit just outside their ranges: limit 0 and 101, span 26, each maximum plus one.
    // 18446744073709551615 is 2^64 - 1, which would turn into -1 if forced into a signed 64-bit
    // integer; it must be refused as out of range. A fraction or a text is the wrong kind of value
    // and gives 400, not 422.
    const Case cases[] = {
        {"no token",
         [&] { return client->Put("/v1/boards/stars/scores", "{\"value\": 1}", "application/json"); }, 401,
         "missing_token"},
        {"malformed token", [&] { return report("stars", "not-a-token", "{\"value\": 1}"); }, 401,
         "missing_token"},
        {"unknown token", [&] { return report("stars", unknownToken, "{\"value\": 1}"); }, 401,
         "unknown_token"},
        {"body over 1 KiB", [&] { return report("stars", p.token, big); }, 413, "body_too_large"},
        {"sign-up body over 1 KiB", [&] { return client->Post("/v1/players", big, "application/json"); }, 413,
         "body_too_large"},
        {"stars above 3 a level", [&] { return report("stars", p, ScoreBoards::kMaxStars + 1); }, 422,
         "value_out_of_range"},
        {"negative stars", [&] { return report("stars", p, -1); }, 422, "value_out_of_range"},
        {"kills above the bound", [&] { return report("kills", p, ScoreBoards::kMaxKills + 1); }, 422,
         "value_out_of_range"},
        {"huge value", [&] { return report("kills", p.token, "{\"value\": 18446744073709551615}"); }, 422,
         "value_out_of_range"},
        {"fraction", [&] { return report("stars", p.token, "{\"value\": 1.5}"); }, 400, "bad_request"},
        {"text value", [&] { return report("stars", p.token, "{\"value\": \"3\"}"); }, 400, "bad_request"},
        {"no value", [&] { return report("stars", p.token, "{}"); }, 400, "bad_request"},
        {"not JSON", [&] { return report("stars", p.token, "value=3"); }, 400, "bad_request"},
        {"sign-up body not an object", [&] { return client->Post("/v1/players", "[1]", "application/json"); },
         400, "bad_request"},
        {"unknown board report", [&] { return report("coins", p, 3); }, 404, "unknown_board"},
        {"unknown board top", [&] { return client->Get("/v1/boards/coins/top"); }, 404, "unknown_board"},
        {"unknown board around", [&] { return client->Get(("/v1/boards/Stars/around/" + p.id).c_str()); },
         404, "unknown_board"},
        {"limit 0", [&] { return client->Get("/v1/boards/stars/top?limit=0"); }, 400, "bad_request"},
        {"limit 101", [&] { return client->Get("/v1/boards/stars/top?limit=101"); }, 400, "bad_request"},
        {"limit text", [&] { return client->Get("/v1/boards/stars/top?limit=ten"); }, 400, "bad_request"},
        {"span 26", [&] { return client->Get(("/v1/boards/stars/around/" + p.id + "?span=26").c_str()); },
         400, "bad_request"},
        {"malformed id", [&] { return client->Get("/v1/boards/stars/around/x'%20OR%201=1"); }, 400,
         "bad_request"},
        {"player not on the board",
         [&] { return client->Get(("/v1/boards/stars/around/" + stranger.id).c_str()); }, 404,
         "not_on_board"},
        {"unknown address", [&] { return client->Get("/v1/players/" + p.id); }, 404, "not_found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        httplib::Result res = c.send();
        // Ends the whole test when no reply came, because the lines below dereference the result.
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << res->body;
        EXPECT_EQ(errorOf(res), c.error);
        EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
    }
    // Nothing refused changed the board.
    EXPECT_EQ(lines(client->Get("/v1/boards/stars/top")), std::vector<std::string>{"1:3:" + p.id});
    EXPECT_EQ(lines(client->Get("/v1/boards/kills/top")), std::vector<std::string>{});
    // The highest values a board takes are taken.
    EXPECT_EQ(report("stars", p, ScoreBoards::kMaxStars)->status, 200);
    EXPECT_EQ(report("kills", p, ScoreBoards::kMaxKills)->status, 200);
    // Pins the bound at 540. A change to the constant has to be made here as well.
    EXPECT_EQ(ScoreBoards::kMaxStars, 3 * 12 * 15);
}

// Only two limits are tightened on top of relaxed(), and the test's own clock decides when a count
// starts afresh.
TEST_P(ScoreServerTest, RateLimitsHoldPerTokenPerAddressAndForSignUps) {
    ScoreServer::Limits limits = relaxed();
    limits.reportsPerTokenPerMinute = 3;
    limits.signUpsPerAddressPerHour = 2;
    start(limits);
    SignedUp a = signUp();
    SignedUp b = signUp();
    auto third = client->Post("/v1/players", "", "application/json");
    ASSERT_TRUE(third);
    EXPECT_EQ(third->status, 429);
    EXPECT_EQ(errorOf(third), "rate_limited");

    // Uses up the three reports allowed in this minute with the values 0, 1 and 2; the fourth is
    // refused although its 10 would have been a new best.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(report("stars", a, i)->status, 200);
    auto refused = report("stars", a, 10);
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(errorOf(refused), "rate_limited");
    // Counts run by whole clock minutes, not from the first request. With now at 130, 130 % 60 is
    // 10 and the header says 50; exactly on a minute it says 60.
    EXPECT_EQ(refused->get_header_value("Retry-After"), std::to_string(60 - now.load() % 60));
    EXPECT_EQ(report("stars", b, 5)->status, 200);  // another player's token has its own count
    // A full 60 seconds lands in the next minute wherever in the current one the clock stood.
    now += 60;                                      // the next minute
    EXPECT_EQ(report("stars", a, 10)->status, 200);
    EXPECT_EQ(lines(client->Get("/v1/boards/stars/top"))[0], "1:10:" + a.id);
}

TEST_P(ScoreServerTest, AnAddressIsLimitedButTheHealthCheckIsNot) {
    ScoreServer::Limits limits = relaxed();
    limits.requestsPerAddressPerMinute = 5;
    limits.trustedProxies = {"127.0.0.2"};  // not this client: its forwarded address is not believed
    start(limits);
    httplib::Headers forged{{"X-Forwarded-For", "203.0.113.9"}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(client->Get("/v1/boards/stars/top", forged)->status, 200);
    EXPECT_EQ(client->Get("/v1/boards/stars/top", forged)->status, 429);
    // Sent in the same minute in which the address has just been refused, so a 200 shows that the
    // health check does not depend on that count.
    EXPECT_EQ(client->Get("/healthz")->status, 200);
    now += 60;
    EXPECT_EQ(client->Get("/v1/boards/stars/top")->status, 200);
}

TEST_P(ScoreServerTest, BehindATrustedProxyEachForwardedClientHasItsOwnCount) {
    ScoreServer::Limits limits = relaxed();
    limits.requestsPerAddressPerMinute = 2;
    limits.trustedProxies = {"127.0.0.1"};
    start(limits);
    // Sends one request with the given forwarding chain and returns only its status. The test
    // client itself plays the trusted proxy.
    auto from = [&](const std::string& chain) {
        return client->Get("/v1/boards/kills/top", httplib::Headers{{"X-Forwarded-For", chain}})->status;
    };
    EXPECT_EQ(from("198.51.100.1"), 200);
    EXPECT_EQ(from("198.51.100.1"), 200);
    EXPECT_EQ(from("198.51.100.1"), 429);
    // The proxy's own entry is the last one; what a client wrote before it changes nothing.
    EXPECT_EQ(from("10.9.9.9, 198.51.100.1"), 429);
    // The last entry is a client not seen before, so the request passes, even though the entry in
    // front of it has used up its count.
    EXPECT_EQ(from("198.51.100.1, 198.51.100.2"), 200);
}

TEST_P(ScoreServerTest, TheHealthCheckAnswersAndAStoreThatStopsAnsweringGivesServiceUnavailable) {
    start();
    auto health = client->Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(Json::parse(health->body)["status"], "ok");
    if (GetParam() != "redis") return;  // an embedded file does not go away
    // Must come before the store stops, since a sign-up has to be written. With a valid token in
    // hand, the 503 below can be put down to the store.
    SignedUp p = signUp();
    redis.stop();
    EXPECT_EQ(client->Get("/healthz")->status, 503);
    auto res = report("stars", p, 3);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 503);
    EXPECT_EQ(errorOf(res), "store_unavailable");
    // Reading a board fails the same way as writing to it, not with an empty list and a 200.
    EXPECT_EQ(client->Get("/v1/boards/stars/top")->status, 503);
}

INSTANTIATE_TEST_SUITE_P(Backends, ScoreServerTest, ::testing::Values("sqlite", "redis"), backendName);

}  // namespace
