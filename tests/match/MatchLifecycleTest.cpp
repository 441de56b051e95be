// The match lifecycle around the roster and the display on the real scenes: the kill booster's two
// steps, simultaneous falls, the revive, the zoom reset on pausing, the timer in the endless mode, the
// two-player kill reward, the pause screen's booster markers, the health bar's booster pulse, and
// the match flags a new match starts without.
#include "MatchFixture.h"

#include "engine/physics/RigidBody.h"  // before the combat header: its joint handles need the full type

#include "combat/HealthScript.h"
#include "core/CoinManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Tween.h"
#include "match/EnemiesManager.h"
#include "match/HealthBarControll.h"
#include "match/PauseGameScript.h"
#include "match/TutorialPowers.h"

#include <map>
#include <string>
#include <vector>

namespace {

std::vector<HealthScript*> fighters(const char* tag) {
    std::vector<engine::SceneObject*> found;
    engine::world().findAllWithTag(tag, found);
    std::vector<HealthScript*> out;
    for (engine::SceneObject* o : found)
        if (auto* h = o->getComponent<HealthScript>()) out.push_back(h);
    return out;
}

TEST_F(MatchTest, EveryCountdownStepStaysUpForOneRealSecond) {
    open("PathOfNinja_1");
    std::map<std::string, double> upFor;  // real seconds each text was seen
    double last = engine.time().realTime();
    runUntil(
        [&] {
            const double now = engine.time().realTime();
            if (shown("GUI_/Countdown/Number")) upFor[textOf("GUI_/Countdown/Number")] += now - last;
            last = now;
            return !BadLogic::pause;
        },
        8.0);
    ASSERT_EQ(upFor.size(), 4u);
    for (const char* step : {"3", "2", "1", "GO!"})
        EXPECT_NEAR(upFor[step], 1.0, 0.05) << step;
}

TEST_F(MatchTest, KillBoosterFellsTheSnapshotPaysEveryKillAndWins) {
    openAndPlay("PathOfNinja_15");
    CoinManager::coin = 0;
    fighters("Enemy")[0]->death();  // one falls first; two are still alive at the snapshot
    EnemiesManager* roster = EnemiesManager::Instance.get();
    roster->findeEnemies();
    engine.runFrame();
    roster->deleteAllEnemy();
    EXPECT_EQ(CoinManager::coin, 5 + 10 + 15);
    EXPECT_TRUE(BadLogic::win);
    for (HealthScript* h : fighters("Enemy"))
        EXPECT_TRUE(h->deathed);
    roster->deleteAllEnemy();  // the snapshot again: nobody dies twice, nothing more is paid
    EXPECT_EQ(CoinManager::coin, 30);
}

TEST_F(MatchTest, PlayerAndLastEnemyFallingTogetherTheFirstHandledDecides) {
    openAndPlay("PathOfNinja_1");
    fighters("Enemy")[0]->death();
    fighters("Player")[0]->death();
    EXPECT_TRUE(BadLogic::win);
    EXPECT_FALSE(BadLogic::lose);
    ASSERT_TRUE(runUntil([&] { return shown("GUI_/EndScreen"); }, 8.0));
    EXPECT_TRUE(shown("GUI_/EndScreen/Frame/TitleWin"));
    EXPECT_EQ(LifeControl::GetLife(), 5);
}

TEST_F(MatchTest, ReviveHidesTheEndScreenAndResumesAtTheNormalSpeed) {
    openAndPlay("PathOfNinja_1");
    fighters("Player")[0]->death();
    ASSERT_TRUE(runUntil([&] { return shown("GUI_/EndScreen"); }, 8.0));
    ASSERT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
    GUIManager::Instance->revivePlayer();
    EXPECT_FALSE(shown("GUI_/EndScreen"));
    EXPECT_FALSE(BadLogic::lose);
    EXPECT_FALSE(BadLogic::pause);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    runReal(7.0);  // the fallen fighter is rebuilt within 6.75 real seconds
    EXPECT_FALSE(fighters("Player")[0]->deathed);
    EXPECT_TRUE(shown("GUI_/GUIPlay"));
}

TEST_F(MatchTest, PausingResetsTheZoomToFourteen) {
    openAndPlay("PathOfNinja_1");
    engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(cam);
    cam->orthographicSize = 11.0f;
    click("GUI_/HUD/BtnPause");
    EXPECT_FLOAT_EQ(cam->orthographicSize, 14.0f);
    runReal(1.0);  // the camera stands still behind the pause
    EXPECT_FLOAT_EQ(cam->orthographicSize, 14.0f);
}

TEST_F(MatchTest, EndlessTimerNeverRunsWhileAStoryTimerCountsGameTime) {
    struct Case {
        const char* scene;
        float left;  // seconds on the timer after two real seconds of play at time scale 1
    };
    for (const Case& c : {Case{"EndlessMode", 80.0f}, Case{"PathOfNinja_1", 78.0f}}) {
        openAndPlay(c.scene);
        runReal(2.0);
        EXPECT_NEAR(GUIScreenSpace::Instance->timer, c.left, 0.05f) << c.scene;
    }
}

TEST_F(MatchTest, TwoPlayerSecondFighterFallingPaysTheKillReward) {
    openAndPlay("2 Player");
    CoinManager::coin = 0;
    fighters("Enemy")[0]->death();
    EXPECT_EQ(CoinManager::coin, 5);
    EXPECT_EQ(textOf("GUI_/HUD/CoinBox/TxtCoin"), "5");
    EXPECT_EQ(prefs().getInt("TotalCoins"), 5);
}

TEST_F(MatchTest, PauseScreenMarksBoostersNoneLeftOutsideTheEndlessModeOnly) {
    struct Case {
        const char* scene;
        bool endless;
    };
    for (const Case& c : {Case{"PathOfNinja_1", false}, Case{"EndlessMode", true}}) {
        openAndPlay(c.scene);
        click("GUI_/HUD/BtnPause");
        const std::string boosters = "GUI_/PauseScreen/PanelSilver_Frame/Boosters/";
        EXPECT_EQ(shown(boosters + "EndlessBlock"), c.endless) << c.scene;
        ASSERT_TRUE(PauseGameScript::Instance) << c.scene;
        PauseGameScript::Instance->setStateBlock(true, false, true);
        EXPECT_EQ(shown(boosters + "BlockHealth"), !c.endless) << c.scene;
        EXPECT_FALSE(shown(boosters + "BlockStrength")) << c.scene;
        EXPECT_EQ(shown(boosters + "BlockKill"), !c.endless) << c.scene;
    }
}

TEST_F(MatchTest, LowHealthPulsesTheHealthBoosterUnlessItWasUsed) {
    openAndPlay("PathOfNinja_1");
    auto* bar = find("GUI_/HUD/HealthBar")->getComponent<HealthBarControll>();
    engine::SceneObject* booster = engine.world().createObject("HealthBooster");
    bar->btnBooster = booster;
    bar->totalHealth = 8.0f;
    for (const bool used : {true, false}) {
        BadLogic::useHealth = used;
        prefs().setInt("TotalDame1", 6);
        prefs().setString("DameChanged1", "true");
        engine.runFrame();
        EXPECT_FLOAT_EQ(bar->fill(), 0.25f);
        EXPECT_EQ(engine::Tween::on(*booster).isTweening(), !used) << "used " << used;
    }
}

}  // namespace

TEST_F(MatchTest, AMatchOpensWithoutTheFlagsTheLastMatchOrSceneLeftBehind) {
    // A match given up with its extra-time pop-up and the booster tutorial open, after a win and
    // the health booster: none of it may reach the next match (the timer would stand still).
    BadLogic::isTimerPopup = true;
    BadLogic::win = true;
    BadLogic::useHealth = true;
    TutorialPowers::isTutorialActive = true;
    BadLogic::speedVelocity = 0.3f;  // the game speed lives for the run
    openAndPlay("PathOfNinja_1");
    EXPECT_FALSE(BadLogic::isTimerPopup);
    EXPECT_FALSE(BadLogic::win);
    EXPECT_FALSE(BadLogic::useHealth);
    EXPECT_FALSE(TutorialPowers::isTutorialActive);
    EXPECT_FLOAT_EQ(BadLogic::speedVelocity, 0.3f);
    runReal(2.0);
    EXPECT_NEAR(GUIScreenSpace::Instance->timer, 78.0f, 0.05f);
}
