#pragma once
// Engine-internal: the convex pieces a collider is made of, and the polygon helpers that build and
// check them. Pure geometry (no Box2D), so every shape is validated before the physics library sees
// it: the library aborts on degenerate polygons.

#include "engine/core/Math.h"

#include <array>
#include <vector>

namespace engine::physics {

/// Most points one convex polygon piece may have (the physics library's limit).
inline constexpr int kMaxPiecePoints = 8;
/// Points closer than this (metres) count as one; the physics library welds at 0.0025 m.
inline constexpr float kWeldDistance = 0.003f;
/// Pieces with a smaller area (square metres) or circles with a smaller radius are dropped.
inline constexpr float kMinPieceArea = 1e-5f;
inline constexpr float kMinRadius = 1e-3f;

/// One convex piece of a collider, in the collider's local space (metres, before its object's scale).
struct ShapePiece {
    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Polygon;
    Vec2 center;          // circle centre
    float radius = 0.0f;  // circle radius
    int count = 0;        // polygon points, any winding
    std::array<Vec2, kMaxPiecePoints> points{};
};

/// What a collider appends its pieces to.
struct ShapeList {
    std::vector<ShapePiece> pieces;

    void clear() { pieces.clear(); }
    /// An axis-aligned box of `size` centred on `center`.
    void box(Vec2 center, Vec2 size);
    void circle(Vec2 center, float radius);
    /// A convex polygon of at most kMaxPiecePoints points (callers decompose larger ones first).
    void convex(const Vec2* points, int count);
};

/// Both coordinates are numbers (neither infinite nor NaN).
inline bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// Twice the signed area of a polygon (positive when counter-clockwise).
float twiceSignedArea(const Vec2* points, int count);

/// The convex hull of `count` points after welding near-duplicates, counter-clockwise, into `out`
/// (room for kMaxPiecePoints). Returns the hull's point count, or 0 when the hull has fewer than
/// three points, more than kMaxPiecePoints, or an area below kMinPieceArea.
int safeConvexHull(const Vec2* points, int count, Vec2* out);

/// Splits a simple polygon (any winding, no self-intersection) into convex pieces of at most
/// kMaxPiecePoints points: the polygon itself when it is convex and small, a fan of pieces when it
/// is convex and large, ear-clipped triangles otherwise. Returns false, appending nothing, for fewer
/// than three distinct points, a zero area or crossing edges.
bool decomposePolygon(const std::vector<Vec2>& points, ShapeList& out);

}  // namespace engine::physics
