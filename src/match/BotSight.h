#pragma once
// What a player sees of a fight on the screen, gathered for the player bot once a frame: where its
// own fighter's head and hips are and how it lies, where the other side's fighters are, the spikes
// and the bullets in flight, the weapons lying free, and how hurt each fighter is. Nothing a player
// could not see (no timers, no flags of the hit rules); fixed-size lists, so looking allocates
// nothing in play.

#include "engine/core/Math.h"

#include <array>
#include <vector>

namespace engine {
class SceneObject;
}

class BotSight {
public:
    /// A fighter as it shows: its head, its hips (the point the camera follows) and how fast it moves.
    struct Fighter {
        engine::Vec2 head;
        engine::Vec2 hip;
        engine::Vec2 velocity;
        int health = 100;    // percent of health left, as its tint shows it
        bool armed = false;  // holds a weapon
    };
    /// A box of the arena (a spikes hazard, a floor, wall or ledge): at `centre`, `halfSize` along its
    /// own axes, turned `rotation` degrees.
    struct Box {
        engine::Vec2 centre;
        engine::Vec2 halfSize;
        float rotation = 0.0f;
    };
    /// A bullet in flight.
    struct Bullet {
        engine::Vec2 position;
        engine::Vec2 velocity;
    };

    static constexpr int kMaxFoes = 8;
    static constexpr int kMaxHazards = 16;
    static constexpr int kMaxBullets = 16;
    static constexpr int kMaxPlatforms = 24;

    bool seen = false;  // the own fighter is on the field and alive
    Fighter self;
    std::array<Fighter, kMaxFoes> foes{};
    int foeCount = 0;
    std::array<Box, kMaxHazards> hazards{};
    int hazardCount = 0;
    std::array<Box, kMaxPlatforms> platforms{};  // floors, walls, ledges
    int platformCount = 0;
    std::array<Bullet, kMaxBullets> bullets{};
    int bulletCount = 0;
    float secondsLeft = 80.0f;   // the match timer (it does not run in the endless mode)
    bool weaponLying = false;    // a weapon lies free in the arena
    engine::Vec2 nearestWeapon;  // the free weapon nearest to the own hips

    /// The way from the head to the hips: where the feet point, in degrees (-90 = standing).
    float bodyAngle() const;
    /// The foe whose head is nearest to the own head; -1 when there is none.
    int nearestFoe() const;
    /// Distance from `point` to the nearest hazard's box (a large number when there is none), and the
    /// point of that box nearest to it.
    float hazardDistance(engine::Vec2 point, engine::Vec2& nearest) const;
    /// How far one can go from `point` along the unit `direction` before meeting a floor, wall or
    /// ledge (`limit` when nothing is nearer).
    float room(engine::Vec2 point, engine::Vec2 direction, float limit) const;

    /// Looks at the scene for player 1 (the fighter tagged "Player") or 2 (the second human player).
    void look(int player);

private:
    static bool boxOf(const engine::SceneObject& o, Box& out);
    void lookAtFoes(int player, const engine::SceneObject& own);
    void lookAtHazards();
    void lookAtPlatforms();
    void lookAtWeapons();
    std::vector<engine::SceneObject*> found_;  // reused by every look
};
