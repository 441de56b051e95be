/*
 * Keeps the shown overlays in one shared set and hands out a freshly sorted list on request. The
 * list holds plain pointers, good only while those overlays live.
 */
#include "engine/render/Overlay.h"

#include <algorithm>

namespace engine {

namespace {

ActiveSet<Overlay>& shownOverlays() {
    static ActiveSet<Overlay> set;
    return set;
}

}  // namespace

// Keeps a destroyed overlay from staying in the set as a dangling pointer.
Overlay::~Overlay() { hideOverlay(); }

void Overlay::showOverlay() { shownOverlays().insert(this, overlaySlot_); }

void Overlay::hideOverlay() { shownOverlays().erase(overlaySlot_); }

void Overlay::sorted(std::vector<const Overlay*>& out) {
    out.clear();
    for (const Overlay* o : shownOverlays().items())
        out.push_back(o);
    // std::sort may reorder equal elements, so the id settles ties.
    std::sort(out.begin(), out.end(), [](const Overlay* a, const Overlay* b) {
        if (a->overlayOrder() != b->overlayOrder()) return a->overlayOrder() < b->overlayOrder();
        return a->overlayId() < b->overlayId();
    });
}

}  // namespace engine
