// The endless mode, a wave level and the two-player modes on their real scenes.
#include "MatchFixture.h"

#include "engine/physics/RigidBody.h"  // before the combat header: its joint handles need the full type

#include "combat/HealthScript.h"
#include "core/CoinManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "match/CameraScript.h"
#include "match/EndlessModeManager.h"
#include "match/SoloModeManager.h"
#include "match/VikingSpawnEnemy.h"

#include <cmath>
#include <vector>

namespace {

// Three enemies are killed one after another, each successor's spawn point is compared with one
// worked out here, and then the player falls so that the end screen and the stored best can be
// checked.
TEST_F(MatchTest, EndlessSpawnsAtTheFarthestPointCountsKillsAndStoresTheBest) {
    // A best below the three kills to come, so that the 3 read back at the end proves a new record
    // was written.
    prefs().setInt("BESTKILL", 1);
    openAndPlay("EndlessMode");
    EndlessModeManager* spawner = EndlessModeManager::Instance_.get();
    ASSERT_TRUE(spawner);
    EXPECT_EQ(spawner->transEnemy.size(), 60u);  // the whole supply, made when the scene opened
    EXPECT_FALSE(shown("GUI_/HUD/HealthBarEnemy"));
    EXPECT_FALSE(shown("GUI_/HUD/BtnBoosters"));
    // Zeroed here so that the check after the three kills sees only coins this match paid.
    CoinManager::coin = 0;

    for (int kill = 1; kill <= 3; ++kill) {
        auto enemies = livingEnemies();
        ASSERT_EQ(enemies.size(), 1u) << "kill " << kill;
        enemies[0]->death();
        // The next enemy comes 1 real second later, at the spawn point farthest from the player.
        ASSERT_TRUE(runUntil([&] { return spawner->count == kill; }, 2.0));
        // The farthest point is worked out again from the positions as soon as the count has
        // moved, independently of the spawner's own result.
        const engine::Vec3 player = CameraScript::Instance->player->transform().position();
        float farthest = -1.0f;
        int expected = -1;
        for (std::size_t i = 0; i < spawner->posSpawn.size(); ++i) {
            const engine::Vec3 p = spawner->posSpawn[i]->transform().position();
            const float d = std::hypot(p.x - player.x, p.y - player.y);
            // Starting from -1 lets the first point always count. The small margin keeps the lower
            // index on a near tie: distances 8, 12 and 12.00005 give index 1, not 2.
            if (d > farthest + 1e-4f) {
                farthest = d;
                expected = static_cast<int>(i);
            }
        }
        EXPECT_EQ(spawner->indexMax, expected);
        // In this mode the time text carries the number of kills.
        EXPECT_EQ(textOf("GUI_/HUD/TxtTime"), std::to_string(kill));
        runReal(0.2);
    }
    EXPECT_EQ(CoinManager::coin, 0);  // no kill rewards in the endless mode
    EXPECT_FALSE(BadLogic::win);

    HealthScript* player = engine::world().findWithTag("Player")->getComponent<HealthScript>();
    player->death();
    ASSERT_TRUE(runUntil([&] { return shown("GUI_/EndScreen"); }, 8.0));
    EXPECT_TRUE(shown("GUI_/EndScreen/Frame/Endless"));
    EXPECT_FALSE(shown("GUI_/EndScreen/Frame/Normal"));
    EXPECT_FALSE(shown("GUI_/EndScreen/Frame/TitleWin"));  // only the endless group's own title
    EXPECT_FALSE(shown("GUI_/EndScreen/Frame/TitleLose"));
    // This run's 3 kills beat the stored 1, so the current and best figures agree.
    EXPECT_EQ(textOf("GUI_/EndScreen/Frame/Endless/TxtCurrentkill"), "3");
    EXPECT_EQ(textOf("GUI_/EndScreen/Frame/Endless/TxtBestkill"), "3");
    EXPECT_EQ(prefs().getInt("BESTKILL"), 3);
    EXPECT_EQ(LifeControl::GetLife(), 4);
}

// Two enemies and then three make five kills. Each pass needs a living enemy, so a successor has
// to be there within the 0.1 s that follows a kill.
TEST_F(MatchTest, WaveLevelWithTwoAndThreeEnemiesIsWonAtTheFifthKill) {
    openAndPlay("Viking_1");
    VikingSpawnEnemy* spawner = VikingSpawnEnemy::Instance_.get();
    ASSERT_TRUE(spawner);
    runReal(1.0);  // spawning is refused for the first real second
    int kills = 0;
    // The limit of 10 ends the loop if the win never comes; the check for exactly 5 kills then
    // fails instead of the test hanging.
    while (!BadLogic::win && kills < 10) {
        auto enemies = livingEnemies();
        ASSERT_FALSE(enemies.empty()) << "after " << kills << " kills";
        enemies[0]->death();
        ++kills;
        runReal(0.1);
        if (kills >= 2 && kills <= 4) {
            // The spawner's count runs one behind the kills here: 1 after the second, 2 after the
            // third, 3 after the fourth. The first and fifth kills are left out of this check.
            EXPECT_EQ(spawner->count, kills - 1) << "kill " << kills;
        }
    }
    EXPECT_EQ(kills, 5);
    EXPECT_TRUE(BadLogic::win);
    ASSERT_TRUE(runUntil([&] { return shown("GUI_/EndScreen"); }, 8.0));
    EXPECT_TRUE(shown("GUI_/EndScreen/Frame/TitleWin"));
}

// The second fighter is found among the living enemies, so its death is this mode's win for player
// one. The banner is checked first, then the end panel that replaces the usual end screen.
TEST_F(MatchTest, TwoPlayerSecondFighterFallingNamesPlayerOneAndCostsNothing) {
    openAndPlay("2 Player");
    EXPECT_TRUE(shown("GUI_/CanvasPlayerSecond"));
    auto enemies = livingEnemies();
    ASSERT_EQ(enemies.size(), 1u);
    enemies[0]->death();
    runReal(0.1);
    EXPECT_EQ(textOf("GUI_/PanelWinLose/Banner"), "Player 1 win !");
    ASSERT_TRUE(runUntil([&] { return shown("GUI_/SoloMode/EndPanel"); }, 8.0));
    EXPECT_EQ(textOf("GUI_/SoloMode/EndPanel/Frame/Title"), "player 1 win !");
    EXPECT_FALSE(shown("GUI_/EndScreen"));
    EXPECT_FALSE(shown("GUI_/CanvasPlayerSecond"));
    EXPECT_EQ(LifeControl::GetLife(), 5);
}

// Here the fighter tagged Player falls, which takes the lives from 5 to 4.
TEST_F(MatchTest, TwoPlayerFirstFighterFallingNamesPlayerTwoAndCostsALife) {
    openAndPlay("2PlayerBoxer");
    ASSERT_TRUE(GUIManager::Instance->modeBoxer);
    engine::world().findWithTag("Player")->getComponent<HealthScript>()->death();
    runReal(0.1);
    EXPECT_EQ(textOf("GUI_/PanelWinLose/Banner"), "Player 2 win !");
    ASSERT_TRUE(runUntil([&] { return shown("GUI_/SoloMode/EndPanel"); }, 8.0));
    EXPECT_EQ(textOf("GUI_/SoloMode/EndPanel/Frame/Title"), "player 2 win !");
    EXPECT_EQ(LifeControl::GetLife(), 4);

    // Retry without lives shows the no-lives message and stays.
    LifeControl::SpendLife(4);
    // The 4 lives left after the defeat have just been spent, so this click finds none.
    click("GUI_/SoloMode/EndPanel/Frame/BtnRetry");
    EXPECT_TRUE(shown("GUI_/NoLifePopup"));
    EXPECT_TRUE(shown("GUI_/SoloMode/EndPanel"));
}

TEST_F(MatchTest, TwoPlayerMenuFromThePausePanelCostsALifeThenLoadsTheMenu) {
    openAndPlay("2 Player");
    click("GUI_/HUD/BtnPause");
    EXPECT_TRUE(shown("GUI_/SoloMode/PausePanel"));
    EXPECT_FALSE(shown("GUI_/PauseScreen"));
    EXPECT_FALSE(shown("GUI_/CanvasPlayerSecond"));
    click("GUI_/SoloMode/PausePanel/Frame/BtnMenu");
    // An assertion, because the next click needs this popup's OK button.
    ASSERT_TRUE(shown("GUI_/SoloMode/LooseLifePopup"));
    click("GUI_/SoloMode/LooseLifePopup/Frame/BtnOK");
    EXPECT_EQ(LifeControl::GetLife(), 4);
    // The life is already gone before this wait; the scene change is only expected after it.
    runReal(0.4);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
}

TEST_F(MatchTest, CameraFramesThePlayerAloneOnceEveryEnemyIsGone) {
    openAndPlay("PathOfNinja_1");
    CameraScript* camera = CameraScript::Instance.get();
    ASSERT_EQ(camera->enemiesTrans.size(), 1u);
    ASSERT_TRUE(camera->enemiesTrans[0]);
    livingEnemies()[0]->death();
    // The list keeps its entry and only the reference in it becomes empty, so code walking the
    // list must test each entry.
    EXPECT_FALSE(camera->enemiesTrans[0]);  // the dead fighter's point is no longer tracked
    runReal(0.5);
    const engine::Vec3 p = camera->player->transform().position();
    // The target has to equal the player's own position, so a midpoint still drawn towards the
    // fallen enemy would fail. Depth stays at -10.
    EXPECT_FLOAT_EQ(camera->target.x, p.x);
    EXPECT_FLOAT_EQ(camera->target.y, p.y);
    EXPECT_FLOAT_EQ(camera->target.z, -10.0f);
    EXPECT_TRUE(camera->styleA);  // an empty entry keeps the smooth style
}

}  // namespace

namespace {

// Every scene of the build list loads and runs its opening without an error in the log.
TEST_F(MatchTest, EverySceneOfTheBuildListLoadsAndOpens) {
    const auto& scenes = engine.project().buildList();
    // Guards against a short or empty list, with which the loop below would pass without testing
    // much.
    ASSERT_GE(scenes.size(), 8u);
    EXPECT_EQ(scenes[0], "Start");
    for (const std::string& name : scenes) {
        if (name == "Start") continue;  // the start screen fetches remote settings: its own tests
        // A new capture for each scene, made before loading, so that load errors are caught too
        // and are reported under the right scene name.
        engine::LogCapture log;
        ASSERT_TRUE(engine.scenes().loadNow(name)) << name;
        runReal(6.0);
        // After six seconds the scene must still be the active one, so an opening that jumps
        // elsewhere fails.
        EXPECT_EQ(engine.scenes().activeSceneName(), name);
        for (const engine::LogLine& line : log.lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << name << ": " << line.text;
    }
}

}  // namespace
