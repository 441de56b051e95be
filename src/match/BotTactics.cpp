#include "match/BotTactics.h"

#include "match/BotSight.h"

#include <algorithm>
#include <cmath>

namespace {

float wrapDegrees(float a) {
    while (a > 180.0f)
        a -= 360.0f;
    while (a <= -180.0f)
        a += 360.0f;
    return a;
}

float angleOf(engine::Vec2 v) { return std::atan2(v.y, v.x) * engine::kRadToDeg; }

engine::Vec2 towards(float degrees) {
    return {std::cos(degrees * engine::kDegToRad), std::sin(degrees * engine::kDegToRad)};
}

// A stick position: each axis within the joystick's range.
engine::Vec2 onStick(engine::Vec2 v) {
    return {engine::clamp(v.x, -1.0f, 1.0f), engine::clamp(v.y, -1.0f, 1.0f)};
}

// Where the feet are: the body hangs from the head through the hips, and the feet reach about
// 2.35 times as far.
engine::Vec2 feetOf(const BotSight::Fighter& f) { return f.head + (f.hip - f.head) * 2.35f; }

}  // namespace

engine::Vec2 BotTactics::steer(const BotSight& sight, double now) {
    if (!sight.seen || sight.foeCount == 0) return {0.0f, 0.0f};
    const int foe = sight.nearestFoe();
    if (now >= nextThink_) {
        think(sight, foe, now);
        // A player's reactions are never quite even.
        nextThink_ = now + style.reaction * (0.7 + 0.6 * random_.unit());
    }
    engine::Vec2 stick;
    switch (plan_) {
        case Plan::dodge:
            if (dodgeBullets(sight, stick) || avoidHazards(sight, stick)) return stick;
            break;
        case Plan::fetchWeapon:
            return fetchWeapon(sight);
        case Plan::escape:
            return escape(sight, foe);
        case Plan::leapOver:
            return leapOver(sight, foe);
        case Plan::swing:
            return swing(sight, foe);
        case Plan::closeIn:
            break;
    }
    return closeIn(sight, foe);
}

void BotTactics::think(const BotSight& sight, int foe, double now) {
    const BotSight::Fighter& f = sight.foes[foe];
    const float distance = (f.head - sight.self.head).length();
    const float reach = reachFor(sight);
    engine::Vec2 unused;
    if (dodgeBullets(sight, unused) || avoidHazards(sight, unused)) {
        plan_ = Plan::dodge;
        return;
    }
    // A leap or an escape, once begun, is carried through.
    if ((plan_ == Plan::leapOver || plan_ == Plan::escape) && now < planUntil_) return;

    // Another foe pressing in as well: get out from between them.
    for (int i = 0; i < sight.foeCount; ++i)
        if (i != foe && (sight.foes[i].head - sight.self.head).length() < reach - style.tooClose) {
            plan_ = Plan::escape;
            planUntil_ = now + 0.3;
            return;
        }

    const bool unarmed = !sight.self.armed;
    if (unarmed && sight.weaponLying) {
        const float toWeapon = (sight.nearestWeapon - sight.self.hip).length();
        if (toWeapon < style.weaponDetour && toWeapon < (f.hip - sight.self.hip).length()) {
            plan_ = Plan::fetchWeapon;
            return;
        }
    }
    if (distance > reach + style.closeIn) {
        plan_ = Plan::closeIn;
        return;
    }
    const float side = sight.self.head.x >= f.head.x ? 1.0f : -1.0f;
    if (distance < reach - style.tooClose) {
        // Too close to swing: back away, or now and then (and always with a wall at the back) leap
        // over the foe's head.
        const bool cornered = sight.room(sight.self.head, {side, 0.0f}, style.wallRoom) < style.wallRoom;
        plan_ = cornered || random_.unit() < style.leapChance ? Plan::leapOver : Plan::escape;
        planUntil_ = now + 0.35 + 0.3 * random_.unit();
        return;
    }
    // Swing the feet through the foe's head and a little past it, then back again.
    const float delta = wrapDegrees(angleOf(f.head - sight.self.head) - sight.bodyAngle());
    if (plan_ != Plan::swing)
        swingSide_ = delta >= 0.0f ? 1.0f : -1.0f;
    else if (delta * swingSide_ < -style.overshoot)
        swingSide_ = -swingSide_;
    plan_ = Plan::swing;
}

// A hurt bot keeps a longer reach; with the clock running out it goes in closer, hurt or not.
float BotTactics::reachFor(const BotSight& sight) const {
    if (sight.secondsLeft < style.hurryBelow) return style.reach - style.hurryCloser;
    return style.reach + (sight.self.health < style.cautiousBelow ? style.cautiousReach : 0.0f);
}

// Far away: at full tilt towards the foe, rising or sinking to its height; a fighter lying on the
// floor gets up on the way (its body dragged along the floor would hold it back).
engine::Vec2 BotTactics::closeIn(const BotSight& sight, int foe) const {
    const engine::Vec2 d = sight.foes[foe].hip - sight.self.hip;
    float rise = engine::clamp(d.y / 3.0f, -1.0f, 1.0f);
    if (sight.room(sight.self.head, {0.0f, -1.0f}, style.standingRoom) < style.standingRoom)
        rise = std::max(rise, style.getUp);
    return {d.x >= 0.0f ? 1.0f : -1.0f, rise};
}

// Where the head goes to swing: a leg's length from the foe's head, on the side the bot is, a
// little above, with room below for the body.
engine::Vec2 BotTactics::swingSpot(const BotSight& sight, int foe) const {
    const BotSight::Fighter& f = sight.foes[foe];
    const float side = sight.self.head.x >= f.head.x ? 1.0f : -1.0f;
    const float rise = style.spotRise * engine::kDegToRad;
    engine::Vec2 spot = f.head + engine::Vec2{side * std::cos(rise), std::sin(rise)} * reachFor(sight);
    const float below = sight.room(spot, {0.0f, -1.0f}, style.standingRoom);
    if (below < style.standingRoom) spot.y += style.standingRoom - below;
    return spot;
}

// Turning the body round the head: the stick's angle is the turn, so it is held at the swing's
// angle alone (almost straight left turns fastest: up of it anticlockwise, down of it clockwise).
// Drifted too far from the spot a leg's length from the foe's head, the bot goes back to it first.
engine::Vec2 BotTactics::swing(const BotSight& sight, int foe) const {
    const engine::Vec2 off = swingSpot(sight, foe) - sight.self.head;
    if (off.length() > style.driftSlack) return onStick(off * 0.5f);
    return towards(swingSide_ * style.swingAngle) * style.swingStick;
}

engine::Vec2 BotTactics::escape(const BotSight& sight, int foe) const {
    engine::Vec2 away = sight.self.head - sight.foes[foe].head;
    // Away from every foe that presses in, not only the nearest.
    for (int i = 0; i < sight.foeCount; ++i)
        if (i != foe) {
            const engine::Vec2 d = sight.self.head - sight.foes[i].head;
            const float l = d.length();
            if (l > 0.01f && l < reachFor(sight)) away += d * (reachFor(sight) / l);
        }
    return onStick(away.normalized() + engine::Vec2{0.0f, 0.3f});
}

// Up and across, over the foe's head.
engine::Vec2 BotTactics::leapOver(const BotSight& sight, int foe) const {
    return {sight.foes[foe].head.x >= sight.self.head.x ? 1.0f : -1.0f, 1.0f};
}

// A hand takes a weapon by touching it: the hips, where the hands hang, go to it.
engine::Vec2 BotTactics::fetchWeapon(const BotSight& sight) const {
    return onStick((sight.nearestWeapon - sight.self.hip) * 0.5f);
}

bool BotTactics::dodgeBullets(const BotSight& sight, engine::Vec2& stick) const {
    for (int i = 0; i < sight.bulletCount; ++i) {
        const BotSight::Bullet& b = sight.bullets[i];
        const float speed2 = b.velocity.lengthSquared();
        if (speed2 < 0.01f) continue;
        const engine::Vec2 r = sight.self.hip - b.position;
        const float t = engine::Vec2::dot(r, b.velocity) / speed2;
        if (t < 0.0f || t > style.bulletWarning) continue;
        const engine::Vec2 miss = r - b.velocity * t;
        if (miss.length() > 3.0f) continue;
        // Out of its line, on the side the body already is.
        const engine::Vec2 across{-b.velocity.y, b.velocity.x};
        const float sideOf = engine::Vec2::dot(miss, across) >= 0.0f ? 1.0f : -1.0f;
        stick = onStick(across.normalized() * sideOf);
        return true;
    }
    return false;
}

bool BotTactics::avoidHazards(const BotSight& sight, engine::Vec2& stick) const {
    if (sight.hazardCount == 0) return false;
    const BotSight::Fighter& me = sight.self;
    const engine::Vec2 points[] = {me.head, me.hip, feetOf(me)};
    float nearest = style.hazardMargin;
    engine::Vec2 away;
    for (const engine::Vec2& p : points) {
        engine::Vec2 onHazard;
        const float d = sight.hazardDistance(p, onHazard);
        if (d < nearest) {
            nearest = d;
            away = (p - onHazard).normalized();
            if (d < 0.001f) away = {0.0f, 1.0f};
        }
    }
    if (nearest >= style.hazardMargin) return false;
    stick = onStick(away + engine::Vec2{0.0f, 0.4f});
    return true;
}
