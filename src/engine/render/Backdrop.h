#pragma once
// One layer of a scene's background: SVG art that covers the whole screen on any shape (scaled to
// fill it, keeping its own shape; what does not fit is cut, keeping the `anchor` point of the art
// in place: (0.5, 0) keeps its bottom edge, a horizon, on the screen's bottom), drawn among the
// world's sprites by `sortingOrder` (far behind them by default).
//
// Parallax: the layer moves `parallax` (0..1) as far as the world does when the camera moves away
// from the layer's object (0 stays on the screen, 1 would move with the arena), never more than its
// `slack` (a share of its size it is drawn larger by), so no edge ever shows. Layers with small
// values look far away; a background is two or three of them (sky, far silhouettes, near details).
//
//   {"name": "Far", "components": [{"type": "Backdrop", "art": "art/backgrounds/ninja_far.svg",
//    "parallax": 0.15, "anchor": [0.5, 0], "sortingOrder": -990}]}

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/VectorArt.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class Backdrop : public Component, public WorldDrawable {
public:
    ArtPtr art;
    float parallax = 0.1f;                // 0..1
    float slack = 0.08f;                  // share of the cover size added for the parallax travel
    Vec2 anchor{0.5f, 0.5f};              // the art's point (0..1 from its lower-left) kept in place
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  // tint
    int sortingOrder = -1000;

    void onEnable() override { showDrawable(); }
    void onDisable() override { hideDrawable(); }

    int drawOrder() const override { return sortingOrder; }
    int drawId() const override { return instanceId(); }
    void drawWorld(DrawList& list, const WorldView& view) const override;

    /// Where the layer lands on a screen of `screen` pixels seen by `view`: its rectangle in screen
    /// pixels (x, y: upper-left corner). Exposed for tests.
    Rect placement(const WorldView& view) const;
};

}  // namespace engine
