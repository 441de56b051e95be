/*
 * Registers the renderer's scene fields and keeps the set of enabled renderers that the frame
 * builder walks. Enabling adds an object to the set; disabling or destroying takes it out through
 * its stored slot.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// Created on first use, so it does not depend on the order in which files initialise their
// globals.
ActiveSet<SpriteRenderer>& activeRenderers() {
    static ActiveSet<SpriteRenderer> set;
    return set;
}

// Stands above the component registration because globals in one file initialise from top to
// bottom.
const bool shapesRegistered = [] {
    registerEnum<SpriteShape>({{"Box", SpriteShape::Box},
                               {"RoundedBox", SpriteShape::RoundedBox},
                               {"Circle", SpriteShape::Circle},
                               {"Capsule", SpriteShape::Capsule}});
    return true;
}();

const ComponentType<SpriteRenderer> registration("SpriteRenderer", [](auto& t) {
    t.field("shape", &SpriteRenderer::shape)
        .field("size", &SpriteRenderer::size)
        .field("cornerRadius", &SpriteRenderer::cornerRadius)
        .field("art", &SpriteRenderer::art)
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .property("color32", &SpriteRenderer::setColor32)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
});

}  // namespace

SpriteRenderer::~SpriteRenderer() { activeRenderers().erase(activeSlot_); }

void SpriteRenderer::onEnable() { activeRenderers().insert(this, activeSlot_); }
void SpriteRenderer::onDisable() { activeRenderers().erase(activeSlot_); }

const ActiveSet<SpriteRenderer>& SpriteRenderer::active() { return activeRenderers(); }

}  // namespace engine
