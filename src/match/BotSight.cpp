/*
 * Takes a snapshot of the fight and answers geometric questions about it. look() empties the
 * lists, reads the own fighter and, only if that one is alive, fills in foes, hazards, bullets,
 * platforms and the nearest free weapon. The query methods work on that snapshot alone and never
 * touch the scene, so they are as fresh as the last look(). Callers check `seen` first: when it is
 * false the counts are zero, but `self` may hold old or partly new values. The lookups by tag
 * share found_ as scratch space, so each clears it before searching.
 */
#include "match/BotSight.h"

#include "combat/BulletPistol.h"
#include "combat/HealthScript.h"
#include "combat/PickUpWeapon.h"
#include "combat/PlayerMovement.h"
#include "combat/PlayerNumberTwoMovement.h"
#include "combat/StickWeaponScript.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "match/CameraScript.h"
#include "match/GUIScreenSpace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

engine::Vec2 at(const engine::SceneObject& o) { return o.transform().position().xy(); }

// The hands are found by their exact object names in the scene, uneven spacing included; one hand
// with a picked weapon is enough.
bool holdsWeapon(const engine::SceneObject& root) {
    for (const char* hand : {"2Quad_Hand_Left (1)", "2Quad_Hand_Right(1)"})
        if (const engine::SceneObject* part = root.findChild(hand))
            if (const PickUpWeapon* holder = part->getComponent<PickUpWeapon>(); holder && holder->picked)
                return true;
    return false;
}

// A fighter as it shows, from its root; false when it has no head or hips to show.
bool fighterOf(const engine::SceneObject& root, BotSight::Fighter& out) {
    const engine::SceneObject* head = root.findChild("HeadPlayer");
    const engine::SceneObject* hip = root.findChild("FollowPoint");
    if (!hip) hip = root.findChild("CenterPoint");
    if (!head || !hip) return false;
    out.head = at(*head);
    out.hip = at(*hip);
    const engine::RigidBody* body = root.getComponent<engine::RigidBody>();
    out.velocity = body ? body->velocity() : engine::Vec2{};
    out.armed = holdsWeapon(root);
    const HealthScript* health = root.getComponent<HealthScript>();
    out.health = health ? health->perHealthLeft() : 100;
    // `out` is already filled in when a dead fighter returns false, so callers must go by the
    // result. A root without a HealthScript counts as alive at 100 percent.
    return !health || !health->deathed;
}

}  // namespace

// Hips straight below the head give -90, straight to its right 0, straight to its left 180.
float BotSight::bodyAngle() const {
    const engine::Vec2 down = self.hip - self.head;
    return std::atan2(down.y, down.x) * engine::kRadToDeg;
}

// The `best < 0` test accepts the first foe whatever its distance; on a tie the earlier one stays.
int BotSight::nearestFoe() const {
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < foeCount; ++i) {
        const float d = (foes[i].head - self.head).length();
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// `nearest` is left untouched when there are no hazards. A point inside a box clamps to itself,
// giving distance 0 and the point itself as nearest. For half size 2 by 1, a local point (5, 0.5)
// clamps to (2, 0.5), at distance 3.
float BotSight::hazardDistance(engine::Vec2 point, engine::Vec2& nearest) const {
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < hazardCount; ++i) {
        const Box& h = hazards[i];
        // Into the box's own frame, clamp to the box, and back.
        const engine::Vec2 local = engine::rotate(point - h.centre, -h.rotation);
        const engine::Vec2 clamped{engine::clamp(local.x, -h.halfSize.x, h.halfSize.x),
                                   engine::clamp(local.y, -h.halfSize.y, h.halfSize.y)};
        const float d = (local - clamped).length();
        if (d < best) {
            best = d;
            nearest = h.centre + engine::rotate(clamped, h.rotation);
        }
    }
    return best;
}

// From (0, 4) straight down onto an unturned floor at the origin, half size 5 by 1, the y sides
// are crossed at 3 and 5, so the room is 3. A point already inside a box has room 0. The result is
// a distance only because `direction` has length 1.
float BotSight::room(engine::Vec2 point, engine::Vec2 direction, float limit) const {
    float best = limit;
    for (int i = 0; i < platformCount; ++i) {
        const Box& b = platforms[i];
        // The ray in the box's own frame, clipped by its two pairs of sides.
        const engine::Vec2 o = engine::rotate(point - b.centre, -b.rotation);
        const engine::Vec2 d = engine::rotate(direction, -b.rotation);
        // Starting `leave` at the best so far drops boxes that lie farther off; starting `enter`
        // at 0 drops those behind the point.
        float enter = 0.0f, leave = best;
        bool misses = false;
        for (int axis = 0; axis < 2 && !misses; ++axis) {
            const float origin = axis == 0 ? o.x : o.y;
            const float step = axis == 0 ? d.x : d.y;
            const float half = axis == 0 ? b.halfSize.x : b.halfSize.y;
            // A ray parallel to this pair of sides is between them all along or not at all, and
            // dividing by its step would blow up.
            if (std::fabs(step) < 1e-6f) {
                misses = std::fabs(origin) > half;
                continue;
            }
            float t0 = (-half - origin) / step, t1 = (half - origin) / step;
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            misses = enter > leave;
        }
        if (!misses && enter < best) best = enter;
    }
    return best;
}

void BotSight::look(int player) {
    seen = false;
    // Reset before the early returns, so a look that finds no fighter leaves no foes or hazards
    // from an earlier frame.
    foeCount = hazardCount = bulletCount = platformCount = 0;
    weaponLying = false;
    if (!engine::Engine::exists()) return;
    const HumanSteering* steering = nullptr;
    if (player == 2)
        steering = PlayerNumberTwoMovement::Instance.get();
    else
        steering = PlayerMovement::Instance.get();
    if (!steering) return;
    const engine::SceneObject& own = steering->object();
    if (!fighterOf(own, self)) return;
    seen = true;
    const GUIScreenSpace* screen = GUIScreenSpace::Instance.get();
    // Without a running match clock the time stays at 80, so it never appears to run out.
    secondsLeft = screen && !screen->endLessMode ? screen->timer : 80.0f;
    lookAtFoes(player, own);
    lookAtHazards();
    lookAtPlatforms();
    lookAtWeapons();
}

void BotSight::lookAtFoes(int player, const engine::SceneObject& own) {
    auto add = [&](const engine::SceneObject& root) {
        // The limit is tested first because fighterOf writes straight into the next free slot; a
        // rejected fighter's data stays uncounted there and is overwritten by the next.
        if (foeCount < kMaxFoes && &root != &own && fighterOf(root, foes[foeCount])) ++foeCount;
    };
    if (player == 2) {
        if (const PlayerMovement* first = PlayerMovement::Instance.get()) add(first->object());
        return;
    }
    // The camera tracks exactly the living enemies (a fallen one's entry is emptied).
    const CameraScript* camera = CameraScript::Instance.get();
    if (!camera) return;
    for (const auto& entry : camera->enemiesTrans) {
        const engine::SceneObject* point = entry.get();
        // The camera's entry is a point on the fighter; its parent is taken as the root on which
        // head, hips and health are looked up.
        if (point && point->activeInHierarchy() && point->parent()) add(*point->parent());
    }
}

// A box collider of an object as a box of the world.
bool BotSight::boxOf(const engine::SceneObject& o, Box& out) {
    // `out` is written only on success, and triggers are left out. A mirrored object has a
    // negative scale, so the half size takes the absolute value while the offset keeps its sign:
    // size 2 at scale -1.5 gives half size 1.5.
    const engine::BoxCollider* box = o.getComponent<engine::BoxCollider>();
    if (!box || box->isTrigger()) return false;
    const engine::Vec3 scale = o.transform().lossyScale();
    const float rotation = o.transform().rotation();
    const engine::Vec2 offset{box->offset().x * scale.x, box->offset().y * scale.y};
    out = {at(o) + engine::rotate(offset, rotation),
           {std::fabs(box->size().x * scale.x) * 0.5f, std::fabs(box->size().y * scale.y) * 0.5f},
           rotation};
    return true;
}

void BotSight::lookAtPlatforms() {
    found_.clear();
    engine::world().findAllWithTag("platform", found_);
    for (const engine::SceneObject* o : found_)
        if (platformCount < kMaxPlatforms && boxOf(*o, platforms[platformCount])) ++platformCount;
}

void BotSight::lookAtHazards() {
    found_.clear();
    engine::world().findAllWithTag("SPIKES", found_);
    for (const engine::SceneObject* o : found_) {
        // Bullets carry the same tag as spikes, so they are sorted out first. The `continue` also
        // covers one not yet fired, which would otherwise be tried as a hazard box.
        if (const BulletPistol* bullet = o->getComponent<BulletPistol>()) {
            if (bullet->shooted && bulletCount < kMaxBullets)
                bullets[bulletCount++] = {at(*o), o->transform().right() * bullet->moveSpeed};
            continue;
        }
        // A held axe's blade is part of its holder's reach, not a hazard of the arena.
        if (o->name() == "AxeCollider" || hazardCount >= kMaxHazards) continue;
        if (boxOf(*o, hazards[hazardCount])) ++hazardCount;
    }
}

void BotSight::lookAtWeapons() {
    found_.clear();
    engine::world().findAllWithTag("Weapon_Stick", found_);
    float best = 0.0f;
    for (const engine::SceneObject* o : found_) {
        const StickWeaponScript* weapon = o->getComponent<StickWeaponScript>();
        if (!weapon || weapon->used || weapon->isNunchakeChil) continue;
        const float d = (at(*o) - self.hip).length();
        // weaponLying doubles as the mark that a first candidate exists, so the initial 0 in
        // `best` is never compared. With no free weapon, nearestWeapon keeps its old value.
        if (!weaponLying || d < best) {
            weaponLying = true;
            best = d;
            nearestWeapon = at(*o);
        }
    }
}
