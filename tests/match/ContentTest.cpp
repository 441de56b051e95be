// The stories as shipped: the twelve tables read without a fault, in the fixed order with their
// prices; every level they name is a scene of the build, and so is every "next level"; every level
// opens and plays its first seconds without an error or a warning, and an enemy that comes armed
// holds its weapon once the fight starts. A composed level is the scene its table describes.
#include "MatchFixture.h"

#include "combat/EnemyMovement.h"
#include "combat/MovementScript.h"
#include "combat/StickWeaponScript.h"
#include "core/StoryBook.h"
#include "engine/core/Log.h"
#include "match/EnemiesManager.h"
#include "match/VikingSpawnEnemy.h"
#include "progression/LockedLevel.h"
#include "progression/MissionManager.h"
#include "progression/MusicManager.h"

#include <set>

namespace {

const char* const kStories[] = {"PathOfNinja", "Gravity",      "Cowboy",       "StickOfLaw",
                                "Classic",     "DeadlySpikes", "PathOfNinja2", "Boxer",
                                "Advanced",    "Viking",       "Viking2",      "Sword"};

TEST(StoryTables, TheTwelveStoriesReadInTheirOrderWithTheirPricesAndEveryLevelIsInTheBuild) {
    engine::Assets::setRoot(LIMBFALL_TEST_ASSET_DIR);
    std::vector<std::string> errors;
    const StoryBook book = StoryBook::read(errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(book.stories().size(), 12u);

    engine::Engine engine;
    std::string error;
    ASSERT_TRUE(engine::ProjectFile::load(engine.project(), engine::Assets::path("project.json"), error))
        << error;
    const std::vector<MODEINFO> records = book.records();
    for (int i = 0; i < 12; ++i) {
        const StoryTable& story = book.stories()[static_cast<std::size_t>(i)];
        const std::string key = story.info.keyMode;
        SCOPED_TRACE(key);
        EXPECT_EQ(key, kStories[i]);
        EXPECT_EQ(key, LockedLevel::StoryKeyAt(i));
        EXPECT_EQ(story.info.price,
                  LockedLevel::GetPriceInCoins(key));  // the card shows what the pop-up charges
        EXPECT_FALSE(story.info.nameUI.empty());
        EXPECT_EQ(story.info.maxLevel, 15);
        EXPECT_EQ(records[static_cast<std::size_t>(i)].keyNext, i < 11 ? kStories[i + 1] : "");
        std::set<std::string> missions;
        for (const StoryLevel& level : story.levels) {
            const std::string scene = StoryBook::sceneName(key, level.number);
            EXPECT_TRUE(engine.scenes().sceneExists(scene)) << scene;
            EXPECT_GE(engine.project().buildIndex(scene), 1) << scene << " is in the build list";
            // The next level of every level but the last is a scene too (the last goes to the menu).
            if (level.number < story.info.maxLevel) {
                EXPECT_TRUE(engine.scenes().sceneExists(StoryBook::sceneName(key, level.number + 1)));
            }
            missions.insert(level.missionC.kind);
            EXPECT_FALSE(level.music.empty()) << scene;
        }
        EXPECT_EQ(missions.size(), 2u) << "the levels' own missions C take both kinds";
        EXPECT_FALSE(engine.scenes().sceneExists(StoryBook::sceneName(key, 16)));
    }
}

class EveryLevel : public MatchTest, public ::testing::WithParamInterface<const char*> {
protected:
    /// Opens a level as the level list does (its story's record in RAMMode), skipping the mission
    /// panel as a restart does.
    void openLevel(const StoryTable& story, int number) {
        const MODEINFO info = StoryBook::shared().records()[static_cast<std::size_t>(story.info.indexMode)];
        RAMMode::nameMode = info.keyMode;
        RAMMode::nameUI = info.nameUI;
        RAMMode::maxlevel = info.maxLevel;
        RAMMode::keyModeNext = info.keyNext;
        RAMMode::nameLevel = std::to_string(number);
        RAMMode::replay = false;
        RAMMode::replayLevel = true;
        LifeControl::AddLife(5);
        ASSERT_TRUE(engine.scenes().loadNow(StoryBook::sceneName(info.keyMode, number)));
        engine.runFrame();  // the opening: the scene freezes for its countdown
    }
};

TEST_P(EveryLevel, OpensAndPlaysItsFirstSecondsWithoutAnErrorOrAWarning) {
    const StoryTable* story = StoryBook::shared().story(GetParam());
    ASSERT_NE(story, nullptr);
    for (const StoryLevel& level : story->levels) {
        const std::string scene = StoryBook::sceneName(story->info.keyMode, level.number);
        SCOPED_TRACE(scene);
        engine::LogCapture log;
        openLevel(*story, level.number);
        // The weapons the enemies come with, while they are still children of the fighters.
        std::vector<engine::Handle<StickWeaponScript>> armed;
        for (HealthScript* enemy : livingEnemies()) {
            std::vector<StickWeaponScript*> weapons;
            enemy->object().getComponentsInChildren(weapons, true);
            for (StickWeaponScript* weapon : weapons)
                if (!weapon->isNunchakeChil) armed.emplace_back(weapon);
        }
        ASSERT_TRUE(runUntil([] { return !BadLogic::pause; }, 6.0)) << "the countdown never ended";
        runReal(0.5);
        for (const auto& weapon : armed) {
            ASSERT_TRUE(weapon);
            EXPECT_TRUE(weapon->used)
                << weapon->object().name() << " is held from the first moment of the fight";
        }
        runReal(2.0);
        EXPECT_EQ(engine.scenes().activeSceneName(), scene);
        for (const engine::LogLine& line : log.lines())
            EXPECT_TRUE(line.level != engine::LogLevel::Error && line.level != engine::LogLevel::Warning)
                << scene << ": " << line.text;
        EXPECT_EQ(GUIManager::Instance->endMode, level.number == story->info.maxLevel);
    }
}

INSTANTIATE_TEST_SUITE_P(Stories, EveryLevel, ::testing::ValuesIn(kStories),
                         [](const auto& info) { return std::string(info.param); });

// The scene of a wave level holds what its table says: its fighters, the wave with its supply and
// doors, its mission C, boxer flag and music.
TEST_F(MatchTest, AComposedLevelIsTheSceneItsTableDescribes) {
    const StoryTable* story = nullptr;
    const StoryLevel* level = StoryBook::shared().level("Viking_15", &story);
    ASSERT_NE(level, nullptr);
    open("Viking_15");
    std::vector<engine::SceneObject*> enemies;
    engine::world().findAllWithTag("Enemy", enemies);
    ASSERT_EQ(enemies.size(), level->enemies.size());  // the wave's supply waits hidden
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const LevelEnemy& want = level->enemies[i];
        EXPECT_EQ(enemies[i]->name(), i == 0 ? std::string("Enemy") : "Enemy (" + std::to_string(i) + ")");
        EXPECT_FLOAT_EQ(enemies[i]->transform().position().x, want.position.x);
        EXPECT_EQ(enemies[i]->getComponent<HealthScript>()->health, *want.tuning.health);
        EXPECT_FLOAT_EQ(enemies[i]->getComponent<MovementScript>()->moveSpeed, *want.tuning.moveSpeed);
    }
    VikingSpawnEnemy* wave = VikingSpawnEnemy::Instance_.get();
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->maxEnemy, level->wave->supply);
    EXPECT_EQ(wave->transEnemy.size(), static_cast<std::size_t>(level->wave->supply));
    EXPECT_EQ(wave->posSpawn.size(), level->wave->spawnPoints.size());
    for (const auto& centre : wave->transEnemy) {
        ASSERT_TRUE(centre);
        const auto* health = centre->parent()->getComponent<HealthScript>();
        EXPECT_EQ(health->health, *level->wave->tuning.health) << "the supply has the level's tuning";
    }
    EXPECT_TRUE(EnemiesManager::Instance->SpawnSmooth);
    ASSERT_TRUE(MissionManager::Instance);
    EXPECT_EQ(MissionManager::Instance->missC, MISSION::COMPLETE_IN);
    EXPECT_FLOAT_EQ(MissionManager::Instance->completeInSeconds, level->missionC.number);
    EXPECT_FALSE(GUIManager::Instance->modeBoxer);
    ASSERT_TRUE(MusicManager::Instance);
    EXPECT_NE(MusicManager::Instance->GamePlay, nullptr);

    open("Boxer_1");
    EXPECT_TRUE(GUIManager::Instance->modeBoxer);
    EXPECT_FALSE(EnemiesManager::Instance->SpawnSmooth);
    EXPECT_EQ(VikingSpawnEnemy::Instance_.get(), nullptr);
    EXPECT_EQ(MissionManager::Instance->missC, MISSION::HEALTH_LEFT);
    EXPECT_FLOAT_EQ(MissionManager::Instance->rate_health_left, 50);
}

}  // namespace
