/*
 * Holds the fighter rig as a constant table and answers lookups by part or by object name. A row
 * states only what its part needs, and the fields left out keep the empty defaults of
 * RigPartDefinition. Set-up code finds its row with named(), then follows references to
 * neighbouring parts through of(), which depends on the row order checked at compile time.
 */
#include "combat/RigDefinition.h"

#include <cstddef>

namespace {

using P = RigPart;

// The names are the templates' object names; the spellings ("Nect", the trailing space of the
// neck, the missing space in "2Quad_Hand_Right(1)") are part of them.
constexpr RigPartDefinition kParts[] = {
    {.part = P::head, .name = "HeadPlayer"},
    {.part = P::neck, .name = "1Quad_Nect ", .weld = WeldDefinition{18.0f, false}},
    {.part = P::upperTorso,
     .name = "2Quad_NECT (2)_1_top",
     .weld = WeldDefinition{9.0f},
     .bumper = BumperDefinition{"Fixleg/BoxCollider_Body", P::lowerTorso}},
    {.part = P::lowerTorso, .name = "1Quad_Nect (1)_2_bot", .weld = WeldDefinition{9.0f}},
    {.part = P::upperArmLeft,
     .name = "2Quad_Hand_Left",
     .weld = WeldDefinition{4.0f},
     .bumper = BumperDefinition{"Fixleg/BoxCollider_HandLeft", P::forearmLeft}},
    {.part = P::upperArmRight,
     .name = "2Quad_Hand_Right",
     .weld = WeldDefinition{4.0f},
     .bumper = BumperDefinition{"Fixleg/BoxCollider_HandRight", P::forearmRight}},
    {.part = P::forearmLeft,
     .name = "2Quad_Hand_Left (1)",
     .weld = WeldDefinition{9.0f},
     .displayName = "HAND"},
    {.part = P::forearmRight,
     .name = "2Quad_Hand_Right(1)",
     .weld = WeldDefinition{9.0f},
     .displayName = "HAND"},
    {.part = P::thighLeft,
     .name = "3Quad_Leg_Left",
     .weld = WeldDefinition{8.0f},
     .ignoresBoxesOf = IgnoredBoxesDefinition{P::lowerTorso, P::shinLeft},
     .bumper = BumperDefinition{"Fixleg/BoxCollider", P::shinLeft},
     .separatesLegFrom = P::thighRight},
    {.part = P::thighRight,
     .name = "3Quad_Leg_Right",
     .weld = WeldDefinition{8.0f},
     .ignoresBoxesOf = IgnoredBoxesDefinition{P::lowerTorso, P::shinRight},
     .bumper = BumperDefinition{"Fixleg/BoxCollider", P::shinRight}},
    {.part = P::shinLeft,
     .name = "3Quad_Leg_Left (1)",
     .weld = WeldDefinition{6.0f},
     .knee = KneeDefinition{P::thighLeft, {0.0f, 0.9678017f}, {-10.0f, 43.0f}},
     .knockBack = KnockBackDefinition{0.2f, 4.0f}},
    {.part = P::shinRight,
     .name = "3Quad_Leg_Right (1)",
     .weld = WeldDefinition{6.0f},
     .knee = KneeDefinition{P::thighRight, {0.0f, 0.9678017f}, {-43.0f, 10.0f}},
     .knockBack = KnockBackDefinition{0.2f, 4.0f}},
};

// The loop catches swapped rows and the final comparison catches missing ones: eleven rows in the
// right order pass the loop, but 11 differs from RigPart::count, which is 12.
constexpr bool inPartOrder() {
    for (std::size_t i = 0; i < std::size(kParts); ++i)
        if (kParts[i].part != static_cast<RigPart>(i)) return false;
    return std::size(kParts) == static_cast<std::size_t>(RigPart::count);
}
static_assert(inPartOrder(), "one definition per part, in RigPart order");

}  // namespace

std::span<const RigPartDefinition> RigDefinition::parts() { return kParts; }

// Indexes without a check, so thighLeft reads row 8; RigPart::count is no valid argument, as it
// lies one past the last row.
const RigPartDefinition& RigDefinition::of(RigPart part) { return kParts[static_cast<std::size_t>(part)]; }

// Compares whole names, so "1Quad_Nect" without its trailing space gives nullptr. The result
// points into the static table and stays valid for the whole run.
const RigPartDefinition* RigDefinition::named(std::string_view objectName) {
    for (const RigPartDefinition& definition : kParts)
        if (objectName == definition.name) return &definition;
    return nullptr;
}
