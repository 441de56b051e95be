// Effect pools and floating texts when full, the smoke spacing, hit texts that stay readable in a
// flurry, and the screen fade.
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/CreateObjectPooling.h"
#include "core/FadeScript.h"
#include "match/HitControl.h"
#include "match/HitSmokeManager.h"
#include "match/SkillTextManager.h"
#include "match/SpeedgameScript.h"
#include "match/TextCoinManager.h"
#include "match/TitleSkillEffect.h"

#include <gtest/gtest.h>

namespace {

class EffectsTest : public ::testing::Test {
protected:
    engine::Engine eng{engine::Engine::Options{1.0 / 60.0, 8}};

    EffectsTest() {
        engine::SceneLoader::registerTemplate("test/Burst", [](engine::SceneObject& root) {
            auto* p = root.addComponent<engine::ParticleSystem>();
            p->lifetime = 0.3f;
            root.addComponent<HitControl>();
        });
        engine::SceneLoader::registerTemplate(
            "test/Text", [](engine::SceneObject& root) { root.addComponent<TitleSkillEffect>(); });
    }
    ~EffectsTest() override {
        engine::SceneLoader::unregisterTemplate("test/Burst");
        engine::SceneLoader::unregisterTemplate("test/Text");
    }

    CreateObjectPooling* makePool(int size) {
        auto* holder = eng.world().createObject("Pool");
        auto* pool = holder->addComponent<CreateObjectPooling>();
        pool->pref.path = "test/Burst";
        pool->maxnumOb = size;
        pool->khoitao();
        return pool;
    }
    static int busy(const CreateObjectPooling& pool) {
        int n = 0;
        for (const auto& c : pool.objectsPool)
            n += c && c->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(EffectsTest, FullPoolDropsRequestsAndCopiesComeBackWhenTheirParticlesStop) {
    CreateObjectPooling* pool = makePool(3);
    ASSERT_EQ(pool->objectsPool.size(), 3u);
    EXPECT_EQ(pool->objectsPool[1]->name(), "Burst1");
    EXPECT_EQ(busy(*pool), 0);
    for (int i = 0; i < 4; ++i)
        pool->_ChooseEffect({static_cast<float>(i), 2.0f, 0.0f});
    EXPECT_EQ(busy(*pool), 3);  // the fourth request found no idle copy
    EXPECT_FLOAT_EQ(pool->objectsPool[2]->transform().position().x, 2.0f);
    EXPECT_EQ(pool->objectsPool[0]->parent(), nullptr);  // shown copies leave the pool's transform
    eng.runFor(1.0);                                     // the bursts end; the copies hide again
    EXPECT_EQ(busy(*pool), 0);
    pool->_ChooseEffect({9, 9, 0});
    EXPECT_EQ(busy(*pool), 1);
}

TEST_F(EffectsTest, SmokeNeedsOneUnitFromTheLastOne) {
    CreateObjectPooling* pool = makePool(4);
    auto* manager = eng.world().createObject("Smoke")->addComponent<HitSmokeManager>();
    manager->ob = pool;
    manager->playEffect({0, 0, 0});
    manager->playEffect({0.8f, 0, 0});  // too close: no smoke, no sound
    EXPECT_EQ(busy(*pool), 1);
    manager->playEffect({1.5f, 0, 0});
    EXPECT_EQ(busy(*pool), 2);
}

TEST_F(EffectsTest, FloatingTextsStackHalfAUnitPerSlotAndHideAfterOneGameSecond) {
    auto* manager = eng.world().createObject("Coins")->addComponent<TextCoinManager>();
    manager->pref.path = "test/Text";
    manager->maxNum = 3;
    eng.runFrame();  // the pool is filled before the first frame
    ASSERT_EQ(manager->Gos.size(), 3u);
    const float xs[] = {1.0f, 4.0f, 7.0f};
    for (float x : xs)
        manager->playEffect({x, 3.0f, 0.0f}, "5");
    manager->playEffect({0, 0, 0}, "10");  // every copy busy: dropped
    for (int i = 0; i < 3; ++i) {
        auto* effect = manager->Gos[static_cast<std::size_t>(i)]->getComponent<TitleSkillEffect>();
        EXPECT_TRUE(manager->Gos[static_cast<std::size_t>(i)]->activeSelf());
        EXPECT_FLOAT_EQ(effect->worldPosition.x, xs[i]);
        EXPECT_FLOAT_EQ(effect->worldPosition.y, 3.0f - 0.5f * static_cast<float>(i));
    }
    eng.time().setTimeScale(0.5f);  // game time: slow motion keeps the texts up longer
    eng.runFor(1.5);
    EXPECT_TRUE(manager->Gos[0]->activeSelf());
    eng.runFor(0.6);
    EXPECT_FALSE(manager->Gos[0]->activeSelf());
}

// A flurry of blows: the same text again near a copy still up restarts it, no more than
// `maxShown` are up (the oldest makes way), and a copy near others is lifted above them.
TEST_F(EffectsTest, HitTextsMergeWhenRepeatedStayFewAndStandAboveEachOther) {
    engine::SceneLoader::registerTemplate("test/LabelledText", [](engine::SceneObject& root) {
        auto* text = root.addComponent<engine::Text>();
        root.addComponent<TitleSkillEffect>()->txtTitle = text;
    });
    auto* manager = eng.world().createObject("Skills")->addComponent<SkillTextManager>();
    manager->pref.path = "test/LabelledText";
    manager->maxNum = 6;
    manager->maxShown = 3;
    eng.runFrame();
    auto shown = [&] {
        int n = 0;
        for (const auto& c : manager->Gos)
            n += c->activeSelf() ? 1 : 0;
        return n;
    };
    auto effect = [&](int i) {
        return manager->Gos[static_cast<std::size_t>(i)]->getComponent<TitleSkillEffect>();
    };

    manager->playEffect({0, 0, 0}, "HEAD BOUNCE");
    eng.runFor(0.1);
    manager->playEffect({0.5f, 0.2f, 0}, "HEAD BOUNCE");  // the same, close by, soon after: merged
    EXPECT_EQ(shown(), 1);
    eng.runFor(0.8);  // the merge restarted its second of life
    EXPECT_EQ(shown(), 1);

    manager->playEffect({0.3f, 0, 0}, "BODY PUNCH");  // another text near it stands a line higher
    EXPECT_EQ(shown(), 2);
    EXPECT_FLOAT_EQ(effect(1)->lift, manager->lineHeight);
    manager->playEffect({10.0f, 0, 0}, "HEAD BOUNCE");  // far away: its own copy, not lifted
    EXPECT_EQ(shown(), 3);
    EXPECT_FLOAT_EQ(effect(2)->lift, 0.0f);

    eng.runFor(0.05);
    manager->playEffect({-10.0f, 0, 0}, "ARM KICK");  // a fourth: the oldest makes way
    EXPECT_EQ(shown(), 3);
    EXPECT_FALSE(manager->Gos[0]->activeSelf());
    EXPECT_TRUE(manager->Gos[3]->activeSelf());

    eng.runFor(1.5);  // each fades away in its own time
    EXPECT_EQ(shown(), 0);
    engine::SceneLoader::unregisterTemplate("test/LabelledText");
}

TEST_F(EffectsTest, FadeOutCoversAndKeepsBlockingFadeInUncoversAndReleases) {
    auto* root = eng.world().createObject("Fade");
    auto* block = eng.world().createObject("Block", root);
    auto* image = eng.world().createObject("Image", root)->addComponent<engine::Image>();
    auto* fade = root->addComponent<FadeScript>();
    fade->blockClick = block;
    fade->img = image;
    fade->offblock();
    fade->loadOut(0.5f);
    EXPECT_TRUE(block->activeSelf());
    EXPECT_EQ(fade->colorTemp.a, 0);
    eng.time().setTimeScale(0.0f);  // the fade runs in real time
    eng.runFor(0.25);
    EXPECT_NEAR(fade->colorTemp.a, 127, 6);
    eng.runFor(0.3);
    EXPECT_FALSE(fade->isLoadOut);
    EXPECT_EQ(fade->colorTemp.a, 255);
    EXPECT_TRUE(block->activeSelf());

    fade->loadIn(0.5f);
    EXPECT_EQ(fade->colorTemp.a, 255);
    eng.runFor(0.6);
    EXPECT_FALSE(fade->isLoadIn);
    EXPECT_EQ(fade->colorTemp.a, 0);
    EXPECT_FALSE(block->activeSelf());
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
}

TEST(SpeedgameScriptTest, RoundsToTenthsWithHalvesToTheEvenDigit) {
    const struct {
        float in, out;
    } cases[] = {{0.25f, 0.2f}, {0.35f, 0.4f}, {0.15f, 0.2f}, {1.04f, 1.0f}, {1.06f, 1.1f}, {2.0f, 2.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(SpeedgameScript::roundToTenth(c.in), c.out) << c.in;
}

}  // namespace
