// The leaderboards over a score server on the loopback: a real limbfall-scores server (SQLite in a
// scratch folder) for the whole road from the first start to the screen, and a scripted server for
// one that is down, slow, answers garbage or has forgotten the player.
#include "engine/data/JsonRecord.h"
#include "social/LeaderboardFixture.h"
#include "support/LoopbackServer.h"
#include "support/ScoresProcess.h"

#include <httplib.h>

#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

// limbfall-scores as a second process on a free loopback port, with its board read over its API.
class LocalScoreServer {
public:
    explicit LocalScoreServer(const std::string& file)
        : process_({"--port", "0", "--store", "sqlite:" + file, "--rate-address", "0", "--rate-signup", "0",
                    "--threads", "4",
                    // The game's web client keeps its connections open: let the server stop at once.
                    "--keep-alive", "0"}) {
        port_ = process_.readPort();
        EXPECT_GT(port_, 0) << "limbfall-scores did not start";
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    /// The best `limit` lines of a board, as the server gives them.
    std::vector<BoardEntry> top(const std::string& board, int limit = 10) {
        httplib::Client client("127.0.0.1", port_);
        auto res = client.Get(("/v1/boards/" + board + "/top?limit=" + std::to_string(limit)).c_str());
        std::vector<BoardEntry> lines;
        std::string error;
        if (res && res->status == 200)
            engine::JsonRecord()
                .list("entries", lines, 100,
                      [](engine::JsonRecord& r, BoardEntry& e) {
                          r.field("rank", e.rank)
                              .field("id", e.id)
                              .field("name", e.name)
                              .field("value", e.value);
                      })
                .read(res->body, error);
        return lines;
    }

    /// Another player with `value` on `board`, signed up and reported through the API.
    void addPlayer(const std::string& board, long value) {
        httplib::Client client("127.0.0.1", port_);
        auto created = client.Post("/v1/players", "", "application/json");
        ASSERT_TRUE(created);
        std::string token, error;
        engine::JsonRecord().field("token", token).read(created->body, error);
        auto reported =
            client.Put(("/v1/boards/" + board + "/scores").c_str(), {{"Authorization", "Bearer " + token}},
                       "{\"value\": " + std::to_string(value) + "}", "application/json");
        ASSERT_TRUE(reported);
        ASSERT_EQ(reported->status, 200);
    }

private:
    ScoresProcess process_;
    int port_ = 0;
};

class OnlineLeaderboardTest : public LeaderboardFixture {
protected:
    std::string accountFile() const { return folder.file(std::string(ScoreAccount::kFile)); }
    std::string accountText() const {
        std::string text;
        engine::DataFolder::readFile(ScoreAccount::kFile, text);
        return text;
    }
};

TEST_F(OnlineLeaderboardTest, AFirstStartSignsUpOnceAndSubmitsZeroToBothBoards) {
    LocalScoreServer scores(folder.file("scores.db"));
    OnlineSocialService* service = useOnline(scores.url());
    openMenu();
    // LeaderboardGG asking at the same time joins the same sign-up.
    engine.world().createObject("GG")->addComponent<LeaderboardGG>()->LogIn();
    ASSERT_TRUE(
        runUntil([&] { return scores.top("stars", 10).size() == 1 && scores.top("kills", 10).size() == 1; }));
    engine.runFrames(10);
    const BoardEntry stars = scores.top("stars", 10)[0];
    EXPECT_EQ(stars.value, 0);
    EXPECT_EQ(stars.id, service->playerId());
    EXPECT_EQ(scores.top("kills", 10)[0].value, 0);
    EXPECT_EQ(scores.top("kills", 10).size(), 1u);  // one player, not two

    // The account is kept in the data folder, for the user only, and nowhere else.
    ASSERT_TRUE(fs::exists(accountFile()));
    EXPECT_EQ(fs::status(accountFile()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    std::string token;
    std::string error;
    ASSERT_TRUE(engine::JsonRecord().field("token", token).read(accountText(), error)) << error;
    ASSERT_EQ(token.size(), 64u);
    for (const auto& [key, value] : prefs().entries())
        EXPECT_EQ(value.find(token), std::string::npos) << key;
    for (const engine::LogLine& line : log.lines())
        EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
}

TEST_F(OnlineLeaderboardTest, ALaterRunSignsInFromTheSavedAccountWithoutSigningUpAgain) {
    LocalScoreServer scores(folder.file("scores.db"));
    OnlineSocialService* first = useOnline(scores.url());
    std::optional<bool> ok;
    first->signIn([&](bool answer) { ok = answer; });
    ASSERT_TRUE(runUntil([&] { return ok.has_value(); }));
    ASSERT_TRUE(*ok);
    ASSERT_TRUE(first->isSignedIn());

    // A later run: a new service over the same data folder.
    auto* later = static_cast<OnlineSocialService*>(
        &engine.addModule(std::make_unique<OnlineSocialService>(scores.url() + "/")));
    ok.reset();
    later->signIn([&](bool answer) { ok = answer; });
    engine.runFrames(2);
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(*ok);
    EXPECT_EQ(later->playerId(), first->playerId());
    std::optional<bool> reported;
    later->reportScore("kills", 3, [&](bool answer) { reported = answer; });
    ASSERT_TRUE(runUntil([&] { return reported.has_value(); }));
    EXPECT_TRUE(*reported);
    ASSERT_EQ(scores.top("kills", 10).size(), 1u);
    EXPECT_EQ(scores.top("kills", 10)[0].id, first->playerId());

    // An account saved for another server is not used there: that one is signed up with.
    LoopbackServer other;
    auto* elsewhere = static_cast<OnlineSocialService*>(
        &engine.addModule(std::make_unique<OnlineSocialService>(other.url(""))));
    elsewhere->signIn([](bool) {});
    ASSERT_TRUE(runUntil([&] { return other.hits("/v1/players") > 0; }));
    EXPECT_EQ(other.hits("/v1/players"), 1);
}

TEST_F(OnlineLeaderboardTest, TheScreenShowsTheBestTenWithNamesAndValuesAndThePlayersOwnRank) {
    LocalScoreServer scores(folder.file("scores.db"));
    for (int i = 0; i < 12; ++i)
        scores.addPlayer("stars", 100 + 10 * i);  // 100 ... 210
    scores.addPlayer("kills", 500);
    useOnline(scores.url());
    openMenu();
    ASSERT_TRUE(runUntil([&] { return scores.top("stars", 20).size() == 13; }));
    engine.runFrames(5);

    prefs().setInt("TOTALSTAR", 155);  // just reported by opening the screen: rank 7
    prefs().setInt("BESTKILL", 900);   // best of the kill board
    LeaderboardController::Instance()->showLeaderBoardsUI();
    engine.runFrames(1);
    EXPECT_TRUE(screenLoading());
    ASSERT_TRUE(runUntil([&] { return screenSettled(); }));
    EXPECT_EQ(status(), "");
    EXPECT_FALSE(retryShown());

    const std::vector<BoardEntry> best = scores.top("stars", 10);
    std::vector<std::string> expected;
    for (const BoardEntry& e : best)
        expected.push_back(std::to_string(e.rank) + ". " + e.name + " " + std::to_string(e.value));
    EXPECT_EQ(shownLines(0), expected);
    EXPECT_EQ(shownLines(0).size(), 10u);
    EXPECT_EQ(shownLines(0)[0].substr(0, 3), "1. ");
    EXPECT_EQ(best[6].value, 155);
    EXPECT_EQ(ownLine(0), "You (" + best[6].name + "): #7 with 155");
    EXPECT_EQ(ownLine(1).substr(ownLine(1).size() - 11), "#1 with 900");
    ASSERT_EQ(shownLines(1).size(), 2u);
    EXPECT_EQ(shownLines(1)[1].substr(0, 3), "2. ");
}

TEST_F(OnlineLeaderboardTest, AServerThatIsDownIsNeitherSignedInToNorShownAsABoard) {
    OnlineSocialService* service = useOnline(LoopbackServer::unreachableUrl(""));
    openMenu();
    ASSERT_TRUE(runUntil([&] {
        return std::any_of(log.lines().begin(), log.lines().end(), [](const engine::LogLine& l) {
            return l.text.rfind("The score server cannot be reached", 0) == 0;
        });
    }));
    engine.runFrames(5);
    EXPECT_FALSE(service->isSignedIn());  // no connection: no sign-in was tried
    EXPECT_FALSE(fs::exists(accountFile()));

    LeaderboardController::Instance()->showLeaderBoardsUI();
    ASSERT_TRUE(runUntil([&] { return screenSettled(); }));
    EXPECT_EQ(status(), LeaderboardScreen::messageFor(BoardState::Unreachable));
    EXPECT_TRUE(retryShown());
    EXPECT_TRUE(shownLines(0).empty());
    EXPECT_EQ(ownLine(0), "");
}

TEST_F(OnlineLeaderboardTest, ASlowServerTimesOutAndTheScreenSaysSo) {
    LoopbackServer slow;
    LoopbackServer::Reply late;
    late.body = "{\"status\": \"ok\"}";
    late.delaySeconds = 4.0;
    slow.set("/healthz", late);
    slow.set("/v1/boards/stars/top", late);
    slow.set("/v1/boards/kills/top", late);
    OnlineSocialService* service =
        useOnline(slow.url(""), {.probeTimeoutSeconds = 1, .requestTimeoutSeconds = 1});
    std::optional<bool> reachable;
    const double begin = wallNow();
    service->checkReachable([&](bool ok) { reachable = ok; });
    ASSERT_TRUE(runUntil([&] { return reachable.has_value(); }));
    EXPECT_FALSE(*reachable);
    EXPECT_LT(wallNow() - begin, 3.0);

    service->showLeaderboard();
    ASSERT_TRUE(runUntil([&] { return screenSettled(); }));
    EXPECT_EQ(status(), LeaderboardScreen::messageFor(BoardState::Unreachable));
    EXPECT_TRUE(retryShown());
}

TEST_F(OnlineLeaderboardTest, GarbageFromTheServerSignsNobodyInAndShowsNoBoard) {
    LoopbackServer odd;
    OnlineSocialService* service = useOnline(odd.url(""));
    for (const char* reply :
         {"<html>hello</html>", "{\"id\": 5, \"name\": \"x\", \"token\": \"0123456789abcdef0\"}",
          "{\"id\": \"a b\", \"name\": \"x\", \"token\": \"0123456789abcdef0\"}",
          "{\"id\": \"abc\", \"name\": \"x\", \"token\": \"short\"}",
          "{\"id\": \"abc\", \"name\": \"\", \"token\": \"0123456789abcdef0\"}", "[]"}) {
        SCOPED_TRACE(reply);
        odd.set("/v1/players", reply, 201);
        std::optional<bool> ok;
        service->signIn([&](bool answer) { ok = answer; });
        ASSERT_TRUE(runUntil([&] { return ok.has_value(); }));
        EXPECT_FALSE(*ok);
        EXPECT_FALSE(service->isSignedIn());
        EXPECT_FALSE(fs::exists(accountFile()));
    }
    for (const char* reply :
         {"not json", "{\"entries\": {}}",
          "{\"entries\": [{\"rank\": 0, \"id\": \"a\", \"name\": \"n\", \"value\": 1}]}",
          "{\"entries\": [{\"rank\": 1, \"id\": \"a/b\", \"name\": \"n\", \"value\": 1}]}",
          "{\"entries\": [{\"rank\": 1, \"id\": \"a\", \"name\": \"n\", \"value\": -1}]}",
          "{\"entries\": [{\"rank\": 1, \"id\": \"a\", \"value\": 1}]}"}) {
        SCOPED_TRACE(reply);
        odd.set("/v1/boards/stars/top", reply);
        odd.set("/v1/boards/kills/top", "{\"entries\": []}");
        if (!screen())
            service->showLeaderboard();
        else
            screen()->reload();
        ASSERT_TRUE(runUntil([&] { return screenSettled(); }));
        EXPECT_EQ(status(), LeaderboardScreen::messageFor(BoardState::Unreadable));
        EXPECT_TRUE(shownLines(0).empty());
        EXPECT_TRUE(retryShown());
    }
}

TEST_F(OnlineLeaderboardTest, APlayerTheServerHasForgottenSignsUpAgainAtTheNextSignIn) {
    LoopbackServer forgetful;
    forgetful.set("/v1/players",
                  "{\"id\": \"abc\", \"name\": \"Brave Otter 12\", \"token\": \"0123456789abcdef0123\"}",
                  201);
    forgetful.set("/v1/boards/stars/scores", "{\"error\": \"unknown_token\"}", 401);
    OnlineSocialService* service = useOnline(forgetful.url(""));
    std::optional<bool> signedIn, reported;
    service->signIn([&](bool ok) { signedIn = ok; });
    ASSERT_TRUE(runUntil([&] { return signedIn.has_value(); }));
    ASSERT_TRUE(*signedIn);
    ASSERT_TRUE(fs::exists(accountFile()));
    service->reportScore("stars", 4, [&](bool ok) { reported = ok; });
    ASSERT_TRUE(runUntil([&] { return reported.has_value(); }));
    EXPECT_FALSE(*reported);
    auto put = forgetful.lastRequest("/v1/boards/stars/scores");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->get_header_value("Authorization"), "Bearer 0123456789abcdef0123");
    EXPECT_EQ(put->body, "{\"value\": 4}");
    EXPECT_FALSE(service->isSignedIn());
    EXPECT_FALSE(fs::exists(accountFile()));

    signedIn.reset();
    service->signIn([&](bool ok) { signedIn = ok; });
    ASSERT_TRUE(runUntil([&] { return signedIn.has_value(); }));
    EXPECT_TRUE(*signedIn);
    EXPECT_EQ(forgetful.hits("/v1/players"), 2);
}

}  // namespace
