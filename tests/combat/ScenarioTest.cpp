// The real fighter templates: the rig's set-up (joints, knee, auxiliary colliders, leg separation),
// and short fights run by the physics: blows hurt and throw, a kill breaks the ragdoll apart, a
// weapon is held until its joint breaks.
#include "CombatFixture.h"

#include "combat/EnemyMovement.h"
#include "combat/FixLegContact.h"
#include "combat/StickWeaponScript.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

namespace combat_test {
namespace {

// Loads the real templates through the scene loader into the fixture's world, steps the engine
// with frames or runFor, and then reads the components of child parts looked up by name. The first
// tests compare the finished rig with fixed numbers. The later ones let physics run and check only
// outcomes with loose bounds, such as a direction, a minimum distance or a time window. Those that
// depend on gravity set it themselves before spawning, and ports.boxer likewise has to be set
// before a fighter is created.
class ScenarioTest : public CombatTest {
protected:
    engine::SceneObject* spawn(const char* path, engine::Vec2 at) {
        engine::SceneObject* o =
            engine::SceneLoader::instantiate(world, path, nullptr, engine::SpawnPose{engine::Vec3{at}, 0.0f});
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // The child is dereferenced at once, so the name must exist in the rig. A child without a weld
    // gives a null joint instead.
    static engine::FixedJoint* joint(engine::SceneObject* fighter, const char* name) {
        return fighter->findChild(name)->getComponent<engine::FixedJoint>();
    }
};

TEST_F(ScenarioTest, TheRigIsSetUpByName) {
    engine::SceneObject* p = spawn("fighters/Player", {0, -3});
    frames(1);
    // The spelling of these keys is part of the rig. The neck's name ends in a space, and the
    // right lower hand has no space before "(1)" while the left one has, so tidying a string here
    // would make the lookup miss.
    const std::pair<const char*, float> frequencies[] = {
        {"1Quad_Nect ", 18.0f},        {"2Quad_NECT (2)_1_top", 9.0f}, {"1Quad_Nect (1)_2_bot", 9.0f},
        {"2Quad_Hand_Left", 4.0f},     {"2Quad_Hand_Right", 4.0f},     {"2Quad_Hand_Left (1)", 9.0f},
        {"2Quad_Hand_Right(1)", 9.0f}, {"3Quad_Leg_Left", 8.0f},       {"3Quad_Leg_Right", 8.0f},
        {"3Quad_Leg_Left (1)", 6.0f},  {"3Quad_Leg_Right (1)", 6.0f},
    };
    for (const auto& [name, hz] : frequencies) {
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(joint(p, name)->frequency(), hz);
        EXPECT_FLOAT_EQ(joint(p, name)->dampingRatio(), 1.0f);
        EXPECT_EQ(p->findChild(name)->layerName(), "Player1");
        EXPECT_FLOAT_EQ(part(p, name)->rg2d->inertia(), 0.31f);
    }
    auto* knee = p->findChild("3Quad_Leg_Left (1)")->getComponent<engine::HingeJoint>();
    ASSERT_NE(knee, nullptr);
    // The knees mirror each other: negating and swapping the left limits of -10 and 43 gives the
    // -43 and 10 expected on the right. A change to one side needs the matching change on the
    // other.
    EXPECT_EQ(knee->limits(), (engine::AngleLimits{-10.0f, 43.0f}));
    EXPECT_TRUE(knee->useLimits());
    // The hinge sits on the lower leg and connects upwards to the upper leg's body, so the limits
    // describe the shin's angle relative to the thigh.
    EXPECT_EQ(knee->connectedBody(), part(p, "3Quad_Leg_Left")->rg2d.get());
    EXPECT_EQ(p->findChild("3Quad_Leg_Right (1)")->getComponent<engine::HingeJoint>()->limits(),
              (engine::AngleLimits{-43.0f, 10.0f}));

    EXPECT_EQ(part(p, "2Quad_Hand_Left (1)")->nameTag, "HAND");
    EXPECT_EQ(p->findChild("2Quad_Hand_Left (1)")->tag(), "PlayerAttack");
    EXPECT_EQ(p->findChild("HeadPlayer")->tag(), "HEAD");
    // The sides cross over. The player's own lower hand carries "PlayerAttack", while its body
    // parts answer to "EnemyAttack", so a fighter's fists do not match the tag its own body looks
    // for.
    EXPECT_EQ(part(p, "HeadPlayer")->tagHit, "EnemyAttack");
    EXPECT_EQ(part(p, "2Quad_Hand_Left")->nameboxBoxColl, "2Quad_Hand_Left (1)");
    EXPECT_TRUE(part(p, "2Quad_Hand_Left")->boxBoxCollider);
    EXPECT_TRUE(part(p, "2Quad_NECT (2)_1_top")->boxBoxCollider);
    EXPECT_EQ(part(p, "3Quad_Leg_Right")->nameboxBoxColl, "3Quad_Leg_Right (1)");
    EXPECT_TRUE(part(p, "2Quad_Hand_Right(1)")->fixWeapon);

    auto* legs = p->findChild("3Quad_Leg_Left")->getComponent<FixLegContact>();
    ASSERT_NE(legs, nullptr);
    EXPECT_TRUE(legs->checking);
    EXPECT_TRUE(legs->transMainDirec);
    EXPECT_EQ(legs->transMainDirec->name(), "PosFixLeg");
    EXPECT_EQ(legs->swapDual_2.get(), part(p, "3Quad_Leg_Right (1)"));
    // Two hinges are the two knees. Twelve parts fit the eleven names in the table above plus the
    // head.
    EXPECT_EQ(health(p)->hingeJoint2D.size(), 2u);
    EXPECT_EQ(health(p)->swapColorOnHits.size(), 12u);
}

TEST_F(ScenarioTest, TheKneeHoldsAtItsPointThoughTheTemplatesLeaveItOut) {
    for (const char* path : {"fighters/Player", "fighters/EnemyBoxer"}) {
        SCOPED_TRACE(path);
        engine::SceneObject* p = spawn(path, {0, -3});
        for (const char* shin : {"3Quad_Leg_Left (1)", "3Quad_Leg_Right (1)"}) {
            SCOPED_TRACE(shin);
            // The hinge and the weld on each shin must share this anchor, since two joints holding
            // the same pair at different points would pull against each other. The comparison is
            // exact, so the set-up has to assign this very value.
            const engine::Vec2 knee{0.0f, 0.9678017f};
            EXPECT_EQ(p->findChild(shin)->getComponent<engine::HingeJoint>()->anchor(), knee);
            EXPECT_EQ(joint(p, shin)->anchor(), knee);
            EXPECT_TRUE(joint(p, shin)->isSimulated());
        }
        // The one weld stiffness the set-up leaves to the template.
        EXPECT_FLOAT_EQ(joint(p, "HeadPlayer")->frequency(), 10.0f);
        EXPECT_FLOAT_EQ(joint(p, "HeadPlayer")->dampingRatio(), 1.0f);
    }
}

TEST_F(ScenarioTest, BoxersHaveNoLegSeparation) {
    // Set before the spawn because no frame follows it: the set-up has to ask the port while the
    // template is being instantiated.
    ports.boxer = true;
    engine::SceneObject* p = spawn("fighters/PlayerBoxer", {0, -3});
    EXPECT_EQ(p->findChild("3Quad_Leg_Left")->getComponent<FixLegContact>(), nullptr);
}

TEST_F(ScenarioTest, LegsAreSeparatedAtMostEveryHalfSecond) {
    engine::SceneObject* p = spawn("fighters/Player", {0, -3});
    frames(1);
    auto* legs = p->findChild("3Quad_Leg_Left")->getComponent<FixLegContact>();
    legs->minRange = 100.0f;  // always too close
    std::vector<double> separations;
    bool was = false;
    for (int i = 0; i < 100; ++i) {
        frames(1);
        // Counts only the change from false to true. The flag can stay up for several frames, and
        // recording each of them would give gaps of one frame instead of the time between
        // separations.
        if (legs->ignore && !was) separations.push_back(engine.time().realTime());
        was = legs->ignore;
    }
    // At 0.02 s a frame, 100 frames cover 2 s, which leaves room for at least three starts half a
    // second apart. Without this check the loop below could pass with nothing to compare.
    ASSERT_GE(separations.size(), 3u);
    for (std::size_t i = 1; i < separations.size(); ++i)
        EXPECT_GE(separations[i] - separations[i - 1], 0.5 - 1e-6);
    // Far enough apart: nothing happens.
    legs->minRange = 0.0f;
    // Longer than the half-second interval, so a separation already under way can end and a new
    // one would have had its chance to start.
    runFor(0.6);
    EXPECT_FALSE(legs->ignore);
    // After death the legs are left alone.
    health(p)->changeHealth(1000);
    frames(6);
    // Puts the legs back to always too close, so that death is the only thing left that can keep
    // the flag down.
    legs->minRange = 100.0f;
    frames(5);
    EXPECT_FALSE(legs->ignore);
}

TEST_F(ScenarioTest, AnEnemyDrivenIntoThePlayersFistsIsHurtAndThrown) {
    physics->setGravity({0.0f, -9.81f});
    engine::SceneObject* p = spawn("fighters/Player", {-1.5f, -4});
    engine::SceneObject* e = spawn("fighters/Enemy", {1.5f, -4});
    e->getComponent<EnemyMovement>()->rangeAttack = 0.0f;  // keeps coming
    bool hurt = false, thrown = false;
    // The cap is 400 frames, or 8 s. A blow that hurts without throwing does not end the loop; the
    // next one gets another try.
    for (int i = 0; i < 400 && !thrown; ++i) {
        const int before = health(e)->dame;
        frames(1);
        if (health(e)->dame > before) {
            hurt = true;
            // The blow's push shows in the body's velocity only after another physics step, so the
            // velocity is read one frame after the damage.
            frames(1);
            const engine::Vec2 away = e->transform().position().xy() - p->transform().position().xy();
            // A positive dot product means the enemy moves away from the player, whatever the
            // angle. With away = (2, 0), a velocity of (1, 3) gives 2 and counts as thrown, while
            // (-1, 3) gives -2 and does not.
            thrown = engine::Vec2::dot(movement(e)->rigi2d->velocity(), away) > 0.0f;
        }
    }
    EXPECT_TRUE(hurt);
    EXPECT_TRUE(thrown);
}

TEST_F(ScenarioTest, AKillBreaksTheRagdollApartAndTheEnemyGoesAfterItsTime) {
    physics->setGravity({0.0f, -9.81f});
    engine::SceneObject* e = spawn("fighters/Enemy", {5, 2});
    frames(2);
    // The root and the head are destroyed during this test, so they are held by handles, which
    // turn false when their object goes. The raw pointers e and h must not be used after the root
    // has gone.
    engine::Handle<engine::SceneObject> root = e;
    HealthScript* h = health(e);
    engine::Handle<SwapColorOnHit> head = part(e, "HeadPlayer");
    const engine::Vec2 headAt = head->object().transform().position().xy();
    // The argument is damage, so passing the full health kills in one blow.
    h->changeHealth(h->health);
    frames(6);
    EXPECT_EQ(head->object().parent(), nullptr);
    EXPECT_EQ(e->findChild("CenterPoint"), nullptr);  // the centre point follows the head
    EXPECT_EQ(head->object().findChild("CenterPoint")->parent(), &head->object());
    runFor(0.5);
    EXPECT_GT(engine::Vec2::distance(head->object().transform().position().xy(), headAt), 0.3f);
    // With the six frames and the half second before it, this reaches about 4.2 s after the kill,
    // when the root must be gone. The loose parts get a further 0.3 s, as they are no longer its
    // children and go after it.
    runFor(3.6);
    EXPECT_FALSE(root);
    runFor(0.3);
    EXPECT_FALSE(head);  // the loose parts follow their root
}

TEST_F(ScenarioTest, ARevivedPlayerComesBackWholeAtTheOrigin) {
    physics->setGravity({0.0f, -9.81f});
    engine::SceneObject* p = spawn("fighters/Player", {-6, -4});
    frames(2);
    HealthScript* h = health(p);
    // Local positions are taken while the rig is whole. They are matched by index later, so the
    // health script's part list must keep its order through break-up and revival.
    std::vector<engine::Vec2> rest;
    for (auto& part : h->swapColorOnHits)
        rest.push_back(part->transform().localPosition().xy());
    h->changeHealth(h->health);
    runFor(2.0);  // broken up and scattered
    h->RevivePlayer();
    // The two waits bracket the length of the revival: still running at 6.5 s, finished by 6.8 s.
    runFor(6.5);
    EXPECT_TRUE(h->inRevive);
    EXPECT_LT(p->transform().position().xy().length(), 0.01f);  // pinned at the origin
    runFor(0.3);
    EXPECT_FALSE(h->deathed);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        SCOPED_TRACE(h->swapColorOnHits[i]->object().name());
        const engine::Vec2 now = h->swapColorOnHits[i]->transform().localPosition().xy();
        // Whole again: every part near its place in the rig (the pose may have turned a little).
        EXPECT_LT(engine::Vec2::distance(now, rest[i]), 1.0f);
    }
    EXPECT_EQ(p->findChild("FollowPoint")->parent(), p);
}

TEST_F(ScenarioTest, AWeaponPickedUpIsHeldUntilItsJointBreaks) {
    // Without gravity the stick stays beside the hand until it is picked up, and the force added
    // below is the main load on its joint.
    physics->setGravity({0.0f, 0.0f});
    engine::SceneObject* p = spawn("fighters/Player", {0, -3});
    frames(1);
    engine::SceneObject* handObject = p->findChild("2Quad_Hand_Right(1)");
    const engine::Vec2 at = handObject->transform().position().xy();
    engine::SceneObject* w = spawn("weapons/Stick", at + engine::Vec2{0.0f, -0.4f});
    StickWeaponScript* s = w->getComponent<StickWeaponScript>();
    for (int i = 0; i < 30 && !s->used; ++i)
        frames(1);
    ASSERT_TRUE(s->used);
    EXPECT_EQ(w->parent(), handObject);
    runFor(1.0);
    EXPECT_TRUE(s->used);  // held while nothing pulls hard
    // Pushes once per frame and stops as soon as the joint gives way. Fifty frames, or 1 s, is the
    // limit.
    for (int i = 0; i < 50 && s->used; ++i) {
        s->rg2d->addForce({0.0f, 40000.0f});
        frames(1);
    }
    EXPECT_FALSE(s->used);
    EXPECT_EQ(w->parent(), nullptr);
}

TEST_F(ScenarioTest, TheSandboxHoldsTogetherWhileItsFightersFight) {
    ASSERT_TRUE(engine.scenes().loadNow("Sandbox"));
    std::vector<engine::SceneObject*> enemies;
    world.findAllWithTag("Enemy", enemies);
    // Must stop the test on a mismatch, because enemies[0] and enemies[1] are indexed below.
    ASSERT_EQ(enemies.size(), 2u);
    engine::SceneObject* player = world.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NE(world.find("Pistol"), nullptr);
    EXPECT_NE(world.find("Spikes"), nullptr);
    std::vector<StickWeaponScript*> weapons;
    world.findObjectsOfType(weapons);
    EXPECT_GE(weapons.size(), 6u);

    // A fighter may die and be removed during the 600 frames (12 s), so handles are kept across
    // frames, whereas the raw pointers in the loop are queried afresh each frame.
    const engine::Handle<HealthScript> healths[] = {player->getComponent<HealthScript>(),
                                                    enemies[0]->getComponent<HealthScript>(),
                                                    enemies[1]->getComponent<HealthScript>()};
    int damage = 0;
    float worstStretch = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        frames(1);
        std::vector<HealthScript*> fighters;
        world.findObjectsOfType(fighters);
        for (HealthScript* h : fighters) {
            // A dead fighter's parts are meant to scatter, so counting them would break the
            // stretch limit.
            if (h->deathed) continue;
            const engine::Vec2 root = h->object().transform().position().xy();
            for (auto& p : h->swapColorOnHits)
                if (p)
                    worstStretch = std::max(
                        worstStretch, engine::Vec2::distance(p->object().transform().position().xy(), root));
        }
        for (const auto& h : healths)
            if (h) damage = std::max(damage, h->dame);
    }
    EXPECT_GT(damage, 0);           // the enemies found the player
    EXPECT_LT(worstStretch, 8.0f);  // no living ragdoll comes apart (its feet hang 5.5 below the root)
}

}  // namespace
}  // namespace combat_test
