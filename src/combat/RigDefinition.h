#pragma once
// The fighter rig as one table: every part that the set-up recognises by its object name, with
// what the set-up gives it (weld stiffness, the collisions it ignores, a bumper collider, the knee,
// its own knock-back ratios, a display name, the leg separation). SwapColorOnHit's set-up and the
// leg separation read it; the rig template (assets/templates/fighters/Fighter.json) carries the
// rig's geometry, masses and roles and none of these values, so a value changed here changes every
// fighter.

#include "engine/core/Math.h"

#include <optional>
#include <span>
#include <string_view>

/// The parts of a fighter, in the order of the templates.
enum class RigPart {
    head,
    neck,
    upperTorso,
    lowerTorso,
    upperArmLeft,
    upperArmRight,
    forearmLeft,
    forearmRight,
    thighLeft,
    thighRight,
    shinLeft,
    shinRight,
    count
};

/// The angular spring of the part's weld to the part it hangs on.
struct WeldDefinition {
    float frequency = 0.0f;  // hertz
    bool required = true;    // a part without its weld is not set up further (and says so)
};

/// Two neighbours whose box colliders the part's own box never meets.
struct IgnoredBoxesDefinition {
    RigPart first;
    RigPart second;
};

/// An auxiliary collider made as a child of the part, a bumper at its joint end.
struct BumperDefinition {
    const char* resource;  // template path
    RigPart spares;        // the neighbour it never meets
};

/// A knee: the shin's weld and a hinge to its thigh hold at the knee point, and the hinge keeps the
/// shin's bend within limits.
struct KneeDefinition {
    RigPart thigh;
    engine::Vec2 anchor;         // the knee point in the shin's own space
    engine::AngleLimits limits;  // degrees
};

/// Knock-back ratios of the part that replace the fighter-wide ones, in boxer mode too.
struct KnockBackDefinition {
    float clash;  // ratioAddForceHit
    float hurt;   // ratioAddForceDame
};

struct RigPartDefinition {
    RigPart part;
    const char* name;  // the object name, letter for letter (spaces included)
    std::optional<WeldDefinition> weld =
        std::nullopt;                   // none: the weld keeps the stiffness the template gives it
    const char* displayName = nullptr;  // name in hit texts instead of the body-part kind
    std::optional<IgnoredBoxesDefinition> ignoresBoxesOf = std::nullopt;
    std::optional<BumperDefinition> bumper = std::nullopt;
    std::optional<KneeDefinition> knee = std::nullopt;
    std::optional<KnockBackDefinition> knockBack = std::nullopt;
    std::optional<RigPart> separatesLegFrom = std::nullopt;  // the other thigh (not for boxers)
};

class RigDefinition {
public:
    /// Every part, in RigPart order.
    static std::span<const RigPartDefinition> parts();
    static const RigPartDefinition& of(RigPart part);
    /// The part with this object name, or nullptr for an object that is not part of the rig.
    static const RigPartDefinition* named(std::string_view objectName);
};
