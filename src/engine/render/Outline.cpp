/*
 * Computes the points of closed shapes into buffers the caller provides, and returns how many were
 * written. The first point is not added again at the end, so the user of the outline joins last to
 * first.
 */
#include "engine/render/Outline.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The outline of a rounded rectangle centred on the origin, counter-clockwise from the right edge.
int roundedOutline(float halfW, float halfH, float radius, Vec2* out) {
    // A radius above the smaller half side would make the arcs cross. Half sizes 2 x 1 with radius
    // 5 give radius 1, a capsule.
    radius = std::min({radius, halfW, halfH});
    if (radius <= 0.0f) {
        out[0] = {halfW, -halfH};
        out[1] = {halfW, halfH};
        out[2] = {-halfW, halfH};
        out[3] = {-halfW, -halfH};
        return 4;
    }
    const Vec2 centres[4] = {{halfW - radius, halfH - radius},
                             {-halfW + radius, halfH - radius},
                             {-halfW + radius, -halfH + radius},
                             {halfW - radius, -halfH + radius}};
    int n = 0;
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kCornerSegments; ++i) {
            // Each corner covers 90 degrees with both ends included, 7 points, so the straight
            // sides arise between one arc's end and the next one's start. Corner 1 at i = 3 lies
            // at 90 + 45 = 135 degrees.
            float a = (corner * 90.0f + 90.0f * i / kCornerSegments) * kDegToRad;
            out[n++] = {centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)};
        }
    return n;
}

int ellipseOutline(float halfW, float halfH, Vec2* out) {
    for (int i = 0; i < kCircleSegments; ++i) {
        float a = 2.0f * kPi * i / kCircleSegments;
        out[i] = {halfW * std::cos(a), halfH * std::sin(a)};
    }
    return kCircleSegments;
}

}  // namespace engine
