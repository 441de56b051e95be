// Missions and stars on the real story scenes: the check at the end of a match, what it stores,
// the stars that only rise, the replay bonus, the two mission lists, and the time mission measured
// against the time played.
#include "MatchFixture.h"

#include "engine/physics/RigidBody.h"  // before the combat header: its joint handles need the full type

#include "combat/EnemyMovement.h"
#include "combat/HealthScript.h"
#include "core/CoinManager.h"
#include "progression/BoosterManager.h"
#include "progression/MissionManager.h"

#include <string>

namespace {

const std::string kPanel = "GUI_/MissionPanel/Frame/Missions/";
const std::string kEnd = "GUI_/EndScreen/Frame/Normal/Missions/";

class MissionsTest : public MatchTest {
protected:
    MissionsTest() {
        // No booster tutorial pop-up in the way; three of each booster.
        for (const char* key : {"isTutorial1Finished", "isTutorial2Finished", "isTutorial3Finished"})
            prefs().setString(key, "true");
        for (const char* key : {"BOOSTER_HEALTH", "BOOSTER_STRENGH", "BOOSTER_KILL"})
            prefs().setInt(key, 3);
    }
    HealthScript* player() { return engine::world().findWithTag("Player")->getComponent<HealthScript>(); }
    // The player left with `percent` of its health.
    void leaveHealth(int percent) {
        HealthScript* p = player();
        p->dame = p->health - p->health * percent / 100;
    }
    void winNow() {
        for (HealthScript* enemy : livingEnemies())
            enemy->death();
        ASSERT_TRUE(runUntil([&] { return shown("GUI_/EndScreen"); }, 8.0));
    }
    void loseNow() {
        player()->changeHealth(player()->health);  // a real fall: nothing left
        ASSERT_TRUE(runUntil([&] { return shown("GUI_/EndScreen"); }, 8.0));
    }
    // "YYN": the ticks of a mission list (shown or not).
    std::string marks(const std::string& list) {
        std::string out;
        for (const char* line : {"MissionA", "MissionB", "MissionC"})
            out += find(list + line + "/Mark/Tick")->activeSelf() &&
                           !find(list + line + "/Mark/Cross")->activeSelf()
                       ? 'Y'
                       : 'N';
        return out;
    }
    int flag(const char* mission) { return prefs().getInt(std::string("PathOfNinja1") + mission); }
};

TEST_F(MissionsTest, TheFourChecksOfAMatchEnd) {
    struct Case {
        const char* name;
        int stateBefore;   // "PathOfNinja1": 4 open, 1..3 won with that many stars
        bool flagsBefore;  // B and C completed in an earlier win
        bool useBooster;
        int healthLeft;  // per cent (mission C: more than 30)
        bool win;
        int stateAfter;
        const char* flagsAfter;  // A, B, C stored
        const char* ended;       // the end screen's marks
        int coinsPaid;           // besides the kill and the win
    };
    for (const Case& c : {
             Case{"first win with all three", 4, false, false, 50, true, 3, "111", "YYY", 0},
             Case{"a later win keeps the earlier ones and pays the replay", 3, true, true, 10, true, 3, "111",
                  "YYY", 15},
             Case{"a loss of a new level stores nothing", 4, false, false, 50, false, 4, "000", "NYN", 0},
             Case{"a first win meeting only A writes 1 star over the 4", 4, false, true, 10, true, 1, "100",
                  "YNN", 0},
         }) {
        SCOPED_TRACE(c.name);
        prefs().setInt("PathOfNinja1", c.stateBefore);
        for (const char* m : {"MissionA", "MissionB", "MissionC"})
            prefs().setInt(std::string("PathOfNinja1") + m, c.flagsBefore && m[7] != 'A' ? 1 : 0);
        if (c.flagsBefore) prefs().setInt("PathOfNinja1MissionA", 1);
        openAndPlay("PathOfNinja_1");
        RAMMode::replay = c.stateBefore != 4;
        if (c.useBooster) BoosterManager::Instance->ActiveBooster(BoosterManager::kStrength);
        leaveHealth(c.healthLeft);
        CoinManager::coin = 0;
        if (c.win)
            winNow();
        else
            loseNow();
        EXPECT_EQ(prefs().getInt("PathOfNinja1"), c.stateAfter);
        EXPECT_EQ(std::to_string(flag("MissionA")) + std::to_string(flag("MissionB")) +
                      std::to_string(flag("MissionC")),
                  c.flagsAfter);
        EXPECT_EQ(marks(kEnd), c.ended);
        EXPECT_EQ(marks(kPanel), c.ended);  // both lists carry this match's check
        EXPECT_EQ(CoinManager::coin, (c.win ? 5 + 10 : 0) + c.coinsPaid);
        engine.runFrame();
        EXPECT_EQ(textOf("GUI_/HUD/CoinBox/TxtCoin"), std::to_string(CoinManager::coin));
    }
}

// The end screen's stars chime one after another after a win (real time: the game stands still
// behind the screen), as many as the level's stars; a loss chimes none.
TEST_F(MissionsTest, AfterAWinTheEndScreensStarsChimeOneAfterAnother) {
    auto starChimes = [] {
        return engine::Audio::current()->silentBackend()->playCount("sounds/fx/star.wav");
    };
    struct Case {
        bool useBooster;  // mission B lost
        bool win;
        int chimes;
    };
    for (const Case& c : {Case{false, true, 3}, Case{true, true, 2}, Case{false, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.chimes) + " chimes");
        prefs().setInt("PathOfNinja1", 4);
        for (const char* m : {"MissionA", "MissionB", "MissionC"})
            prefs().setInt(std::string("PathOfNinja1") + m, 0);
        openAndPlay("PathOfNinja_1");
        if (c.useBooster) BoosterManager::Instance->ActiveBooster(BoosterManager::kStrength);
        leaveHealth(50);
        const int before = starChimes();
        if (c.win)
            winNow();
        else
            loseNow();
        EXPECT_EQ(starChimes(), before) << "not before the end screen has stood a moment";
        runReal(MissionManager::kFirstStarDelay + 0.05);
        EXPECT_EQ(starChimes(), before + (c.chimes > 0 ? 1 : 0));
        runReal(MissionManager::kStarInterval * 3);
        EXPECT_EQ(starChimes(), before + c.chimes);
    }
}

TEST_F(MissionsTest, TheMissionPanelListsTheLevelsMissionsWithTheOnesDoneBefore) {
    prefs().setInt("NEVERSHOWAGAIN", 1);
    prefs().setInt("PathOfNinja1MissionB", 1);
    open("PathOfNinja_1", false);
    runReal(1.0);
    ASSERT_TRUE(shown("GUI_/MissionPanel"));
    EXPECT_EQ(textOf(kPanel + "MissionA/Text"), "Kill all enemies");
    EXPECT_EQ(textOf(kPanel + "MissionB/Text"), "Don't use any booster");
    EXPECT_EQ(textOf(kPanel + "MissionC/Text"), "> 30% health left");
    EXPECT_EQ(marks(kPanel), "NYN");
    EXPECT_EQ(textOf("GUI_/MissionPanel/Frame/Level"), "PATH OF NINJA - LEVEL 1");
    click("GUI_/MissionPanel/Frame/BtnStart");
    EXPECT_FALSE(shown("GUI_/MissionPanel"));
    EXPECT_TRUE(runUntil([] { return !BadLogic::pause; }, 6.0));
}

TEST_F(MissionsTest, MissionNumbersAreWrittenInTheirShortestForm) {
    struct Case {
        float number;
        const char* text;
    };
    for (const Case& c : {Case{30.0f, "30"}, Case{12.5f, "12.5"}, Case{0.1f, "0.1"}, Case{45.0f, "45"}})
        EXPECT_EQ(MissionManager::numberText(c.number), c.text) << c.number;

    openAndPlay("PathOfNinja_15");  // mission C: decided within 45 seconds
    EXPECT_EQ(textOf(kEnd + "MissionC/Text"), "Complete in 45 seconds");
    EXPECT_TRUE(MissionManager::Instance->missC_is_2);
}

TEST_F(MissionsTest, TheTimeMissionCountsTheSecondsPlayedAsTheTimerShowsThem) {
    struct Case {
        float playFor;    // seconds on the match timer before the win (game time: slow motion slows it)
        float extraTime;  // seconds bought on the way: the timer shows more, the match took as long
        bool met;         // "Complete in 45 seconds"
    };
    for (const Case& c : {Case{10.0f, 0.0f, true}, Case{44.5f, 0.0f, true}, Case{45.5f, 0.0f, false},
                          Case{10.0f, 40.0f, true}, Case{45.5f, 40.0f, false}}) {
        prefs().setInt("PathOfNinja15MissionC", 0);  // as if never met before
        openAndPlay("PathOfNinja_15");
        player()->health = 100000;  // nobody falls before the test says so
        for (HealthScript* enemy : livingEnemies()) {
            enemy->health = 100000;
            if (auto* steering = enemy->object().getComponent<EnemyMovement>()) steering->setEnabled(false);
        }
        GUIScreenSpace* display = GUIScreenSpace::Instance.get();
        display->timer += c.extraTime;
        ASSERT_TRUE(runUntil([&] { return display->timePlayed >= c.playFor; }, 300.0))
            << display->timePlayed << " played, pause " << BadLogic::pause << " lose " << BadLogic::lose;
        winNow();
        EXPECT_EQ(MissionManager::Instance->c, c.met) << c.playFor << " s, " << c.extraTime << " s bought";
        EXPECT_NEAR(80.0f + c.extraTime - display->timer, display->timePlayed, 0.05f);
    }
}

}  // namespace
