// The match flow's side of combat's ports: combat's calls reach the scene's controllers (here the
// death-burst pools), and a boxer scene is known to its fighters while they are being created,
// before the scene's GUIManager has registered.
#include "MatchFixture.h"

#include "combat/CombatLinks.h"
#include "combat/FixLegContact.h"
#include "combat/MovementScript.h"
#include "combat/SwapColorOnHit.h"
#include "engine/data/SceneLoader.h"
#include "match/CreateObjectPooling.h"
#include "match/HitBMan.h"
#include "match/HitCircleBMan.h"

namespace {

class CombatPortsAdapterTest : public MatchTest {};

TEST_F(CombatPortsAdapterTest, DeathBurstsComeFromTheScenesFirstAndSecondPools) {
    engine::World& world = engine.world();
    // The builder adds nothing, since the test needs only an object to switch on and place. It is
    // registered before the pools are filled because their pref names it by path.
    engine::SceneLoader::registerTemplate("test/Burst", [](engine::SceneObject&) {});
    auto pool = [&](const char* name) {
        auto* p = world.createObject(name)->addComponent<CreateObjectPooling>();
        p->pref.path = "test/Burst";
        // With a single object per pool, a burst can only be objectsPool[0], which the checks
        // below rely on.
        p->maxnumOb = 1;
        // No frame runs in this test, so the pool is filled by hand, once its path and size are
        // set.
        p->khoitao();
        return p;
    };
    CreateObjectPooling* circles = pool("Circles");
    CreateObjectPooling* bursts = pool("Bursts");
    world.createObject("HitCircleBMan")->addComponent<HitCircleBMan>()->ob = circles;
    world.createObject("HitBMan")->addComponent<HitBMan>()->ob = bursts;
    // The flag picks the pool: false takes from the one on HitCircleBMan, true from the one on
    // HitBMan. The differing x values, 1 and 3, show which call reached which.
    combatlinks::deathBursts({1.0f, 2.0f}, false);
    combatlinks::deathBursts({3.0f, 2.0f}, true);
    // Templates are registered statically, so this one is removed before another test can see it.
    // The pools already hold their objects.
    engine::SceneLoader::unregisterTemplate("test/Burst");
    EXPECT_TRUE(circles->objectsPool[0]->activeSelf());
    EXPECT_TRUE(bursts->objectsPool[0]->activeSelf());
    EXPECT_EQ(circles->objectsPool[0]->transform().position(), (engine::Vec3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(bursts->objectsPool[0]->transform().position(), (engine::Vec3{3.0f, 2.0f, 0.0f}));
}

TEST_F(CombatPortsAdapterTest, BoxerSceneSetsItsFightersUpAsBoxersThoughItsGUIManagerComesAfterThem) {
    ASSERT_TRUE(engine.scenes().loadNow("Boxer_1"));
    engine.runFrame();
    engine::SceneObject* p = engine.world().findWithTag("Player");
    ASSERT_NE(p, nullptr);
    auto part = [&](const char* name) { return p->findChild(name)->getComponent<SwapColorOnHit>(); };
    // The fighter's power already includes the boxer bonus, so taking off 200 gives back the
    // scene's own value. A power of 500 would mean 300 from the scene and 150 expected on each
    // part below.
    const float scenePower = p->getComponent<MovementScript>()->power - 200.0f;  // +200 for boxers
    for (const char* name : {"HeadPlayer", "2Quad_Hand_Left (1)", "3Quad_Leg_Left"}) {
        SCOPED_TRACE(name);
        SwapColorOnHit* s = part(name);
        EXPECT_TRUE(s->bolbox);
        EXPECT_FLOAT_EQ(s->power, scenePower / 2.0f);
        EXPECT_FLOAT_EQ(s->ratioPowerAttack, 0.3f);
        EXPECT_FLOAT_EQ(s->ratioAddForceDame, 6.0f);
    }
    // The two legs differ: this one pushes with 4 where the other, like the head and hand, has 6.
    EXPECT_FLOAT_EQ(part("3Quad_Leg_Left (1)")->ratioAddForceDame, 4.0f);
    EXPECT_EQ(p->findChild("3Quad_Leg_Left")->getComponent<FixLegContact>(), nullptr);
}

}  // namespace
