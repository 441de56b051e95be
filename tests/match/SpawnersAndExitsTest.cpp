// The spawners' refusals and spawn-point choice, the level list after a win, the continue panel,
// the main menu's camera swoop and the game-speed slider.
#include "MatchFixture.h"

#include "engine/physics/RigidBody.h"  // before the combat header: its joint handles need the full type

#include "combat/HealthScript.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "match/EndlessModeManager.h"
#include "match/SpeedgameScript.h"
#include "match/VikingSpawnEnemy.h"
#include "progression/ContinueScript.h"
#include "progression/EffectFadeCamera.h"
#include "progression/SelectModeManager.h"

#include <vector>

namespace {

engine::SceneObject* pointAt(float x, float y) {
    engine::SceneObject* o = engine::world().createObject("Spawn");
    o->transform().setPosition(engine::Vec3{x, y, 0.0f});
    return o;
}

// The farthest spawn point wins; of equally far points the first in the array.
TEST_F(MatchTest, SpawnPointIsTheFarthestAndTheFirstOfEquals) {
    const struct {
        std::vector<engine::Vec2> points;
        engine::Vec2 from;
        int expected;
    } cases[] = {
        {{{-5, 0}, {5, 0}}, {0, 0}, 0},          // equally far: the first
        {{{-3, 0}, {7, 0}}, {2, 0}, 0},          // equally far, off the origin
        {{{1, 0}, {-3, 0}, {3, 0}}, {0, 0}, 1},  // the first of the two farthest
        {{{1, 0}, {-2, 0}, {0, 6}}, {0, 1}, 2},
    };
    for (const auto& c : cases) {
        auto* endless = engine::world().createObject("Endless")->addComponent<EndlessModeManager>();
        auto* wave = engine::world().createObject("Wave")->addComponent<VikingSpawnEnemy>();
        for (engine::Vec2 p : c.points) {
            endless->posSpawn.emplace_back(pointAt(p.x, p.y));
            wave->posSpawn.emplace_back(pointAt(p.x, p.y));
        }
        const engine::Vec3 from{c.from.x, c.from.y, 0.0f};
        const engine::Vec2 want = c.points[static_cast<std::size_t>(c.expected)];
        const engine::Vec3 a = endless->positionSpwan(from);
        const engine::Vec3 b = wave->positionSpwan(from);
        EXPECT_EQ(endless->indexMax, c.expected);
        EXPECT_EQ(wave->indexMax, c.expected);
        EXPECT_FLOAT_EQ(a.x, want.x);
        EXPECT_FLOAT_EQ(a.y, want.y);
        EXPECT_FLOAT_EQ(b.x, want.x);
        EXPECT_FLOAT_EQ(b.y, want.y);
    }
}

// A request in the first real second is dropped, not kept for later.
TEST_F(MatchTest, WaveSpawnerDropsRequestsWhileBlocked) {
    open("Viking_1");
    VikingSpawnEnemy* spawner = VikingSpawnEnemy::Instance_.get();
    ASSERT_TRUE(spawner);
    ASSERT_TRUE(spawner->blocked);
    spawner->_GetEnemy(engine::Vec3{});
    EXPECT_EQ(spawner->count, 0);
    runReal(1.2);
    EXPECT_FALSE(spawner->blocked);
    EXPECT_EQ(spawner->count, 0);
    EXPECT_FALSE(BadLogic::win);
}

// The death that exhausts the supply does not win a match the player has already lost.
TEST_F(MatchTest, WaveLevelAlreadyLostIsNotWonByTheLastDeath) {
    openAndPlay("Viking_1");
    VikingSpawnEnemy* spawner = VikingSpawnEnemy::Instance_.get();
    ASSERT_TRUE(spawner);
    BadLogic::lose = true;
    for (int kill = 1; kill <= 5; ++kill) {
        auto enemies = livingEnemies();
        ASSERT_FALSE(enemies.empty()) << "kill " << kill;
        enemies[0]->death();
        runReal(0.1);
    }
    EXPECT_EQ(spawner->count, spawner->maxEnemy);
    EXPECT_FALSE(BadLogic::win);
    runReal(6.0);
    EXPECT_FALSE(shown("GUI_/EndScreen/Frame/TitleWin"));
}

// After a win the level list opens the next level if it was locked; a won level keeps its stars,
// and a story's last level opens nothing in its own story.
TEST_F(MatchTest, LevelListAfterAWinOpensTheNextLevelOnlyIfLocked) {
    const struct {
        const char* scene;
        const char* nextKey;
        int before, after;
    } cases[] = {{"PathOfNinja_1", "PathOfNinja2", 0, 4},
                 {"PathOfNinja_1", "PathOfNinja2", 2, 2},
                 {"PathOfNinja_15", "PathOfNinja16", 0, 0}};
    for (const auto& c : cases) {
        prefs().setInt(c.nextKey, c.before);
        prefs().setInt("ToLevel", 0);
        openAndPlay(c.scene);
        for (HealthScript* enemy : livingEnemies())
            enemy->death();
        ASSERT_TRUE(runUntil([&] { return shown("GUI_/EndScreen"); }, 8.0)) << c.scene;
        click("GUI_/EndScreen/Frame/Normal/BtnLevels");
        EXPECT_EQ(prefs().getInt(c.nextKey), c.before) << "not before the real-time delay";
        ASSERT_TRUE(runUntil([&] { return engine.scenes().activeSceneIndex() == 0; }, 2.0)) << c.scene;
        EXPECT_EQ(prefs().getInt(c.nextKey), c.after) << c.scene << " " << c.before;
        EXPECT_EQ(prefs().getInt("ToLevel"), 1);
    }
}

// A restart of the endless run must not leave the restart flag for the next scene: a story level
// opened from the menu afterwards shows its mission panel.
TEST_F(MatchTest, EndlessRestartLeavesNoRestartFlagBehind) {
    openAndPlay("EndlessMode");
    engine::world().findWithTag("Player")->getComponent<HealthScript>()->death();
    ASSERT_TRUE(runUntil([&] { return shown("GUI_/EndScreen"); }, 8.0));
    click("GUI_/EndScreen/Frame/Endless/BtnRestart");
    engine.runFrames(2);
    EXPECT_EQ(engine.scenes().activeSceneName(), "EndlessMode");
    EXPECT_TRUE(runUntil([] { return !BadLogic::pause; }, 6.0));
    EXPECT_FALSE(RAMMode::replayLevel);

    prefs().setInt("NEVERSHOWAGAIN", 1);  // no controls tutorial in front of the panel
    ASSERT_TRUE(engine.scenes().loadNow("PathOfNinja_1"));
    runReal(2.0);
    EXPECT_TRUE(shown("GUI_/MissionPanel"));
    EXPECT_TRUE(BadLogic::pause);
}

// The two-player pause panel: cancelling the life-loss pop-up costs nothing and resume brings the
// second player's controls back; a confirmed restart costs a life and reloads the scene.
TEST_F(MatchTest, TwoPlayerPausePanelResumesOrRestartsForALife) {
    openAndPlay("2 Player");
    click("GUI_/HUD/BtnPause");
    click("GUI_/SoloMode/PausePanel/Frame/BtnRestart");
    EXPECT_EQ(prefs().getString("BtnName"), "restart");
    ASSERT_TRUE(shown("GUI_/SoloMode/LooseLifePopup"));
    click("GUI_/SoloMode/LooseLifePopup/Frame/BtnCancel");
    EXPECT_FALSE(shown("GUI_/SoloMode/LooseLifePopup"));
    EXPECT_EQ(LifeControl::GetLife(), 5);
    click("GUI_/SoloMode/PausePanel/Frame/BtnResume");
    EXPECT_FALSE(shown("GUI_/SoloMode/PausePanel"));
    EXPECT_TRUE(shown("GUI_/CanvasPlayerSecond"));
    EXPECT_FALSE(BadLogic::pause);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), SlowMotionScript::Instance->timeScale);

    click("GUI_/HUD/BtnPause");
    click("GUI_/SoloMode/PausePanel/Frame/BtnRestart");
    click("GUI_/SoloMode/LooseLifePopup/Frame/BtnOK");
    EXPECT_EQ(LifeControl::GetLife(), 4);
    engine.runFrames(2);
    EXPECT_EQ(engine.scenes().activeSceneName(), "2 Player");
    EXPECT_FALSE(RAMMode::replayLevel);  // taken by the reloaded scene's opening
    EXPECT_TRUE(runUntil([] { return !BadLogic::pause; }, 6.0));
}

// Endless and two-player scenes record the story position they found, so the continue point
// stays on the last story level played (or the start position when none was played).
TEST_F(MatchTest, ContinuePointStaysOnTheLastStoryLevelPlayed) {
    const struct {
        const char* scene;
        const char* mode;
        int level;
    } steps[] = {{"EndlessMode", "Boxer", 1},
                 {"PathOfNinja_15", "PathOfNinja", 15},
                 {"2 Player", "PathOfNinja", 15},
                 {"EndlessMode", "PathOfNinja", 15},
                 {"2PlayerBoxer", "PathOfNinja", 15}};
    for (const auto& step : steps) {
        open(step.scene);
        EXPECT_EQ(prefs().getString("MODE_CONTINUE"), step.mode) << step.scene;
        EXPECT_EQ(prefs().getInt("LEVEL_CONTINUE"), step.level) << step.scene;
    }
}

class ContinuePanelTest : public MatchTest {
protected:
    ContinueScript* panel = nullptr;
    engine::SceneObject* button = nullptr;
    engine::SceneObject* noLife = nullptr;

    void make() {
        MODEINFO story;
        story.keyMode = "PathOfNinja";
        story.nameUI = "Path of Ninja";
        auto* stories = engine::world().createObject("Stories")->addComponent<SelectModeManager>();
        stories->modeINFO = {story};
        stories->bttnMode.resize(1);  // the story selection's one button (none needed here)
        auto* root = engine::world().createObject("Continue");
        panel = root->addComponent<ContinueScript>();
        panel->txtInfo = engine::world().createObject("Info", root)->addComponent<engine::Text>();
        panel->txtbestKIll = engine::world().createObject("Best", root)->addComponent<engine::Text>();
        button = engine::world().createObject("BtnContinue", root);
        noLife = engine::world().createObject("NoLife", root);
        noLife->setActive(false);
        panel->ContinueBtn = button;
        panel->NoLifeMsg = noLife;
        engine.runFrame();
    }
};

TEST_F(ContinuePanelTest, NamesTheLastStoryLevelAndResumesItAfterHalfARealSecond) {
    prefs().setString("MODE_CONTINUE", "PathOfNinja");
    prefs().setInt("LEVEL_CONTINUE", 3);
    prefs().setInt("BESTKILL", 7);
    prefs().setFloat("GAMESPEED", 1.5f);
    engine.scenes().registerScene("PathOfNinja_3", [](engine::World& w) { w.createObject("Level3"); });
    make();
    EXPECT_EQ(panel->txtInfo->text, "< Path of Ninja 3 >");
    EXPECT_EQ(panel->txtbestKIll->text, "< best kill = 7 >");
    EXPECT_TRUE(button->activeSelf());

    LifeControl::AddLife(5);
    LifeControl::SpendLife(LifeControl::GetLife());
    panel->OnClickContinue();  // no lives: the message, no level
    EXPECT_TRUE(noLife->activeSelf());
    runReal(1.0);
    EXPECT_NE(engine.scenes().activeSceneName(), "PathOfNinja_3");

    LifeControl::AddLife(1);
    RAMMode::replay = true;
    panel->OnClickContinue();
    EXPECT_EQ(RAMMode::nameMode, "PathOfNinja");
    EXPECT_EQ(RAMMode::nameLevel, "3");
    EXPECT_FALSE(RAMMode::replay);
    EXPECT_FLOAT_EQ(BadLogic::speedVelocity, 1.5f);
    runReal(0.4);
    EXPECT_NE(engine.scenes().activeSceneName(), "PathOfNinja_3");
    ASSERT_TRUE(runUntil([&] { return engine.scenes().activeSceneName() == "PathOfNinja_3"; }, 0.3));
}

TEST_F(ContinuePanelTest, WithoutAContinuePointOffersNothing) {
    prefs().setInt("BESTKILL", 0);
    make();
    EXPECT_EQ(panel->txtInfo->text, "< Unavailable >");
    EXPECT_EQ(panel->txtbestKIll->text, "< best kill = 0 >");
    EXPECT_FALSE(button->activeSelf());
}

// The swoop moves a fixed distance per frame, also with the game frozen, and snaps back at the end.
TEST_F(MatchTest, CameraSwoopMovesAFixedStepPerFrameThenReturns) {
    auto* camObject = engine::world().createObject("Main Camera");
    camObject->setTag("MainCamera");
    camObject->addComponent<engine::Camera>();
    camObject->transform().setPosition(engine::Vec3{0, 0, -10});
    auto* swoop = engine::world().createObject("Swoop")->addComponent<EffectFadeCamera>();
    swoop->From = engine::Vec3{0, 0, -10};
    swoop->To = {engine::Vec3{10, 0, -10}, engine::Vec3{0, -4, -10}};
    swoop->duration = 3.0f;
    engine.runFrame();
    ASSERT_EQ(EffectFadeCamera::Instance.get(), swoop);
    engine.time().setTimeScale(0.0f);
    swoop->PlayEffect(0);
    for (float x : {3.0f, 6.0f, 9.0f}) {
        engine.runFrame();
        EXPECT_FLOAT_EQ(camObject->transform().position().x, x);
        EXPECT_TRUE(swoop->playEffect);
    }
    engine.runFrame();  // reaches the target: back at the resting position at once
    EXPECT_FALSE(swoop->playEffect);
    EXPECT_FLOAT_EQ(camObject->transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(camObject->transform().position().z, -10.0f);
}

TEST_F(MatchTest, SpeedSliderShowsTheStoredSpeedAndStoresTheRoundedValue) {
    prefs().setFloat("GAMESPEED", 1.0f);
    auto* root = engine::world().createObject("Speed");
    auto* slider = engine::world().createObject("Slider", root)->addComponent<engine::Slider>();
    slider->maxValue = 3.0f;
    auto* info = engine::world().createObject("Info", root)->addComponent<engine::Text>();
    auto* speed = root->addComponent<SpeedgameScript>();
    speed->slider = slider;
    speed->txtInfo = info;
    engine.runFrame();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(info->text, "1");
    slider->setValue(0.25f);
    EXPECT_FLOAT_EQ(prefs().getFloat("GAMESPEED"), 0.2f);
    EXPECT_EQ(info->text, "0.2");
}

}  // namespace
