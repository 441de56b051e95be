// The leaderboards without a score server: the local service keeps the player's bests in the
// preference store, the controller signs in and submits at start and again when the screen opens,
// LeaderboardGG logs its answers, and the screen says that online boards are off. Nothing here has
// a web client at all, so no request can leave the machine.
#include "engine/input/Input.h"
#include "social/LeaderboardFixture.h"

namespace {

using engine::LogLevel;

class LocalLeaderboardTest : public LeaderboardFixture {
protected:
    LocalSocialService* service = useLocal();
    int best(const char* board) { return prefs().getInt(LocalSocialService::bestKey(board), -1); }
};

TEST_F(LocalLeaderboardTest, AFirstStartSubmitsZeroToBothBoards) {
    LeaderboardController* controller = openMenu();
    EXPECT_EQ(LeaderboardController::Instance(), controller);
    ASSERT_TRUE(runUntil([&] { return best("stars") == 0 && best("kills") == 0; }, 2.0));
    EXPECT_TRUE(service->isSignedIn());
    EXPECT_EQ(engine.findModule<engine::HttpClient>(), nullptr);
}

TEST_F(LocalLeaderboardTest, OpeningTheScreenSubmitsTheCurrentValuesAgainAndShowsTheBests) {
    openMenu();
    engine.runFrames(5);
    prefs().setInt("TOTALSTAR", 12);
    prefs().setInt("BESTKILL", 7);
    LeaderboardController::Instance()->showLeaderBoardsUI();
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(screenLoading()) << status();
    engine.runFrames(3);
    EXPECT_EQ(best("stars"), 12);
    EXPECT_EQ(best("kills"), 7);
    EXPECT_EQ(status(), LeaderboardScreen::messageFor(BoardState::Offline));
    EXPECT_EQ(textAt(column(0), "Title"), "STARS");
    EXPECT_EQ(textAt(column(0), "Best"), "12");
    EXPECT_EQ(textAt(column(1), "Best"), "7");
    EXPECT_EQ(ownLine(0), "Your best");
    EXPECT_TRUE(shownLines(0).empty());
    EXPECT_FALSE(retryShown());

    // Opening it again, with nothing changed, submits again and keeps one screen.
    LeaderboardController::Instance()->showLeaderBoardsUI();
    engine.runFrames(3);
    std::vector<LeaderboardScreen*> screens;
    engine.world().findObjectsOfType(screens);
    EXPECT_EQ(screens.size(), 1u);
    EXPECT_EQ(best("stars"), 12);

    screen()->close();
    engine.runFrames(1);
    EXPECT_EQ(screen(), nullptr);
}

TEST_F(LocalLeaderboardTest, EscapeOrAPadsBButtonClosesTheScreen) {
    auto& input = static_cast<engine::Input&>(engine.addModule(std::make_unique<engine::Input>(false)));
    openMenu();
    LeaderboardController::Instance()->showLeaderBoardsUI();
    engine.runFrames(2);
    ASSERT_NE(screen(), nullptr);
    engine::InputEvent escape;
    escape.type = engine::InputEvent::Type::KeyDown;
    escape.code = engine::key::Escape;
    input.handleEvent(escape);
    engine.runFrames(2);
    EXPECT_EQ(screen(), nullptr);

    // A pad's B button too; losing the window focus (a pause request) does not close it.
    escape.type = engine::InputEvent::Type::KeyUp;
    input.handleEvent(escape);
    LeaderboardController::Instance()->showLeaderBoardsUI();
    engine.runFrames(2);
    input.requestPause();
    engine.runFrames(2);
    ASSERT_NE(screen(), nullptr);
    input.handleEvent({engine::InputEvent::Type::PadAdded, 0, 1});
    input.handleEvent({engine::InputEvent::Type::PadButtonDown, static_cast<int>(engine::PadButton::B), 1});
    engine.runFrames(2);
    EXPECT_EQ(screen(), nullptr);
}

TEST_F(LocalLeaderboardTest, TheLocalBoardsKeepTheBestOnly) {
    std::vector<bool> answers;
    auto keep = [&](bool ok) { answers.push_back(ok); };
    service->reportScore("stars", 5, keep);  // not signed in yet
    service->signIn([](bool) {});
    service->reportScore("stars", 10, keep);
    service->reportScore("limbfallstarsboard", 4, keep);  // the same board by its other name
    service->reportScore("coins", 4, keep);
    service->reportScore("kills", -1, keep);
    EXPECT_TRUE(answers.empty());  // answers come in a later frame, never inside the call
    engine.runFrames(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(best("stars"), 10);
    EXPECT_EQ(best("kills"), -1);
}

TEST_F(LocalLeaderboardTest, LeaderboardGGSignsInSubmitsBothNumbersAndLogsEachAnswer) {
    prefs().setInt("TOTALSTAR", 3);
    auto* gg = engine.world().createObject("GG")->addComponent<LeaderboardGG>();
    gg->OnAddStar(9);  // not signed in: nothing at all
    engine.runFrames(2);
    EXPECT_EQ(best("stars"), -1);
    gg->LogIn();
    engine.runFrames(3);
    std::vector<engine::LogLine> expected = {{LogLevel::Info, "Log in LBBBBBBBBBBBBB"},
                                             {LogLevel::Info, "Login Sucess"},
                                             {LogLevel::Info, "Update Score Success"},
                                             {LogLevel::Info, "Update Score Success"}};
    EXPECT_EQ(log.lines(), expected);
    EXPECT_EQ(best("stars"), 3);
    EXPECT_EQ(best("kills"), 0);
    gg->OnShowLeaderBoard();
    gg->OnLogOut();
    engine.runFrames(2);
    EXPECT_TRUE(service->isSignedIn());
    EXPECT_EQ(screen(), nullptr);
}

TEST(SocialServiceChoiceTest, OnlyAUsableScoreServerAddressGivesTheOnlineService) {
    engine::LogCapture log;
    struct Case {
        const char* url;
        bool online;
    };
    for (Case c : {Case{"", false}, Case{"ftp://scores.example", false},
                   Case{"http://user:secret@scores.example", false},
                   Case{"https://scores.example/?x=1", false}, Case{"http:///v1", false},
                   Case{"http://127.0.0.1:8080/", true}, Case{"https://scores.example/limbfall", true}}) {
        SCOPED_TRACE(c.url);
        auto service = makeSocialService(c.url);
        EXPECT_EQ(service->isOnline(), c.online);
        if (c.online) {
            EXPECT_NE(static_cast<OnlineSocialService*>(service.get())->baseUrl().back(), '/');
        }
    }
    for (const engine::LogLine& line : log.lines())
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
}

TEST(SocialServiceChoiceTest, TheShippedSettingsSetNoScoreServer) {
    engine::Settings::clear();
    ASSERT_TRUE(engine::Settings::load(std::string(LIMBFALL_TEST_ASSET_DIR) + "/settings.json"));
    EXPECT_EQ(engine::Settings::get("scores-url", "unset"), "");
    EXPECT_FALSE(makeSocialService(engine::Settings::get("scores-url"))->isOnline());
    engine::Settings::clear();
}

}  // namespace
