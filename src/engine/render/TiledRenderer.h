#pragma once
// Draws a surface of a material over a rectangle of `size` world units around its object (platforms,
// walls, floors): SVG art tiles repeated from the top-left corner (`fill`, one tile every
// `tileSize` world units, cut at the right and bottom), an `edge` strip of art repeated along the
// top side (a lip of grass, a stone coping, a steel rim: its own height `edgeHeight`, a quarter of it
// standing above the surface), a dark `outline` round the sides and the bottom, and, below the
// bottom, `depth` world units of `depthColor` fading to `depthEndColor` (a floor that reaches past
// the view's lower edge, so the ground never ends in a band). The object's position, rotation and
// scale apply; only the tiles on the screen are drawn.
//
//   {"type": "TiledRenderer", "size": [64, 4], "fill": "art/materials/stone.svg", "tileSize": [2, 2],
//    "edge": "art/materials/stone_edge.svg", "edgeHeight": 0.6, "depth": 30}

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/VectorArt.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class TiledRenderer : public Component, public WorldDrawable {
public:
    Vec2 size{4.0f, 1.0f};                      // world units at scale 1
    ArtPtr fill;                                // tiled over the rectangle (none: `color` as a plain fill)
    Vec2 tileSize{1.0f, 1.0f};                  // world units of one tile
    ArtPtr edge;                                // tiled along the top side (optional)
    float edgeHeight = 0.5f;                    // world units
    Color color{1.0f, 1.0f, 1.0f, 1.0f};        // tints the tiles and the edge
    Color outline{0.07f, 0.08f, 0.11f, 0.85f};  // round the sides and the bottom
    float outlineWidth = 0.08f;                 // world units (0: none)
    float depth = 0.0f;                         // world units drawn below the bottom
    Color depthColor{0.1f, 0.1f, 0.12f, 1.0f};  // just below the bottom
    Color depthEndColor{0.03f, 0.03f, 0.05f, 1.0f};  // at `depth` below it
    int sortingOrder = -5;

    /// Tiles of `fill` drawn in the last frame (tests, benchmarks).
    int lastTileCount() const { return lastTiles_; }

    void onEnable() override { showDrawable(); }
    void onDisable() override { hideDrawable(); }

    int drawOrder() const override { return sortingOrder; }
    int drawId() const override { return instanceId(); }
    void drawWorld(DrawList& list, const WorldView& view) const override;

private:
    mutable int lastTiles_ = 0;
};

}  // namespace engine
