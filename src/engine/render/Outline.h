#pragma once
// The outlines of the procedural shapes (rounded boxes, capsules, ellipses), shared by the world's
// sprites and the UI's widgets, so both draw the same curves.

#include "engine/core/Math.h"

namespace engine {

/// Points of an ellipse outline.
inline constexpr int kCircleSegments = 32;
/// Points per quarter circle of a rounded corner, minus one.
inline constexpr int kCornerSegments = 6;
/// Points of a rounded rectangle outline, at most.
inline constexpr int kMaxOutline = 4 * (kCornerSegments + 1);

/// The outline of a rectangle of half size halfW x halfH centred on the origin, its corners rounded
/// by `radius` (0: sharp), counter-clockwise from the right edge, into `out` (room for kMaxOutline);
/// returns the number of points.
int roundedOutline(float halfW, float halfH, float radius, Vec2* out);
/// The outline of an ellipse centred on the origin, into `out` (room for kCircleSegments); returns
/// the number of points.
int ellipseOutline(float halfW, float halfH, Vec2* out);

}  // namespace engine
