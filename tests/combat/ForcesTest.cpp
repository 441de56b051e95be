// Pushes and their gates: the 0.1 s part gate, the partner push, the fighter push with its control
// lock, the automatic strike's chance and cool-down, the damage block and the death push.
#include "CombatFixture.h"

#include "combat/BodyScript.h"
#include "core/BadLogic.h"
#include "engine/core/Log.h"

namespace combat_test {
namespace {

class ForcesTest : public CombatTest {
protected:
    engine::SceneObject* fighter = nullptr;

    void SetUp() override {
        FighterDef def = standardFighter("Player", {0, 0});
        for (PartDef& p : def.parts)
            p.joint = false;  // loose parts: each moves on its own
        def.parts.push_back({"Partner", {3, 0}, "", "Attack", TYPE_ATTACK::KICK, false});
        fighter = makeFighter(def);
        frames(1);
    }
    static engine::Vec2 velocity(SwapColorOnHit* p) { return p->rg2d->velocity(); }
};

TEST_F(ForcesTest, PartPushIsGatedForATenthOfASecondOfRealTime) {
    SwapColorOnHit* body = part(fighter, "Body");
    body->add_force({1, 0}, 1.0f);
    body->add_force({0, 1}, 1.0f);  // within 0.1 s: skipped
    frames(1);
    // 0.8 x 100 x 1 N on 1 kg for one 0.02 s step.
    EXPECT_NEAR(velocity(body).x, 1.6f, 0.05f);
    EXPECT_NEAR(velocity(body).y, 0.0f, 1e-4f);
    engine.time().setTimeScale(0.1f);  // the gate runs in real time: slow motion does not stretch it
    runFor(0.1);
    EXPECT_FALSE(body->delayAddForce);
}

TEST_F(ForcesTest, LegPartPushesItsPartnerTheOtherWayUnlessItIsAnArm) {
    SwapColorOnHit* thigh = part(fighter, "Thigh");
    SwapColorOnHit* partner = part(fighter, "Partner");
    thigh->isLeg = true;
    thigh->LegLess = partner;
    thigh->add_force({1, 0}, 1.0f);
    frames(1);
    EXPECT_LT(velocity(partner).x, 0.0f);  // opposite sign

    runFor(0.2);
    partner->rg2d->setVelocity({0, 0});
    thigh->isHand = true;
    thigh->add_force({1, 0}, 1.0f);
    frames(1);
    EXPECT_GT(velocity(partner).x, 0.0f);
}

TEST_F(ForcesTest, FighterPushKeepsTheControlLockUntilNoNewPushForItsTime) {
    MovementScript* m = movement(fighter);  // timeLockControl 0.5 s of game time
    m->add_force({1, 0});
    EXPECT_TRUE(m->isAdded);
    EXPECT_TRUE(m->delayAddForce);
    runFor(0.3);
    EXPECT_FALSE(m->delayAddForce);  // 0.2 s plus one frame
    m->add_force({1, 0});
    EXPECT_EQ(m->countAdd, 2);
    runFor(0.4);  // 0.7 s: the first wait saw a new push
    EXPECT_TRUE(m->isAdded);
    runFor(0.35);  // 1.05 s: a whole wait without a push
    EXPECT_FALSE(m->isAdded);
    EXPECT_EQ(m->countAdd, 0);
}

TEST_F(ForcesTest, ControlLockStopsSteeringAndTurning) {
    MovementScript* m = movement(fighter);
    m->add_force({0, 1});
    const float rotation = m->rigi2d->rotation();
    const engine::Vec2 v0 = m->rigi2d->velocity();
    m->setHV(1.0f, 1.0f);
    frames(3);
    EXPECT_FLOAT_EQ(m->rigi2d->rotation(), rotation);
    EXPECT_NEAR(m->rigi2d->velocity().x, v0.x, 1e-3f);
}

TEST_F(ForcesTest, AutomaticStrikeWithFullChanceDrawsNothingAndWithZeroNeverPushes) {
    SwapColorOnHit* fist = part(fighter, "Fist");
    engine::Random reference(7);
    fist->ratioAttack = 100.0f;
    fist->addForce_Attack({2, 0});
    EXPECT_EQ(engine::Random::shared().intInclusive(1, 1000), reference.intInclusive(1, 1000));
    frames(1);
    EXPECT_GT(velocity(fist).x, 0.0f);

    runFor(1.1);
    fist->rg2d->setVelocity({0, 0});
    fist->ratioAttack = 0.0f;
    fist->attacked = true;
    fist->addForce_Attack({2, 0});
    frames(1);
    EXPECT_NEAR(velocity(fist).x, 0.0f, 1e-4f);
    runFor(1.0);
    EXPECT_FALSE(fist->attacked);  // the cool-down ran anyway
}

TEST_F(ForcesTest, AutomaticStrikeForceGrowsWithTheDistance) {
    SwapColorOnHit* fist = part(fighter, "Fist");
    fist->addForce_Attack({1, 0});
    frames(1);
    const float near = velocity(fist).x;
    runFor(1.1);
    fist->rg2d->setVelocity({0, 0});
    fist->addForce_Attack({3, 0});
    frames(1);
    EXPECT_NEAR(velocity(fist).x, 3.0f * near, 0.05f * near);
}

TEST_F(ForcesTest, DamageBlockLastsAQuarterSecondButForeverAfterDeath) {
    SwapColorOnHit* body = part(fighter, "Body");
    body->BlockDame_();
    runFor(0.2);
    EXPECT_TRUE(body->blockdame);
    runFor(0.1);
    EXPECT_FALSE(body->blockdame);
    body->BlockDame_();
    body->BlockDame_Death();
    runFor(0.5);
    EXPECT_TRUE(body->blockdame);
}

TEST_F(ForcesTest, DeathPushThrowsPartsAwayExceptLegs) {
    SwapColorOnHit* fist = part(fighter, "Fist");  // at (1, 0) from the root
    SwapColorOnHit* thigh = part(fighter, "Thigh");
    thigh->isLeg = true;
    fist->add_froceOnDeath();
    thigh->add_froceOnDeath();
    frames(1);
    EXPECT_GT(velocity(fist).x, 0.0f);
    EXPECT_NEAR(velocity(thigh).length(), 0.0f, 1e-4f);
    EXPECT_TRUE(fist->death);
}

TEST_F(ForcesTest, BodyPartDeathPushIsMirroredInX) {
    SwapColorOnHit* body = part(fighter, "Body");
    body->object().transform().setLocalPosition({1.0f, 1.0f, 0.0f});
    body->isBody = true;
    body->add_froceOnDeath();
    frames(1);
    EXPECT_LT(velocity(body).x, 0.0f);
    EXPECT_GT(velocity(body).y, 0.0f);
}

TEST_F(ForcesTest, AutomaticStrikeAimsAtOpenAreasOfTheOtherSideAndBoxersOnlyAtBodyParts) {
    FighterDef def = standardFighter("Enemy", {6, 0});
    def.name = "Target";
    engine::SceneObject* enemy = makeFighter(def);
    auto areaOn = [&](const char* partName) {
        engine::SceneObject* area = world.createObject("SlowArea", enemy->findChild(partName));
        area->setTag("SLOWTRIGGER");
        return area;
    };
    engine::SceneObject* onFist = areaOn("Fist");
    engine::SceneObject* onBody = areaOn("Body");
    SwapColorOnHit* fist = part(fighter, "Fist");
    fist->autoAttack = true;
    frames(1);
    auto strike = [&](engine::SceneObject* area) {
        engine::TriggerContact t;
        t.otherObject = area;
        fist->onTriggerStay(t);
        const bool struck = fist->attacked;
        runFor(1.1);  // cool-down over
        return struck;
    };
    EXPECT_TRUE(strike(onFist));  // any part of the other side
    part(enemy, "Body")->BlockDame_Death();
    EXPECT_FALSE(strike(onBody));  // not at a blocked part

    ports.boxer = true;
    EXPECT_FALSE(strike(onFist));  // boxers strike only at body parts
    engine::LogCapture log;
    EXPECT_TRUE(strike(areaOn("HeadPlayer")));
    EXPECT_EQ(log.lines().size(), 1u);  // the diagnostic line
    fist->autoAttack = false;
    EXPECT_FALSE(strike(areaOn("HeadPlayer")));
}

TEST_F(ForcesTest, BodyScriptIsPushedOnlyByItsTag) {
    engine::SceneObject* ball = makeThing("Ball", "Untagged", {0, 5});
    auto* pusher = ball->addComponent<BodyScript>();
    pusher->nameTag = "PlayerAttack";
    pusher->power = 50.0f;
    frames(1);
    engine::Contact c;
    c.otherObject = &part(fighter, "Body")->object();  // tagged "BODY": no push
    c.pointCount = 1;
    c.points[0] = {0.0f, 4.5f};
    pusher->onContactBegin(c);
    c.otherObject = &part(fighter, "Fist")->object();  // at (1, 0): pushed along fist - P
    pusher->onContactBegin(c);
    frames(1);
    const engine::Vec2 v = ball->getComponent<engine::RigidBody>()->velocity();
    const engine::Vec2 expected =
        (engine::Vec2{1.0f, 0.0f} - engine::Vec2{0.0f, 4.5f}).normalized() * (50.0f * 0.02f);
    EXPECT_NEAR(v.x, expected.x, 0.02f);
    EXPECT_NEAR(v.y, expected.y, 0.02f);
}

TEST_F(ForcesTest, FighterPushesKeepOnlyTheVelocityAlongTheirAxesAndScaleWithPower) {
    MovementScript* m = movement(fighter);  // power 100; the main body weighs 2 kg
    engine::RigidBody* body = m->rigi2d.get();
    body->setVelocity({2.0f, 3.0f});
    m->add_force({5.0f, 0.0f});
    frames(1);
    // (2 x 1, 3 x 0), then 100 x 6 N for one 0.02 s step on 2 kg: 6 more.
    EXPECT_NEAR(body->velocity().x, 8.0f, 0.05f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-3f);
    body->setVelocity({2.0f, 3.0f});
    m->add_force_FixAI({0.0f, -5.0f});  // the ally push: half the force
    frames(1);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(body->velocity().y, -6.0f, 0.05f);
}

TEST_F(ForcesTest, WeaponHolderPushesItsFighterFromTheOtherSidesAttackPartsAtMostEveryHalfSecond) {
    FighterDef def = standardFighter("Player", {0, 10});
    def.name = "Holder";
    for (PartDef& p : def.parts)
        p.joint = false;
    def.parts.push_back({"Holding", {0, 12}, "ARM", "", TYPE_ATTACK::PUNCH, false, true, true});
    engine::SceneObject* holder = makeFighter(def);
    frames(1);
    SwapColorOnHit* hand = part(holder, "Holding");
    ASSERT_TRUE(hand->fixWeapon);
    ASSERT_TRUE(hand->pickUp);
    MovementScript* m = movement(holder);
    auto overlap = [&](engine::SceneObject* other) {
        engine::TriggerContact t;
        t.otherObject = other;
        hand->onTriggerStay(t);
        return m->delayAddForce;  // the fighter push closes its gate
    };
    engine::SceneObject* enemyFist = makeThing("EnemyFist", "EnemyAttack", {0, 23});
    EXPECT_FALSE(overlap(enemyFist));  // no weapon held
    hand->pickUp->picked = true;
    EXPECT_FALSE(overlap(makeThing("OwnFist", "PlayerAttack", {0, 23})));  // not the part's tagHit
    EXPECT_TRUE(overlap(enemyFist));
    frames(1);
    EXPECT_LT(m->rigi2d->velocity().y, 0.0f);  // away from the other object
    runFor(0.3);                               // the fighter's gate is open again, the holder's not
    EXPECT_FALSE(overlap(enemyFist));
    runFor(0.22);
    EXPECT_FALSE(hand->blockAddforceFixLeg);
    hand->bolbox = true;  // never in boxer mode
    EXPECT_FALSE(overlap(enemyFist));
    hand->bolbox = false;
    EXPECT_TRUE(overlap(enemyFist));
}

}  // namespace
}  // namespace combat_test
