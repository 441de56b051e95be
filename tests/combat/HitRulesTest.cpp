// The hit rules of a contact (hazard, weapon, clashing fists, attack part, heads, bump or butt,
// allies) on small fighters built in code: who is hurt by how much, who is pushed, the order in
// which the rules settle a contact or pass it on, and the windows.
#include "CombatFixture.h"

#include "combat/StickWeaponScript.h"
#include "core/BadLogic.h"

namespace combat_test {
namespace {

class HitRulesTest : public CombatTest {
protected:
    engine::SceneObject* player = nullptr;
    engine::SceneObject* enemy = nullptr;

    void SetUp() override {
        player = makeFighter(standardFighter("Player", {0, 0}));
        enemy = makeFighter(standardFighter("Enemy", {10, 0}));
        frames(1);  // first-frame set-up
    }

    engine::SceneObject* heldWeapon(bool ofPlayer) {
        engine::SceneObject* w = makeThing("Stick", "Weapon_Stick", {5, 5});
        w->addComponent<TypeAttack>()->typeAttack = TYPE_ATTACK::STICK;
        auto* stick = w->addComponent<StickWeaponScript>();
        stick->used = true;
        stick->ofPlayer = ofPlayer;
        return w;
    }
};

TEST_F(HitRulesTest, AttackPartOnBodyPartHurtsByTheDamageTableAndBlocksBoth) {
    struct Case {
        bool enemyStruck;
        const char* part;
        bool booster;
        int damage;
    };
    const Case cases[] = {
        {true, "Body", false, 1},        {true, "HeadPlayer", false, 2}, {true, "Body", true, 2},
        {true, "HeadPlayer", true, 4},   {true, "Thigh", false, 0},      {false, "Body", true, 1},
        {false, "HeadPlayer", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + (c.enemyStruck ? " of the enemy" : " of the player") +
                     (c.booster ? " with the strength booster" : ""));
        BadLogic::boosterStengh = c.booster;
        engine::SceneObject* struckFighter = c.enemyStruck ? enemy : player;
        engine::SceneObject* attacker = c.enemyStruck ? player : enemy;
        SwapColorOnHit* x = part(struckFighter, c.part);
        SwapColorOnHit* fist = part(attacker, "Fist");
        const int before = health(struckFighter)->dame;
        touch(x, &fist->object(), x->object().transform().position().xy() + engine::Vec2{0.2f, 0});
        EXPECT_EQ(health(struckFighter)->dame - before, c.damage);
        EXPECT_EQ(x->blockdame, c.damage > 0);
        EXPECT_EQ(fist->blockdame, c.damage > 0);
        runFor(0.3);  // every window closes
    }
}

TEST_F(HitRulesTest, OpenDamageBlockIgnoresEveryContactEvenHazards) {
    SwapColorOnHit* body = part(player, "Body");
    body->BlockDame_();
    touch(body, makeThing("Spikes", "SPIKES", {0, -1}), {0, -0.2f});
    EXPECT_EQ(health(player)->dame, 0);
    EXPECT_FALSE(body->delayAddForce);  // not even pushed
}

TEST_F(HitRulesTest, HazardHurtsWithoutBoosterFactorAndSwitchesBulletsOff) {
    BadLogic::boosterStengh = true;
    engine::SceneObject* bullet = makeThing("Bullet", "SPIKES", {10, -1});
    bullet->addComponent<TypeAttack>()->typeAttack = TYPE_ATTACK::BULLET;
    touch(part(enemy, "HeadPlayer"), bullet, {10, 1.2f});
    EXPECT_EQ(health(enemy)->dame, 2);  // head 2, no factor
    EXPECT_FALSE(bullet->activeSelf());

    touch(part(player, "Body"), makeThing("Spikes", "SPIKES", {0, -1}), {0, -0.2f});
    EXPECT_EQ(health(player)->dame, 1);
    EXPECT_TRUE(part(player, "Body")->shield);
    EXPECT_TRUE(part(player, "Body")->blockdame);
}

TEST_F(HitRulesTest, ShieldedPartIsPushedByHazardButNotHurtAndBulletFliesOn) {
    SwapColorOnHit* body = part(enemy, "Body");
    body->shieldPart();
    engine::SceneObject* bullet = makeThing("Bullet", "SPIKES", {10, -1});
    bullet->addComponent<TypeAttack>()->typeAttack = TYPE_ATTACK::BULLET;
    touch(body, bullet, {10, -0.2f});
    EXPECT_EQ(health(enemy)->dame, 0);
    EXPECT_TRUE(body->delayAddForce);  // pushed
    EXPECT_TRUE(bullet->activeSelf());
    frames(1);
    EXPECT_FALSE(body->shield);  // the shield lasts until the end of the frame
}

TEST_F(HitRulesTest, HeldWeaponOfTheOtherSideHurtsOnePointAlsoOnTheHead) {
    BadLogic::boosterStengh = true;
    engine::SceneObject* w = heldWeapon(true);
    touch(part(enemy, "HeadPlayer"), w, {10, 1.2f});
    EXPECT_EQ(health(enemy)->dame, 2);  // 1 x booster factor 2
    auto* stick = w->getComponent<StickWeaponScript>();
    EXPECT_TRUE(stick->blockdame);
    EXPECT_EQ(part(enemy, "HeadPlayer")->stickWeapon.get(), stick);
    // Its damage block lets the next contact pass without effect.
    runFor(0.3);
    EXPECT_FALSE(part(enemy, "Body")->blockdame);
    touch(part(enemy, "Body"), w, {10, 0.2f});
    EXPECT_EQ(health(enemy)->dame, 4);
}

TEST_F(HitRulesTest, WeaponOfTheSameSideDoesNothingAndOnAnAttackPartOnlySmokes) {
    engine::SceneObject* own = heldWeapon(false);
    touch(part(enemy, "Body"), own, {10, 0.2f});
    EXPECT_EQ(health(enemy)->dame, 0);
    EXPECT_FALSE(part(enemy, "Body")->delayAddForce);
    EXPECT_FALSE(part(enemy, "Body")->blockdame);

    engine::SceneObject* other = heldWeapon(true);
    touch(part(enemy, "Fist"), other, {11, 0.2f});
    EXPECT_EQ(health(enemy)->dame, 0);
    EXPECT_TRUE(part(enemy, "Fist")->blockdame);
    EXPECT_TRUE(other->getComponent<StickWeaponScript>()->blockdame);
}

TEST_F(HitRulesTest, FreeWeaponPassesToTheLaterRules) {
    engine::SceneObject* w = heldWeapon(true);
    w->getComponent<StickWeaponScript>()->used = false;
    touch(part(enemy, "Body"), w, {10, 0.2f});
    EXPECT_EQ(health(enemy)->dame, 0);
}

TEST_F(HitRulesTest, ClashOfFistsHurtsNobodyAndBlocksBoth) {
    SwapColorOnHit* mine = part(player, "Fist");
    SwapColorOnHit* theirs = part(enemy, "Fist");
    touch(mine, &theirs->object(), {1.2f, 0});
    EXPECT_EQ(health(player)->dame, 0);
    EXPECT_EQ(health(enemy)->dame, 0);
    EXPECT_TRUE(mine->blockdame);
    EXPECT_TRUE(theirs->blockdame);
    EXPECT_TRUE(mine->shield);
    EXPECT_TRUE(mine->delayAddForce);
    EXPECT_TRUE(theirs->delayAddForce);
}

// Heads knock together only as hard as they come: a head run into while it stands still hurts the
// other one, it is hurt itself.
TEST_F(HitRulesTest, AHeadRunIntoWhileStandingStillIsHurtAlone) {
    SwapColorOnHit* enemyHead = part(enemy, "HeadPlayer");
    SwapColorOnHit* playerHead = part(player, "HeadPlayer");
    engine::Contact c;
    c.otherObject = &enemyHead->object();
    c.pointCount = 1;
    c.points[0] = {0.3f, 1.5f};
    c.otherVelocity = {-6.0f, 0.0f};  // the enemy's head comes in; the player's stands still
    playerHead->onContactBegin(c);
    EXPECT_EQ(health(player)->dame, 2);
    EXPECT_EQ(health(enemy)->dame, 0);
}

TEST_F(HitRulesTest, PlayerHeadMeetingEnemyHeadHurtsBothOnlyFromThePlayersSide) {
    SwapColorOnHit* enemyHead = part(enemy, "HeadPlayer");
    SwapColorOnHit* playerHead = part(player, "HeadPlayer");
    touch(enemyHead, &playerHead->object(), {0.3f, 1.5f});  // only the player's head knocks heads
    EXPECT_EQ(health(enemy)->dame, 0);
    EXPECT_EQ(health(player)->dame, 0);

    touch(playerHead, &enemyHead->object(), {0.3f, 1.5f});
    EXPECT_EQ(health(enemy)->dame, 2);
    EXPECT_EQ(health(player)->dame, 2);
    EXPECT_TRUE(enemyHead->blockdame);
    EXPECT_TRUE(playerHead->blockdame);
}

TEST_F(HitRulesTest, BodyPartButtedByAHeadLosesOnePoint) {
    SwapColorOnHit* body = part(enemy, "Body");
    touch(body, &part(player, "HeadPlayer")->object(), {10, 0.2f});
    EXPECT_EQ(health(enemy)->dame, 1);
    EXPECT_EQ(health(player)->dame, 0);
    EXPECT_TRUE(body->blockdame);
    EXPECT_TRUE(part(player, "HeadPlayer")->blockdame);
    // Two body parts of the two sides: pushed apart and blocked, nobody hurt.
    runFor(0.3);
    touch(part(enemy, "Thigh"), &part(player, "Body")->object(), {10, -1.2f});
    EXPECT_EQ(health(enemy)->dame, 1);
    EXPECT_TRUE(part(enemy, "Thigh")->blockdame);
}

// A blow needs a moving fist, foot or head: a part that runs into one standing still (or moving
// away) is only thrown back with it, and nobody is hurt.
TEST_F(HitRulesTest, AStillFistFootOrHeadThatIsRunIntoDoesNotStrike) {
    struct Case {
        const char* struck;  // a part of the enemy
        const char* by;      // a part of the player
        float speed;         // how fast the player's part comes into it
        int damage;
    };
    const Case cases[] = {
        {"Body", "Fist", 0.0f, 0},       {"HeadPlayer", "Fist", 1.0f, 0}, {"HeadPlayer", "Fist", -4.0f, 0},
        {"HeadPlayer", "Fist", 2.5f, 2}, {"Body", "HeadPlayer", 0.0f, 0}, {"Body", "HeadPlayer", 3.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.struck) + " by a " + c.by + " at " + std::to_string(c.speed));
        SwapColorOnHit* x = part(enemy, c.struck);
        SwapColorOnHit* y = part(player, c.by);
        const int before = health(enemy)->dame;
        touch(x, &y->object(), x->object().transform().position().xy() + engine::Vec2{-0.2f, 0}, c.speed);
        EXPECT_EQ(health(enemy)->dame - before, c.damage);
        EXPECT_TRUE(movement(enemy)->delayAddForce);  // thrown back either way
        runFor(0.3);                                  // every window closes
        frames(1);
    }
    EXPECT_EQ(health(player)->dame, 0);
    // Fists resting against each other do not clash: nobody is thrown or blocked.
    SwapColorOnHit* mine = part(player, "Fist");
    SwapColorOnHit* theirs = part(enemy, "Fist");
    touch(mine, &theirs->object(), mine->object().transform().position().xy() + engine::Vec2{0.2f, 0}, 0.0f);
    EXPECT_FALSE(mine->blockdame);
    EXPECT_FALSE(theirs->blockdame);
    EXPECT_FALSE(movement(player)->delayAddForce);
}

TEST_F(HitRulesTest, AlliesPressingTogetherNudgeTheOtherFighterOnceWhileTheGateIsClosed) {
    FighterDef second = standardFighter("Enemy", {14, 0});
    second.name = "Ally";
    engine::SceneObject* ally = makeFighter(second);
    frames(1);
    touch(part(enemy, "Body"), &part(ally, "Body")->object(), {12, 0});
    EXPECT_TRUE(movement(ally)->addForceFixAI);
    EXPECT_FALSE(movement(enemy)->addForceFixAI);
    EXPECT_EQ(health(enemy)->dame + health(ally)->dame, 0);
    runFor(0.52);
    EXPECT_FALSE(movement(ally)->addForceFixAI);
    // Parts of one fighter never nudge it.
    touch(part(enemy, "Body"), &part(enemy, "Thigh")->object(), {10, -0.7f});
    EXPECT_FALSE(movement(enemy)->addForceFixAI);
}

TEST_F(HitRulesTest, SeveralContactsInOneFrameHurtOnce) {
    SwapColorOnHit* body = part(enemy, "Body");
    touch(body, &part(player, "Fist")->object(), {10, 0.2f});
    body->blockdame = false;  // a second contact in the same frame, after the block (shield still up)
    touch(body, &part(player, "Fist")->object(), {10, 0.2f});
    EXPECT_EQ(health(enemy)->dame, 1);
}

TEST_F(HitRulesTest, ContactWithoutPointEndsTheHandler) {
    engine::Contact c;
    c.otherObject = makeThing("Spikes", "SPIKES", {0, -1});
    c.pointCount = 0;
    part(player, "Body")->onContactBegin(c);
    EXPECT_EQ(health(player)->dame, 0);
    EXPECT_FALSE(part(player, "Body")->delayAddForce);
}

TEST_F(HitRulesTest, LegPartEscapesOnlyAttackPartsNotWeaponsHazardsOrButts) {
    SwapColorOnHit* thigh = part(enemy, "Thigh");  // at (10, -1.5)
    const engine::Vec2 p{10.2f, -1.5f};
    touch(thigh, &part(player, "Fist")->object(), p);
    EXPECT_EQ(health(enemy)->dame, 0);
    engine::SceneObject* hitters[] = {heldWeapon(true), makeThing("Spikes", "SPIKES", {10, -3}),
                                      &part(player, "HeadPlayer")->object()};
    int expected = 0;
    for (engine::SceneObject* y : hitters) {
        SCOPED_TRACE(y->name());
        runFor(0.3);  // every window closes
        touch(thigh, y, p);
        EXPECT_EQ(health(enemy)->dame, ++expected);
    }
}

}  // namespace
}  // namespace combat_test
