/*
 * Holds one strength shared by the whole program, kept within 0..1.
 */
#include "engine/render/EffectsLevel.h"

#include "engine/core/Math.h"

namespace engine {

namespace {
float level = 1.0f;
}  // namespace

float EffectsLevel::get() { return level; }

void EffectsLevel::set(float value) { level = clamp01(value); }

}  // namespace engine
