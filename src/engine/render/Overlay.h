#pragma once
// Something drawn in screen pixels over the world, after every sprite and particle: the UI's
// canvases. The renderer draws the shown overlays in ascending overlayOrder(), equal orders in
// ascending overlayId() (creation order), and knows nothing else about them; the ui module's Canvas
// is one.

#include "engine/core/ActiveSet.h"

#include <vector>

namespace engine {

class DrawList;
struct RenderStats;

class Overlay {
public:
    virtual ~Overlay();

    /// Larger draws later (on top).
    virtual int overlayOrder() const = 0;
    /// Breaks ties between equal orders: smaller draws first.
    virtual int overlayId() const = 0;
    /// Adds the overlay's drawing to `list` and counts what it drew in `stats`.
    virtual void drawOverlay(DrawList& list, RenderStats& stats) const = 0;

    /// Every shown overlay in draw order (bottom first), into `out` (cleared first).
    static void sorted(std::vector<const Overlay*>& out);

protected:
    /// An overlay shows itself while it should be drawn (a canvas: while it is enabled).
    void showOverlay();
    void hideOverlay();

private:
    int overlaySlot_ = -1;
};

}  // namespace engine
