// The player bot: it closes in on its target from afar and, when close, backs off or
// comes round over it now and then, always through axes in the joystick's range.
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "match/BotSight.h"
#include "match/BotTactics.h"
#include "match/PlayerBot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PlayerBotTest, ClosesInFromAfarAndBacksOffOrCirclesWhenClose) {
    engine::Engine eng{engine::Engine::Options{1.0 / 60.0, 8}};
    auto* bot = eng.world().createObject("Bot")->addComponent<PlayerBot>();
    const engine::Vec2 self{0.0f, 0.0f};

    // Far away (on either side, above or below): always towards the target, never past full tilt.
    struct Far {
        engine::Vec2 target;
        engine::Vec2 axes;
    };
    const Far far[] = {
        {{10.0f, 0.0f}, {1.0f, 0.0f}}, {{-10.0f, 1.5f}, {-1.0f, 0.5f}}, {{10.0f, -9.0f}, {1.0f, -1.0f}}};
    float t = 0.0f;
    for (const Far& f : far)
        for (int i = 0; i < 300; ++i, t += 1.0f / 60.0f) {
            const engine::Vec2 a = bot->steer(self, f.target, t);
            ASSERT_FLOAT_EQ(a.x, f.axes.x) << f.target.x << " at " << t;
            ASSERT_FLOAT_EQ(a.y, f.axes.y) << f.target.x << " at " << t;
        }

    // Close by: within a few seconds it both backs away and comes round over the target.
    bool backedOff = false, cameOver = false;
    const engine::Vec2 close{1.0f, 0.0f};
    for (int i = 0; i < 600; ++i, t += 1.0f / 60.0f) {
        const engine::Vec2 a = bot->steer(self, close, t);
        ASSERT_LE(std::abs(a.x), 1.0f);
        ASSERT_LE(std::abs(a.y), 1.0f);
        backedOff = backedOff || a.x < 0.0f;
        cameOver = cameOver || (a.x > 0.0f && a.y >= 1.0f);
    }
    EXPECT_TRUE(backedOff);
    EXPECT_TRUE(cameOver);
}

}  // namespace

namespace {

// An upright fighter whose hips are at `hip`, seen by the bot.
BotSight::Fighter upright(engine::Vec2 hip, int health = 100) {
    BotSight::Fighter f;
    f.hip = hip;
    f.head = hip + engine::Vec2{0.0f, 2.71f};
    f.health = health;
    return f;
}

BotSight sightOf(engine::Vec2 selfHip, engine::Vec2 foeHip, int health = 100) {
    BotSight s;
    s.seen = true;
    s.self = upright(selfHip, health);
    s.foes[0] = upright(foeHip);
    s.foeCount = 1;
    return s;
}

// Steers `frames` frames of 1/60 s from `t` on, handing each stick to `check`.
template <class Check>
double steerFor(BotTactics& bot, const BotSight& sight, double t, int frames, Check check) {
    for (int i = 0; i < frames; ++i, t += 1.0 / 60.0) {
        const engine::Vec2 a = bot.steer(sight, t);
        EXPECT_LE(std::abs(a.x), 1.0f);
        EXPECT_LE(std::abs(a.y), 1.0f);
        check(a);
    }
    return t;
}

// Within a leg's length of the foe's head, the bot turns its body so that its feet swing up
// towards that head: anticlockwise (the stick up) for a foe on the right, clockwise for one on the
// left.
TEST(PlayerBotTest, SwingsItsFeetTowardsTheFoesHead) {
    for (float side : {1.0f, -1.0f}) {
        BotTactics bot;
        // The bot's head where it swings from: a leg's length off the foe's head, a little above.
        const BotSight sight = sightOf({0, 0}, {side * 4.7f, -1.7f});
        int turnedRight = 0;
        steerFor(bot, sight, 0.0, 20, [&](engine::Vec2 a) { turnedRight += side * a.y > 0.0f; });
        EXPECT_GE(turnedRight, 15) << "foe on the " << (side > 0 ? "right" : "left");
    }
}

// A hurt bot keeps a longer reach: a foe that a healthy one would swing at is backed away from
// (or leapt over).
TEST(PlayerBotTest, BacksOffWhenItsHealthIsLow) {
    const engine::Vec2 foe{-3.57f, -1.29f};  // on the left, a little nearer than a leg's length
    BotTactics healthy, hurt;
    bool swungAtIt = false;
    steerFor(healthy, sightOf({0, 0}, foe), 0.0, 120,
             [&](engine::Vec2 a) { swungAtIt |= a.x < 0.0f && a.y < 1.0f; });
    EXPECT_TRUE(swungAtIt);
    steerFor(hurt, sightOf({0, 0}, foe, 20), 0.0, 120, [&](engine::Vec2 a) {
        EXPECT_TRUE(a.x > 0.0f || a.y >= 1.0f) << a.x << ", " << a.y;  // away, or up and over
    });
}

// Bullets and spikes come first: out of a bullet's line, up and away from spikes under the feet.
TEST(PlayerBotTest, KeepsAwayFromBulletsAndSpikes) {
    BotTactics bot;
    BotSight bullet = sightOf({0, 0}, {12, 0});
    bullet.bullets[0] = {{-6.0f, 0.5f}, {20.0f, 0.0f}};  // flying right, at the hips
    bullet.bulletCount = 1;
    steerFor(bot, bullet, 0.0, 10, [](engine::Vec2 a) { EXPECT_GT(std::abs(a.y), 0.9f); });

    BotSight spikes = sightOf({0, 0}, {12, 0});
    spikes.hazards[0] = {{0.0f, -4.0f}, {2.0f, 0.25f}, 0.0f};  // just below the feet
    spikes.hazardCount = 1;
    steerFor(bot, spikes, 1.0, 10, [](engine::Vec2 a) { EXPECT_GT(a.y, 0.9f); });
}

// A weapon lying nearer than the foe is taken first: the bot heads for it, not for the foe.
TEST(PlayerBotTest, GoesForAWeaponLyingNearerThanTheFoe) {
    BotTactics bot;
    BotSight sight = sightOf({0, 0}, {14, 0});
    sight.weaponLying = true;
    sight.nearestWeapon = {-5.0f, -2.0f};
    steerFor(bot, sight, 0.0, 30, [](engine::Vec2 a) {
        EXPECT_LT(a.x, 0.0f);
        EXPECT_LT(a.y, 0.0f);
    });
    sight.self.armed = true;  // holding one already: on to the foe
    steerFor(bot, sight, 1.0, 30, [](engine::Vec2 a) { EXPECT_GT(a.x, 0.0f); });
}

}  // namespace
