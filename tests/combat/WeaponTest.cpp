// Melee weapons and pick-up on the real weapon templates: taking, the holder's layers, dropping
// when the joint breaks, the release wait, parries, the nunchaku's two pieces, blades, the weapon's
// damage block; firearms and the bullet pool.
#include "CombatFixture.h"

#include "combat/AutoStickAttack.h"
#include "combat/BulletPistol.h"
#include "combat/BulletPoolingManager.h"
#include "combat/PistolWeaponScript.h"
#include "combat/SawBladeScript.h"
#include "combat/StickWeaponScript.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/PreferenceStore.h"

namespace combat_test {
namespace {

// Exercises weapon scripts on a live world, with a fighter whose extra hand part can pick things
// up. Each test instantiates templates, lets a frame pass, then calls the contact, trigger or
// release handlers directly with hand-made data, so nothing depends on bodies really colliding.
// Results are read from the public state of the hand, the weapon and the physics layer table, some
// straight after the call and others once a cool-down has run out. The firearm tests build on the
// same fixture and add a bullet pool, whose active objects are counted as shots in flight.
class WeaponTest : public CombatTest {
protected:
    engine::SceneObject* player = nullptr;
    PickUpWeapon* hand = nullptr;

    // The hand is appended to the definition before the fighter is built, because the lookup below
    // expects it as a child object. A frame then passes, so that every test body starts with a
    // fighter that has already been through one update.
    void SetUp() override {
        FighterDef def = standardFighter("Player", {0, -5});
        def.parts.push_back({"Hand", {-1.0f, 0}, "", "Attack", TYPE_ATTACK::PUNCH, true, true, true});
        player = makeFighter(def);
        hand = player->findChild("Hand")->getComponent<PickUpWeapon>();
        frames(1);
    }
    // A failed load is recorded with its path, but the null is still returned: the fatal ASSERT
    // macros only work in functions that return void.
    engine::SceneObject* spawn(const char* path, engine::Vec2 at) {
        engine::SceneObject* w =
            engine::SceneLoader::instantiate(world, path, nullptr, engine::SpawnPose{engine::Vec3{at}, 0.0f});
        EXPECT_NE(w, nullptr) << path;
        return w;
    }
    // Calls the handler synchronously, so the hand has taken or refused the object by the time
    // this returns and callers can check the outcome without running a frame.
    static void touchHolder(PickUpWeapon* holder, engine::SceneObject* other) {
        engine::Contact c;
        c.otherObject = other;
        c.pointCount = 1;
        holder->onContactBegin(c);
    }
    // Looks on the given object itself, so for a nunchaku the root and its second piece each yield
    // their own script.
    static StickWeaponScript* stick(engine::SceneObject* w) { return w->getComponent<StickWeaponScript>(); }
    int layer(const char* name) { return engine.project().layerIndex(name); }
};

TEST_F(WeaponTest, TouchingAFreeWeaponTakesItAndItsLayerStopsMeetingTheHolder) {
    engine::SceneObject* w = spawn("weapons/Stick", {-1, -8});
    frames(1);
    touchHolder(hand, w);
    StickWeaponScript* s = stick(w);
    EXPECT_TRUE(hand->picked);
    EXPECT_TRUE(s->used);
    EXPECT_TRUE(s->ofPlayer);
    EXPECT_EQ(w->parent(), &hand->object());
    EXPECT_EQ(w->layerName(), "WeaponPlayer");
    EXPECT_FLOAT_EQ(w->transform().localRotation(), -90.0f);
    ASSERT_TRUE(s->fixedJoint2D);
    EXPECT_TRUE(s->fixedJoint2D->enabled());
    EXPECT_EQ(s->fixedJoint2D->connectedBody(), hand->rg2d.get());
    // Collision is switched per pair of layers, not per object, so taking one weapon changes the
    // rule for everything on these two layers.
    EXPECT_FALSE(physics->layersCollide(layer("Player1"), layer("WeaponPlayer")));
    EXPECT_FALSE(physics->layersCollide(layer("WeaponPlayer"), layer("LIMIT")));
    // The trigger area of the holder is on for 0.5 s of real time.
    ASSERT_TRUE(hand->triggerFixWeapon);
    EXPECT_TRUE(hand->triggerFixWeapon->activeSelf());
    runFor(0.55);
    EXPECT_FALSE(hand->triggerFixWeapon->activeSelf());
}

TEST_F(WeaponTest, EachKindIsHeldAtItsOwnAngleAndBatonsAreMirroredByHand) {
    struct Case {
        const char* weapon;
        bool left;
        float rotation;
        engine::Vec3 scale;
    };
    // For the baton only the sign of the y scale depends on the hand: left is (-1, -1) and right
    // is (-1, 1), both at 180 degrees. The dagger keeps its scale and turns instead, 0 degrees on
    // the left and 180 on the right.
    const Case cases[] = {
        {"weapons/Dagger", true, 0.0f, {1, 1, 1}},    {"weapons/Dagger", false, 180.0f, {1, 1, 1}},
        {"weapons/Baton", true, 180.0f, {-1, -1, 1}}, {"weapons/Baton", false, 180.0f, {-1, 1, 1}},
        {"weapons/Sword", false, -90.0f, {1, 1, 1}},  {"weapons/Nunchaku", true, -90.0f, {1, 1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weapon << (c.left ? " left" : " right"));
        engine::SceneObject* w = spawn(c.weapon, {-1, -8});
        frames(1);
        hand->isLeft = c.left;
        // A hand marked as picked refuses every touch, so the mark left by the previous round is
        // cleared here instead of waiting out the release.
        hand->picked = false;
        touchHolder(hand, w);
        ASSERT_TRUE(stick(w)->used);
        EXPECT_NEAR(w->transform().localRotation(), c.rotation, 1e-3f);
        const engine::Vec3 scale = w->transform().localScale();
        EXPECT_FLOAT_EQ(scale.x, c.scale.x);
        EXPECT_FLOAT_EQ(scale.y, c.scale.y);
        world.destroy(w);
        frames(1);
    }
}

TEST_F(WeaponTest, AHeldWeaponCannotBeTakenAndADeadHandTakesNothing) {
    engine::SceneObject* w = spawn("weapons/Sword", {-1, -8});
    frames(1);
    stick(w)->used = true;  // held by someone else
    touchHolder(hand, w);
    EXPECT_FALSE(hand->picked);

    stick(w)->used = false;
    // The weapon is free again and the hand is empty, so the death flag is the only thing left
    // that can cause the refusal below.
    health(player)->deathed = true;
    touchHolder(hand, w);
    EXPECT_FALSE(hand->picked);
    EXPECT_FALSE(stick(w)->used);
}

TEST_F(WeaponTest, ABrokenJointDropsTheWeaponAndTheHandWaitsTwoSecondsForAnother) {
    engine::SceneObject* w = spawn("weapons/Stick", {-1, -8});
    frames(1);
    touchHolder(hand, w);
    StickWeaponScript* s = stick(w);
    world.destroyComponentNow(s->fixedJoint2D.get());  // what the physics does past the break force
    frames(1);
    EXPECT_FALSE(s->used);
    EXPECT_EQ(w->parent(), nullptr);
    EXPECT_EQ(w->layer(), 0);
    ASSERT_TRUE(s->fixedJoint2D);  // a new, idle joint
    EXPECT_FALSE(s->fixedJoint2D->enabled());
    EXPECT_TRUE(physics->layersCollide(layer("Player1"), layer("WeaponPlayer")));
    w->transform().setPosition(engine::Vec2{30.0f, 30.0f});  // out of reach, or the hand takes it again

    engine::SceneObject* other = spawn("weapons/Dagger", {-1, -8});
    frames(1);
    EXPECT_TRUE(hand->picked);  // releasing
    touchHolder(hand, other);
    EXPECT_FALSE(stick(other)->used);
    runFor(2.05);
    EXPECT_FALSE(hand->picked);
    touchHolder(hand, other);
    EXPECT_TRUE(stick(other)->used);
    EXPECT_FLOAT_EQ(other->transform().localRotation(), 0.0f);  // a dagger in a left hand
}

TEST_F(WeaponTest, DeathDropsTheWeapon) {
    engine::SceneObject* w = spawn("weapons/Baton", {-1, -8});
    frames(1);
    touchHolder(hand, w);
    // No frame runs before the checks, so the drop has to happen inside this call.
    part(player, "Hand")->add_froceOnDeath();
    EXPECT_FALSE(stick(w)->used);
    EXPECT_EQ(w->parent(), nullptr);
}

TEST_F(WeaponTest, HeldWeaponsMeetingParryAtMostOncePerSecond) {
    engine::SceneObject* a = spawn("weapons/Stick", {3, -8});
    frames(1);
    StickWeaponScript* s = stick(a);
    // Set directly, without a hand or a pick-up, since the parry is judged here from the weapon's
    // own state.
    s->used = true;
    engine::SceneObject* b = spawn("weapons/Sword", {4, -8});
    engine::Contact c;
    c.otherObject = b;
    c.pointCount = 1;
    // Halfway between the two weapons, at x = (3 + 4) / 2.
    c.points[0] = {3.5f, -8.0f};
    s->onContactBegin(c);
    EXPECT_TRUE(s->attacked);
    EXPECT_TRUE(s->contactWeapon);
    runFor(1.05);
    EXPECT_FALSE(s->attacked);
    EXPECT_FALSE(s->contactWeapon);
    s->onContactStay(c);  // a lasting contact parries too
    EXPECT_TRUE(s->attacked);
}

// The calls come at 0 s and 0.2 s. At 0.3 s a quarter second counted from the first call is
// already over, so the block can only still be on because of the second. At 0.6 s, 0.4 s after the
// last call, it must be off and the call counter back at zero.
TEST_F(WeaponTest, DamageBlockClosesAQuarterSecondAfterTheLastHit) {
    engine::SceneObject* w = spawn("weapons/Stick", {3, -8});
    frames(1);
    StickWeaponScript* s = stick(w);
    s->resetBlockDame();
    runFor(0.2);
    s->resetBlockDame();  // extends: the next wait sees a new call
    runFor(0.1);
    EXPECT_TRUE(s->blockdame);
    runFor(0.3);
    EXPECT_FALSE(s->blockdame);
    EXPECT_EQ(s->countBlockDame, 0);
}

TEST_F(WeaponTest, NunchakuTakenByItsSecondPieceSetsUpBothAndDropsBoth) {
    engine::SceneObject* n = spawn("weapons/Nunchaku", {-1, -8});
    frames(1);
    engine::SceneObject* second = n->findChild("Second");
    touchHolder(hand, second);
    // The hand remembers the piece that was touched, while it is the root object that gets
    // parented to the hand; the second piece follows as its child.
    EXPECT_EQ(hand->stickWeapon.get(), stick(second));
    EXPECT_TRUE(stick(n)->used);
    EXPECT_TRUE(stick(second)->used);
    EXPECT_EQ(n->parent(), &hand->object());
    // Gives the hand's per-frame work a chance to mistake the touched piece, which is not its
    // direct child, for a lost weapon.
    frames(2);
    EXPECT_FALSE(hand->delayOff);  // the main piece is still in the hand
    // Releasing through the remembered second piece must free the main one too, and at once, as no
    // frame follows.
    hand->_freeWeapon();
    EXPECT_FALSE(stick(n)->used);
    EXPECT_FALSE(stick(second)->used);
    EXPECT_EQ(n->parent(), nullptr);
}

TEST_F(WeaponTest, AnAxeBladeIsAHazardOnlyWhileHeld) {
    engine::SceneObject* axe = spawn("weapons/Axe", {-1, -8});
    frames(1);
    engine::SceneObject* blade = axe->findChild("AxeCollider");
    EXPECT_EQ(blade->tag(), "Untagged");
    touchHolder(hand, axe);
    EXPECT_EQ(blade->tag(), "SPIKES");
    EXPECT_EQ(blade->layerName(), "SAWofPLAYER");
    stick(axe)->resetStick();
    EXPECT_EQ(blade->tag(), "Untagged");
    EXPECT_EQ(blade->layerName(), "Axe");
}

// Three weapons of one side are held by two fighters, so the layer rule has to depend on what the
// whole side holds and not on the fighter who drops. The order of release is stick, sword,
// nunchaku, leaving two, one and no weapons held.
TEST_F(WeaponTest, TheHolderAndItsWeaponLayerMeetAgainOnlyWhenTheSidesLastWeaponIsDropped) {
    FighterDef def = standardFighter("Player", {0, 5});
    def.name = "TwoHanded";
    def.parts.push_back({"Hand", {-1.0f, 0}, "", "Attack", TYPE_ATTACK::PUNCH, true, true, true});
    def.parts.push_back({"Hand2", {1.0f, 0}, "", "Attack", TYPE_ATTACK::PUNCH, true, true, true});
    engine::SceneObject* other = makeFighter(def);
    engine::SceneObject* a = spawn("weapons/Stick", {-1, -8});
    engine::SceneObject* b = spawn("weapons/Nunchaku", {1, -8});
    engine::SceneObject* c = spawn("weapons/Sword", {1, 8});
    frames(1);
    touchHolder(hand, a);
    touchHolder(other->findChild("Hand")->getComponent<PickUpWeapon>(), c);
    touchHolder(other->findChild("Hand2")->getComponent<PickUpWeapon>(), b->findChild("Second"));
    ASSERT_TRUE(stick(a)->used && stick(b)->used && stick(c)->used);
    // From here on the name player means a layer index and hides the fixture's fighter of the same
    // name.
    const int player = layer("Player1"), weapons = layer("WeaponPlayer"), limit = layer("LIMIT");

    stick(a)->resetStick();  // two weapons of the side are still held
    EXPECT_FALSE(physics->layersCollide(player, weapons));
    EXPECT_FALSE(physics->layersCollide(weapons, limit));
    stick(c)->resetStick();  // the nunchaku is still held
    EXPECT_FALSE(physics->layersCollide(player, weapons));
    stick(b)->resetStick();  // its second piece, still marked held at this moment, does not count
    EXPECT_TRUE(physics->layersCollide(player, weapons));
    EXPECT_TRUE(physics->layersCollide(weapons, limit));
}

TEST_F(WeaponTest, AHeldWeaponOnAPlatformBouncesItsHolderAtMostOnceASecondAndNotDuringAStrike) {
    engine::SceneObject* w = spawn("weapons/Stick", {-1, -8});
    engine::SceneObject* floor = makeThing("Floor", "platform", {-1, -12});
    frames(1);
    StickWeaponScript* s = stick(w);
    MovementScript* m = movement(player);
    auto platformContact = [&] {
        engine::Contact c;
        c.otherObject = floor;
        c.pointCount = 1;
        // Read anew at each call, because a held weapon moves with its holder; the point lies half
        // a unit below the weapon's position.
        c.points[0] = w->transform().position().xy() + engine::Vec2{0.0f, -0.5f};
        s->onContactBegin(c);
    };
    platformContact();  // a free weapon does not bounce anybody
    EXPECT_FALSE(s->contactPlatform);

    touchHolder(hand, w);
    platformContact();
    EXPECT_TRUE(s->contactPlatform);
    EXPECT_TRUE(m->addForceFixAI);
    runFor(0.6);  // the holder's own gate is open again, the weapon's is not
    platformContact();
    EXPECT_FALSE(m->addForceFixAI);
    runFor(0.45);
    EXPECT_FALSE(s->contactPlatform);
    s->attacked = true;  // strike cool-down running
    platformContact();
    EXPECT_FALSE(s->contactPlatform);
    EXPECT_FALSE(m->addForceFixAI);
}

TEST_F(WeaponTest, AWeaponLungesOnlyAtTheAreasOfTheSideOppositeItsLastHolder) {
    engine::SceneObject* w = spawn("weapons/Stick", {10, -8});
    frames(1);
    StickWeaponScript* s = stick(w);
    auto* lunge = w->findChild("AutoAttack")->getComponent<AutoStickAttack>();
    ASSERT_NE(lunge, nullptr);
    // Both areas are plain objects with a tag and a position and no collider added, so they matter
    // only when passed to the handler below. They share one spot, 4 units to the right of the
    // weapon at the same height, which leaves the tag as the only difference between them.
    engine::SceneObject* playerArea = world.createObject("PlayerArea");
    playerArea->setTag("SLOW_PLAYER");
    playerArea->transform().setPosition(engine::Vec2{14.0f, -8.0f});
    engine::SceneObject* enemyArea = world.createObject("EnemyArea");
    enemyArea->setTag("SLOWTRIGGER");
    enemyArea->transform().setPosition(engine::Vec2{14.0f, -8.0f});
    auto enter = [&](engine::SceneObject* area) {
        engine::TriggerContact t;
        t.otherObject = area;
        lunge->onTriggerBegin(t);
    };

    enter(enemyArea);  // never held: it lunges at the player's side only
    EXPECT_FALSE(s->attacked);
    enter(playerArea);
    EXPECT_TRUE(s->attacked);
    EXPECT_EQ(lunge->tagg, "SLOW_PLAYER");
    frames(1);
    EXPECT_GT(s->rg2d->velocity().x, 0.0f);  // towards the area
    // The first lunge's cool-down must end before the second half, or its flag would still be set
    // and hide whether the next area was refused.
    runFor(1.05);
    EXPECT_FALSE(s->attacked);

    s->ofPlayer = true;  // last held by the player: it lunges at enemies
    enter(playerArea);
    EXPECT_FALSE(s->attacked);
    enter(enemyArea);
    EXPECT_TRUE(s->attacked);
    EXPECT_EQ(lunge->tagg, "SLOWTRIGGER");
}

TEST_F(WeaponTest, ADroppedWeaponIsThrownAwayFromItsHolder) {
    engine::SceneObject* w = spawn("weapons/Sword", {-1, -8});
    frames(1);
    touchHolder(hand, w);
    frames(1);
    StickWeaponScript* s = stick(w);
    // Taken before the drop, while the weapon still sits in the hand; afterwards it is detached
    // and moving. The velocity is zeroed next so that what is measured comes from the throw. A
    // positive dot product means within 90 degrees of this direction.
    const engine::Vec2 away = w->transform().position().xy() - hand->object().transform().position().xy();
    s->rg2d->setVelocity({0.0f, 0.0f});
    s->resetStick();
    frames(1);
    EXPECT_GT(engine::Vec2::dot(s->rg2d->velocity(), away), 0.0f);
    EXPECT_TRUE(movement(player)->isAdded);  // the holder is pushed along
}

// One weapon is involved with two hands: the player's has lost it but is still marked as picked,
// and the enemy's now holds it. The death of the first fighter must go by who holds the weapon at
// that moment, not by the hand's leftover mark.
TEST_F(WeaponTest, AHandStillReleasingDoesNotDisarmTheFighterWhoTookItsWeaponWhenItDies) {
    engine::SceneObject* w = spawn("weapons/Stick", {-1, -8});
    FighterDef def = standardFighter("Enemy", {10, -5});
    def.parts.push_back({"Hand", {-1.0f, 0}, "", "Attack", TYPE_ATTACK::PUNCH, true, true, true});
    engine::SceneObject* enemy = makeFighter(def);
    frames(1);
    auto* enemyHand = enemy->findChild("Hand")->getComponent<PickUpWeapon>();
    StickWeaponScript* s = stick(w);
    touchHolder(hand, w);
    s->resetStick();  // lost: the player's hand waits 2 s before it may take another
    ASSERT_TRUE(hand->picked);
    touchHolder(enemyHand, w);
    ASSERT_TRUE(s->used);
    ASSERT_EQ(w->parent(), &enemyHand->object());

    part(player, "Hand")->add_froceOnDeath();  // the player dies while its hand is releasing
    EXPECT_TRUE(s->used);
    EXPECT_EQ(w->parent(), &enemyHand->object());
    EXPECT_TRUE(enemyHand->picked);
    // Lets the enemy's hand run its own update, which must not start a release either.
    frames(1);
    EXPECT_FALSE(enemyHand->delayOff);
}

// Adds a bullet pool to the weapon fixture; tests call makePool first and then count active
// bullets.
class FirearmTest : public WeaponTest {
protected:
    BulletPoolingManager* pool = nullptr;
    void makePool(int size) {
        engine::SceneObject* o = world.createObject("BulletPool");
        pool = o->addComponent<BulletPoolingManager>();
        // Path and size are set before the frame below runs, because the pool builds its bullets
        // from them and is expected to be full when this method returns.
        pool->prefBullet.path = "weapons/Bullet";
        pool->numberBullet = size;
        frames(1);
    }
    int flying() const {
        int n = 0;
        // A bullet counts as flying while its object is active; empty slots are skipped.
        for (auto& b : pool->go)
            if (b && b->activeSelf()) ++n;
        return n;
    }
};

TEST_F(FirearmTest, AFullPoolDropsShotsSilently) {
    makePool(2);
    ASSERT_EQ(pool->go.size(), 2u);
    EXPECT_EQ(flying(), 0);
    // Three shots go into two slots, so the third finds no idle bullet and has no effect.
    for (int i = 0; i < 3; ++i)
        pool->_ChooseBullet({0, 5, 0}, {1, 0});
    EXPECT_EQ(flying(), 2);
    BulletPistol* b = pool->bulletPistol[0].get();
    EXPECT_TRUE(b->shooted);
    const float x = b->object().transform().position().x;
    frames(5);
    EXPECT_GT(b->object().transform().position().x, x);  // flies along its own x axis
    // Deactivating a bullet clears its shot flag and returns it to the pool. The other one is
    // still in flight, so the next shot must reuse this one, now turned to 90 degrees for the
    // direction (0, 1).
    b->object().setActive(false);
    EXPECT_FALSE(b->shooted);
    pool->_ChooseBullet({0, 5, 0}, {0, 1});
    EXPECT_EQ(flying(), 2);
    EXPECT_NEAR(b->object().transform().rotation(), 90.0f, 1e-3f);
}

TEST_F(FirearmTest, AHeldMachinePistolFiresBurstsOfThreeAndAFreeOneNever) {
    // Larger than a burst, so the count of three at the end comes from the gun and not from a pool
    // that ran out.
    makePool(8);
    engine::SceneObject* gun = spawn("weapons/MachinePistol", {-1, -8});
    frames(1);
    auto* pistol = gun->getComponent<PistolWeaponScript>();
    EXPECT_GE(pistol->timeShoot, 1.2f);
    EXPECT_LE(pistol->timeShoot, 1.6f);
    // Longer than the largest possible interval of 1.6 s, so a gun that fired while lying free
    // would have shown a bullet by now.
    runFor(2.0);
    EXPECT_EQ(flying(), 0);  // lying free: no shot
    // A lone hand holds it, so no part of the holder stands in the line of fire.
    FighterDef loner;
    loner.name = "Gunner";
    loner.position = {0, 8};
    loner.parts = {{"Hand", {0, 0}, "", "Attack", TYPE_ATTACK::PUNCH, true, true, true}};
    engine::SceneObject* gunner = makeFighter(loner);
    frames(1);
    touchHolder(gunner->findChild("Hand")->getComponent<PickUpWeapon>(), gun);
    // Follows the interval this gun was given: 2.45 s for 1.2 and 2.85 s for 1.6.
    runFor(pistol->timeShoot + 0.8 + 0.1 + 0.35);
    EXPECT_EQ(flying(), 3);
}

TEST_F(FirearmTest, TheFiringSequenceRunsInGameTimeAndFinishesOnAFreeGun) {
    makePool(4);
    engine::SceneObject* gun = spawn("weapons/Pistol", {5, 8});
    frames(1);
    auto* pistol = gun->getComponent<PistolWeaponScript>();
    ASSERT_TRUE(pistol->posDirectionAdForce);
    // Points from the gun to its direction marker; a negative dot product with it further down
    // means the gun moves backwards.
    const engine::Vec2 d =
        pistol->posDirectionAdForce->transform().position().xy() - gun->transform().position().xy();
    // At half speed each second of runFor is 0.5 s of game time, so a sequence timed in real
    // seconds would fire too early and fail the first count.
    engine.time().setTimeScale(0.5f);
    // Started by a direct call while nobody holds the gun, so the sequence has to complete without
    // a holder.
    pistol->_Shoot();
    frames(2);
    ASSERT_GT(d.length(), 0.0f);
    EXPECT_LT(engine::Vec2::dot(pistol->Stick->rg2d->velocity(), d), 0.0f);  // the pre-kick goes backwards
    runFor(1.0);  // 0.5 s of game time: still before the kick
    EXPECT_EQ(flying(), 0);
    EXPECT_FALSE(pistol->sprMuzz->enabled());
    runFor(1.0);  // 1 s of game time: kick, flash, sound and the bullet
    EXPECT_EQ(flying(), 1);
    // The flash is off before the shot and off again here, so it has to end by itself within the
    // sequence.
    EXPECT_FALSE(pistol->sprMuzz->enabled());
}

TEST_F(FirearmTest, ShotAndSawSoundsAreMutedUnlessSoundIsOne) {
    struct Case {
        int sound;  // -1: key absent
        bool muted;
    };
    for (const Case c : {Case{-1, true}, Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.sound);
        // Removes the previous round's value first, so that the -1 case really runs without the
        // key.
        engine::prefs().deleteKey("SOUND");
        if (c.sound >= 0) engine::prefs().setInt("SOUND", c.sound);
        engine::SceneObject* o = world.createObject("Sounds");
        auto* source = o->addComponent<engine::AudioSource>();
        auto* p = o->addComponent<BulletPoolingManager>();
        // The source is assigned and the preference stored before the first frame, after which the
        // mute state is read. With no bullets requested, the pool needs no prefab here.
        p->ad = source;
        p->numberBullet = 0;
        engine::SceneObject* saw = spawn("weapons/Saw", {20, 20});
        frames(1);
        EXPECT_EQ(source->mute, c.muted);
        auto* blade = saw->getComponentInChildren<SawBladeScript>();
        ASSERT_NE(blade, nullptr);
        ASSERT_TRUE(blade->ads);
        EXPECT_EQ(blade->ads->mute, c.muted);
        world.destroy(o);
        world.destroy(saw);
        frames(1);
    }
}

}  // namespace
}  // namespace combat_test
