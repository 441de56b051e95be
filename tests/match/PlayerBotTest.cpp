// The player bot's steering: it closes in on its target from afar and, when close, backs off or
// comes round over it now and then, always through axes in the joystick's range.
#include "engine/core/Engine.h"
#include "engine/core/World.h"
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
