// Fighter steering and enemy steering: the gravity rule at y = 0, acceleration, turning, the boxer
// power, chasing and backing away, and the evasive manoeuvre with its timings.
#include "CombatFixture.h"

#include "combat/AutoCheckOut.h"
#include "combat/EnemyMovement.h"
#include "combat/PlayerMovement.h"
#include "combat/PlayerNumberTwoMovement.h"
#include "core/BadLogic.h"
#include "engine/input/Input.h"

#include <cmath>

namespace combat_test {
namespace {

// Drives fighters through their movement scripts and reads back the stick values h and v, the
// velocities and the state flags. Enemies come from makeEnemyAt, which adds the steering by hand,
// and they need a player in the world to steer at. An enemy's range flag and its direction settle
// on successive frames, so many checks step one frame for the flag and another for the stick.
// Boxer scenes have to be declared before the fighters are made. A frame lasts 0.02 s, which the
// timing numbers rely on.
class SteeringTest : public CombatTest {
protected:
    /// The match flow says the scene is a boxer scene.
    void makeBoxerScene() { ports.boxer = true; }
    engine::SceneObject* makeEnemyAt(engine::Vec2 at, float range) {
        FighterDef def = standardFighter("Enemy", at);
        engine::SceneObject* enemy = makeFighter(def);
        // The link to the movement script is set here because the fighter is built from a
        // definition, not a template. Both fields must be in place before the first frame runs the
        // steering.
        auto* steering = enemy->addComponent<EnemyMovement>();
        steering->movement = movement(enemy);
        steering->rangeAttack = range;
        return enemy;
    }
};

TEST_F(SteeringTest, CrossingTheHorizonFlipsGravityAndTheMainBodyHasTwiceTheScale) {
    engine::SceneObject* fighter = makeFighter(standardFighter("Player", {0, -2}));
    frames(1);
    MovementScript* m = movement(fighter);
    // The sign of the scale follows the side of y = 0: positive below, negative above. With
    // gravity pointing down, a fighter is therefore pulled away from the horizon on both sides.
    EXPECT_FALSE(m->isUp);
    EXPECT_FLOAT_EQ(m->rigi2d->gravityScale(), 2.0f);
    EXPECT_FLOAT_EQ(part(fighter, "Body")->rg2d->gravityScale(), 1.0f);

    fighter->transform().setPosition(engine::Vec2{0.0f, 0.0f});  // exactly 0: nothing changes
    frames(1);
    EXPECT_FALSE(m->isUp);
    fighter->transform().setPosition(engine::Vec2{0.0f, 0.5f});
    frames(1);
    EXPECT_TRUE(m->isUp);
    EXPECT_FLOAT_EQ(m->rigi2d->gravityScale(), -2.0f);
    EXPECT_FLOAT_EQ(part(fighter, "Body")->rg2d->gravityScale(), -1.0f);
}

TEST_F(SteeringTest, AccelerationStepIsTheGameSpeedOrATenthAndTurningFollowsTheStick) {
    // Zero selects the fallback step of 0.1. The value is static and shared by all fighters, so it
    // is set explicitly instead of relying on what an earlier test left.
    BadLogic::speedVelocity = 0.0f;
    engine::SceneObject* fighter = makeFighter(standardFighter("Player", {0, -5}));
    frames(1);
    MovementScript* m = movement(fighter);
    EXPECT_FLOAT_EQ(m->speedVelocity, 0.1f);

    m->setHV(0.0f, 1.0f);  // up: +90 degrees per second
    const float before = m->rigi2d->rotation();
    frames(10);
    // Ten frames are 0.2 s, and 90 degrees per second gives 18 degrees. The tolerance of 2 leaves
    // room for the physics.
    EXPECT_NEAR(m->rigi2d->rotation() - before, 90.0f * 0.2f, 2.0f);
    EXPECT_GT(m->rigi2d->velocity().y, 0.0f);
    // The first frame, run before the stick was moved, counts as well: the speed builds up without
    // input.
    EXPECT_NEAR(m->speedTemp, 1.1f, 1e-4f);  // eleven frames of 0.1
}

TEST_F(SteeringTest, BoxerFightersGainPowerAndTheirPartsCopyHalfTheSceneValue) {
    makeBoxerScene();
    engine::SceneObject* fighter = makeFighter(standardFighter("Player", {0, -5}));
    frames(1);
    EXPECT_FLOAT_EQ(movement(fighter)->power, 300.0f);
    EXPECT_FLOAT_EQ(part(fighter, "Body")->power, 50.0f);
    EXPECT_FLOAT_EQ(part(fighter, "Body")->ratioAddForceDame, 6.0f);
    EXPECT_FLOAT_EQ(part(fighter, "Fist")->ratioPowerAttack, 0.3f);
}

TEST_F(SteeringTest, EnemyChasesOutOfRangeAndBacksAwayInRange) {
    engine::SceneObject* player = makeFighter(standardFighter("Player", {0, -5}));
    engine::SceneObject* enemy = makeEnemyAt({10, -5}, 4.0f);
    frames(1);  // in range at construction: the first frame backs away
    MovementScript* m = movement(enemy);
    auto* s = enemy->getComponent<EnemyMovement>();
    EXPECT_TRUE(s->callStart);
    EXPECT_FALSE(s->inRanger);
    frames(1);
    // The enemy stands at x = 10 and the player at x = 0 on the same height, so the normalised
    // direction is close to (-1, 0).
    EXPECT_NEAR(m->h, -1.0f, 1e-3f);  // towards the player's FollowPoint

    // Sets the range just above the current distance. The next frame raises the flag, and only the
    // frame after that turns the stick round.
    s->rangeAttack = s->distance + 0.05f;
    frames(1);
    EXPECT_TRUE(s->inRanger);
    frames(1);
    EXPECT_NEAR(m->h, 1.0f, 1e-3f);  // away from the player
    (void)player;
}

TEST_F(SteeringTest, AnEnemyExactlyAtItsRangeIsInRangeAndBacksAway) {
    makeFighter(standardFighter("Player", {0, -5}));
    engine::SceneObject* enemy = makeEnemyAt({10, -5}, 1.0f);
    movement(enemy)->moveSpeed = 0.0f;  // steering adds no velocity: the distance stays put
    frames(2);
    auto* s = enemy->getComponent<EnemyMovement>();
    ASSERT_FALSE(s->inRanger);
    s->rangeAttack = s->distance;
    frames(1);
    EXPECT_TRUE(s->inRanger);
    frames(1);
    EXPECT_NEAR(movement(enemy)->h, 1.0f, 1e-3f);  // away from the player
    // The largest float below the distance, so the smallest possible step already puts the enemy
    // out of range. Together with the equal case above, this pins the comparison to "distance less
    // than or equal to range".
    s->rangeAttack = std::nextafter(s->distance, 0.0f);
    frames(2);
    EXPECT_FALSE(s->inRanger);
    EXPECT_NEAR(movement(enemy)->h, -1.0f, 1e-3f);  // and back again
}

TEST_F(SteeringTest, EnemyKeepsItsLastDirectionWhileThePlayerIsDead) {
    engine::SceneObject* player = makeFighter(standardFighter("Player", {0, -5}));
    engine::SceneObject* enemy = makeEnemyAt({10, -5}, 2.0f);
    frames(1);
    // Sets the flag directly instead of dealing damage, so the player's body stays whole and in
    // place and only the flag can stop the steering.
    health(player)->deathed = true;
    // Chasing would give about (-1, 0) here, so these values survive only if the steering leaves
    // the stick alone.
    movement(enemy)->setHV(0.3f, 0.7f);
    frames(2);
    EXPECT_FLOAT_EQ(movement(enemy)->h, 0.3f);
    EXPECT_FLOAT_EQ(movement(enemy)->v, 0.7f);
}

TEST_F(SteeringTest, ManoeuvreBacksOffThenSlidesSidewaysByTheSmallerComponent) {
    struct Case {
        engine::Vec2 toPlayer;
        engine::Vec2 sideways;
    };
    // The sideways direction is the direction to the player with its smaller component negated:
    // (0.6, 0.8) becomes (-0.6, 0.8). On a tie y is negated, so (1, 1) normalises to (0.7071,
    // 0.7071) and gives (0.7071, -0.7071). This is not an exact right angle: the first case still
    // has 0.28 of its length towards the player.
    const Case cases[] = {
        {{0.6f, 0.8f}, {-0.6f, 0.8f}}, {{0.8f, 0.6f}, {0.8f, -0.6f}}, {{1.0f, 1.0f}, {0.7071f, -0.7071f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.toPlayer.x << ", " << c.toPlayer.y);
        engine::SceneObject* player = makeFighter(standardFighter("Player", {0, -5}));
        engine::SceneObject* enemy = makeEnemyAt({0, 0}, 0.5f);
        frames(1);
        // Put the enemy's centre so that the player's FollowPoint lies along `toPlayer` from it.
        const engine::Vec2 follow = player->findChild("FollowPoint")->transform().position().xy();
        // The steering measures from the centre point, not the root, so its offset is taken out
        // when the root is placed. At 20 units, a small drift of either fighter hardly changes the
        // direction.
        const engine::Vec2 centreOffset = enemy->findChild("CenterPoint")->transform().localPosition().xy();
        enemy->transform().setPosition(follow - c.toPlayer.normalized() * 20.0f - centreOffset);
        auto* steering = enemy->getComponent<EnemyMovement>();
        steering->switchDirection();
        frames(1);
        MovementScript* m = movement(enemy);
        const engine::Vec2 away = -c.toPlayer.normalized();
        EXPECT_NEAR(m->h, away.x, 0.02f);
        EXPECT_NEAR(m->v, away.y, 0.02f);
        // Passes the half second of backing off, after which the sideways phase begins.
        runFor(0.55);
        EXPECT_TRUE(steering->move90);
        // The enemy has moved while backing off, so it is put back on the same line. Otherwise the
        // direction to the player would no longer match the case.
        enemy->transform().setPosition(follow - c.toPlayer.normalized() * 20.0f - centreOffset);
        frames(1);
        EXPECT_NEAR(m->h, c.sideways.x, 0.02f);
        EXPECT_NEAR(m->v, c.sideways.y, 0.02f);
        // Both fighters go before the next case, and a frame is run to complete the removal, so
        // that the next enemy cannot steer at the old player.
        world.destroy(player);
        world.destroy(enemy);
        frames(1);
    }
}

TEST_F(SteeringTest, ManoeuvreTimingsAndTheBlockOnANewOne) {
    makeFighter(standardFighter("Player", {0, -5}));
    engine::SceneObject* enemy = makeEnemyAt({10, -5}, 1.0f);
    frames(1);
    auto* s = enemy->getComponent<EnemyMovement>();
    s->switchDirection();
    EXPECT_TRUE(s->switchDirec && s->moveBackward && s->blockSwitch && !s->move90);
    // The timeline from the start is backing off until 0.5 s, sliding until 1.5 s, then a block on
    // new manoeuvres that is still on at 1.5 s and has ended by 5.55 s. The last wait is 4.05 s
    // for that reason.
    runFor(0.5);
    EXPECT_TRUE(s->move90);
    EXPECT_FALSE(s->moveBackward);
    runFor(1.0);
    EXPECT_FALSE(s->switchDirec);
    EXPECT_TRUE(s->blockSwitch);
    s->switchDirection();  // blocked: nothing starts
    EXPECT_FALSE(s->switchDirec);
    runFor(4.05);
    EXPECT_FALSE(s->blockSwitch);
}

TEST_F(SteeringTest, BoxerEnemyInRangeStopsItsSteeringVelocityAndStartsAManoeuvre) {
    makeBoxerScene();
    engine::SceneObject* player = makeFighter(standardFighter("Player", {0, -5}));
    engine::SceneObject* enemy = makeEnemyAt({1, -5}, 5.0f);
    frames(2);
    auto* s = enemy->getComponent<EnemyMovement>();
    EXPECT_EQ(s->transPlayer.get(), player);  // boxers steer at the root
    EXPECT_TRUE(s->inRanger);
    EXPECT_TRUE(movement(enemy)->inranger);
    // Nothing here calls switchDirection: for a boxer, being in range is enough to start the
    // manoeuvre.
    EXPECT_TRUE(s->switchDirec);
}

TEST_F(SteeringTest, AllyPushStartsTheManoeuvreEvenWhileItsGateIsClosed) {
    makeFighter(standardFighter("Player", {0, -5}));
    engine::SceneObject* enemy = makeEnemyAt({10, -5}, 1.0f);
    frames(1);
    // This flag is the closed gate. The push below must start the manoeuvre regardless of it.
    movement(enemy)->addForceFixAI = true;
    movement(enemy)->add_force_FixAI({1, 0});
    EXPECT_TRUE(enemy->getComponent<EnemyMovement>()->switchDirec);
}

TEST_F(SteeringTest, BoxerEnemyInRangeGetsNoSteeringVelocityUntilItLeavesTheRange) {
    makeBoxerScene();
    makeFighter(standardFighter("Player", {0, -5}));
    engine::SceneObject* enemy = makeEnemyAt({6, -5}, 10.0f);  // in range, out of reach
    frames(2);
    MovementScript* m = movement(enemy);
    ASSERT_TRUE(m->inranger);
    ASSERT_FALSE(m->isAdded);
    // With the steering still enabled, it would rewrite the stick and the range flag each frame,
    // and the test could not change the flag alone.
    enemy->getComponent<EnemyMovement>()->setEnabled(false);  // hold the steering still
    m->setHV(1.0f, 0.0f);                                     // to the right: no turning either
    // Clears the velocity so that any sideways speed seen later must come from steering. Clearing
    // the flag is then the only change between the standstill and the movement.
    m->rigi2d->setVelocity({0.0f, 0.0f});
    frames(5);
    EXPECT_NEAR(m->rigi2d->velocity().x, 0.0f, 1e-3f);
    m->inranger = false;
    frames(2);
    EXPECT_GT(m->rigi2d->velocity().x, 0.5f);
}

TEST_F(SteeringTest, EachHumanFighterReadsItsOwnAxesAndReportsItsHealthLeftTruncated) {
    auto& input = static_cast<engine::Input&>(engine.addModule(std::make_unique<engine::Input>(false)));
    engine::SceneObject* one = makeFighter(standardFighter("Player", {-5, -5}));
    auto* first = one->addComponent<PlayerMovement>();
    engine::SceneObject* two = makeFighter(standardFighter("Enemy", {5, -5}));
    auto* second = two->addComponent<PlayerNumberTwoMovement>();
    // The four axes get four different values, so a fighter reading the wrong axis or the other
    // fighter's would show.
    input.setOverride("Horizontal", 0.5f);
    input.setOverride("Vertical", -0.25f);
    input.setOverride("Horizontal2", -1.0f);
    input.setOverride("Vertical2", 0.75f);
    frames(2);
    EXPECT_EQ(PlayerMovement::Instance.get(), first);
    EXPECT_EQ(PlayerNumberTwoMovement::Instance.get(), second);
    EXPECT_FLOAT_EQ(movement(one)->h, 0.5f);
    EXPECT_FLOAT_EQ(movement(one)->v, -0.25f);
    EXPECT_FLOAT_EQ(movement(two)->h, -1.0f);
    EXPECT_FLOAT_EQ(movement(two)->v, 0.75f);

    // The percentage is the health left over the total, with the fraction cut off: (3 - 1) / 3 is
    // 66.67 and gives 66, not 67. Damage equal to health gives 0, and no damage gives 100.
    const struct { int health, dame, left; } cases[] = {{10, 3, 70}, {3, 1, 66}, {3, 3, 0}, {7, 0, 100}};
    for (const auto& c : cases) {
        health(one)->health = health(two)->health = c.health;
        health(one)->dame = health(two)->dame = c.dame;
        EXPECT_EQ(first->perHealthLeft(), c.left) << c.health << " " << c.dame;
        EXPECT_EQ(second->perHealthLeft(), c.left) << c.health << " " << c.dame;
    }
    first->resetDameHealth();
    EXPECT_EQ(health(one)->dame, 0);
}

TEST_F(SteeringTest, TheCentrePointGoesOntoTheHeadAndBackTwoPointSevenOneBelowTheRoot) {
    engine::SceneObject* p = engine::SceneLoader::instantiate(
        world, "fighters/Player", nullptr, engine::SpawnPose{engine::Vec3{3, -4, 0}, 0.0f});
    ASSERT_NE(p, nullptr);
    frames(1);
    engine::SceneObject* centre = p->findChild("FollowPoint");
    ASSERT_NE(centre, nullptr);
    auto* check = centre->getComponent<AutoCheckOut>();
    ASSERT_NE(check, nullptr);
    // A local offset that neither call should keep. Moving to the head must reset it to zero, and
    // moving back must set (0, -2.71) instead of restoring this position.
    centre->transform().setLocalPosition({1.0f, 0.5f, 0.0f});  // wherever the scene had put it
    check->_findParentHead();
    EXPECT_EQ(centre->parent(), p->findChild("HeadPlayer"));
    EXPECT_NEAR(centre->transform().localPosition().xy().length(), 0.0f, 1e-5f);
    check->findParentPlayer();
    EXPECT_EQ(centre->parent(), p);
    EXPECT_NEAR(centre->transform().localPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre->transform().localPosition().y, -2.71f, 1e-5f);
}

}  // namespace
}  // namespace combat_test
