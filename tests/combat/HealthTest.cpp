// Health: the damage overlay, the published numbers, death exactly once, the break-up, the game-over
// rule, and the revive's timings.
#include "CombatFixture.h"

#include "core/BadLogic.h"
#include "engine/core/PreferenceStore.h"

namespace combat_test {
namespace {

class HealthTest : public CombatTest {
protected:
    engine::SceneObject* player = nullptr;
    engine::SceneObject* enemy = nullptr;

    void SetUp() override {
        player = makeFighter(standardFighter("Player", {0, -3}));
        enemy = makeFighter(standardFighter("Enemy", {10, -3}));
        frames(1);
    }
};

TEST_F(HealthTest, DamagePublishesUnderTheSidesKeysAndTintsTheOverlay) {
    HealthScript* h = health(player);
    auto* overlay = player->findChild("Body")->getComponent<engine::SpriteRenderer>();
    h->SPR_S_C = {overlay, overlay};
    h->changeHealth(5);
    EXPECT_EQ(h->colorDame.a, 127);  // 50 / 100 x 255 = 127.5, truncated
    EXPECT_EQ(overlay->color32().a, 127);
    engine::PreferenceStore& prefs = engine.preferences();
    EXPECT_EQ(prefs.getString("DameChanged1"), "true");
    EXPECT_EQ(prefs.getInt("TotalDame1"), 5);
    EXPECT_EQ(prefs.getInt("TotalHealth1"), 10);
    EXPECT_EQ(prefs.getInt("TotalDame2"), 0);  // the enemy published only at its creation
    EXPECT_EQ(h->perHealthLeft(), 50);

    health(enemy)->changeHealth(3);
    EXPECT_EQ(prefs.getInt("TotalDame2"), 3);
    EXPECT_EQ(prefs.getInt("TotalHealth2"), 10);

    h->resetDame();  // not published: the numbers change at the next hit
    EXPECT_EQ(h->dame, 0);
    EXPECT_EQ(prefs.getInt("TotalDame1"), 5);
    EXPECT_EQ(h->colorDame.a, 0);
}

TEST_F(HealthTest, OtherTagsPublishNothing) {
    FighterDef def = standardFighter("Enemy", {20, -3});
    def.tag = "Untagged";
    def.name = "Dummy";
    engine::SceneObject* dummy = makeFighter(def);
    engine.preferences().deleteAll();
    health(dummy)->changeHealth(1);
    EXPECT_FALSE(engine.preferences().hasKey("TotalDame2"));
    EXPECT_FALSE(engine.preferences().hasKey("TotalDame1"));
}

TEST_F(HealthTest, EnemyDiesOnceBreaksUpAndIsDestroyedAfterItsTime) {
    HealthScript* h = health(enemy);
    const int parts = static_cast<int>(h->swapColorOnHits.size());
    ASSERT_EQ(parts, 4);
    h->changeHealth(12);  // past the health
    EXPECT_TRUE(h->deathed);
    EXPECT_FALSE(movement(enemy)->enabled());
    h->changeHealth(3);  // later damage does not kill again
    h->death();
    frames(6);  // the break-up runs over five frames
    for (auto& handle : h->swapColorOnHits) {
        SwapColorOnHit* p = handle.get();
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->enabled());
        EXPECT_TRUE(p->blockdame_death);
        EXPECT_TRUE(p->death);
        EXPECT_EQ(p->object().parent(), nullptr);  // an enemy's parts become top-level objects
    }
    for (auto& joint : h->fixedJoint2D)
        EXPECT_FALSE(joint->enabled());
    // Every part's damage block is permanent.
    runFor(1.0);
    for (auto& handle : h->swapColorOnHits)
        EXPECT_TRUE(handle->blockdame);

    engine::Handle<engine::SceneObject> root = enemy;
    engine::Handle<SwapColorOnHit> firstPart = h->swapColorOnHits[0];
    const double died = 0.02;  // the death came in the first frame's physics-free update
    while (root)
        frames(1);
    EXPECT_NEAR(engine.time().gameTime() - died, 4.0, 0.03);  // the root: 4 s of game time
    EXPECT_TRUE(firstPart);  // the loose parts: 4 s after the break-up's last step, frames later
    runFor(0.2);
    EXPECT_FALSE(firstPart);
}

TEST_F(HealthTest, PlayerDeathLosesUnlessTheMatchIsWonButAlwaysBreaksUp) {
    BadLogic::win = true;
    health(player)->changeHealth(10);
    EXPECT_TRUE(health(player)->deathed);
    EXPECT_FALSE(BadLogic::lose);
    frames(6);
    EXPECT_FALSE(part(player, "Body")->enabled());
    EXPECT_EQ(part(player, "Body")->object().parent(), player);  // the player's parts stay
}

TEST_F(HealthTest, PlayerDeathSetsLose) {
    health(player)->changeHealth(10);
    EXPECT_TRUE(BadLogic::lose);
}

TEST_F(HealthTest, ReviveHoldsTheFighterAtTheOriginThenHandsItBack) {
    HealthScript* h = health(player);
    h->changeHealth(10);
    frames(6);
    const float inertia = part(player, "Body")->rg2d->inertia();
    h->RevivePlayer();
    runFor(0.4);
    EXPECT_FALSE(h->inRevive);
    runFor(0.2);
    EXPECT_TRUE(h->inRevive);
    EXPECT_TRUE(h->deathed);
    EXPECT_EQ(h->dame, 0);
    EXPECT_NEAR(player->transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(player->transform().position().y, 0.0f, 1e-4f);
    const int layer = engine.project().layerIndex("Player1");
    EXPECT_FALSE(physics->layersCollide(layer, layer));
    EXPECT_FLOAT_EQ(part(player, "Body")->rg2d->inertia(), 1.0f);
    for (auto& joint : h->fixedJoint2D)
        EXPECT_TRUE(joint->enabled());

    runFor(6.0);  // 6.6 s since the call
    EXPECT_TRUE(h->deathed);
    runFor(0.2);  // past 6.75 s
    EXPECT_FALSE(h->deathed);
    EXPECT_FALSE(h->inRevive);
    EXPECT_TRUE(physics->layersCollide(layer, layer));
    SwapColorOnHit* body = part(player, "Body");
    EXPECT_TRUE(body->enabled());
    EXPECT_FALSE(body->blockdame);
    EXPECT_FALSE(body->death);
    EXPECT_FLOAT_EQ(body->rg2d->inertia(), inertia);
    EXPECT_TRUE(movement(player)->enabled());
    EXPECT_FALSE(movement(player)->isAdded);
}

TEST_F(HealthTest, EachDeathBurstShowsWhereTheCentreIsAtItsStep) {
    enemy->getComponent<engine::RigidBody>()->setVelocity({10.0f, 0.0f});  // the centre moves on
    health(enemy)->death();
    frames(3);
    const std::vector<PortRecorder::Call> bursts = ports.callsOf("deathBursts");
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[0].number, 1);  // the first burst, then the second
    EXPECT_EQ(bursts[1].number, 2);
    EXPECT_GT(bursts[1].point.x - bursts[0].point.x, 0.05f);  // one frame later, further on
}

}  // namespace
}  // namespace combat_test
