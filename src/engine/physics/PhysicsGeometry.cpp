/*
 * Turns outlines and point sets into the small convex pieces and circles that the colliders hand
 * out. An arbitrary outline is cleaned, turned counter-clockwise and checked for crossings; it
 * then leaves as one piece, as a fan, or as triangles cut off one by one. Loose points go through
 * a separate hull routine instead. The counter-clockwise order carries the later steps, since
 * their sign tests read a positive cross product as a left turn. Bad input is reported through the
 * return value.
 */
#include "engine/physics/PhysicsGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// zero when the three are in line. (0,0), (1,0), (0,1) gives 1.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// True when segments ab and cd cross or touch.
bool segmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    // A true crossing: the ends of each segment lie strictly on opposite sides of the other.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {  // r on pq, given collinear
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    // A zero only says that the point is on the endless line, so it must also lie within the
    // segment's extent to count as touching.
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) ||
           (d3 == 0 && onSegment(a, b, c)) || (d4 == 0 && onSegment(a, b, d));
}

// Drops repeated and collinear points of a closed outline.
void cleanOutline(std::vector<Vec2>& p) {
    const float weld2 = kWeldDistance * kWeldDistance;
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            Vec2 prev = p[(i + p.size() - 1) % p.size()];
            Vec2 cur = p[i];
            Vec2 next = p[(i + 1) % p.size()];
            float edge = (next - prev).length();
            bool repeated = (cur - prev).lengthSquared() < weld2;
            // The cross product is the length of prev-next times the height of cur above it, so
            // for edges longer than 1 the limit amounts to a height of 1e-6.
            bool collinear = std::fabs(cross(prev, cur, next)) <= 1e-6f * std::max(edge, 1.0f);
            if (repeated || collinear) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // Starts over after each removal, because the neighbours now have new neighbours
                // and may have become collinear themselves.
                break;
            }
        }
    }
}

// Needs a counter-clockwise triangle. Points on an edge count as inside, which keeps an ear from
// being cut where another corner touches it.
bool pointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

}  // namespace

void ShapeList::box(Vec2 center, Vec2 size) {
    // Taking absolute halves keeps the corners below counter-clockwise even for a negative size.
    Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    Vec2 corners[4] = {center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + Vec2{h.x, h.y},
                       center + Vec2{-h.x, h.y}};
    convex(corners, 4);
}

void ShapeList::circle(Vec2 center, float radius) {
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Circle;
    piece.center = center;
    piece.radius = radius;
    pieces.push_back(piece);
}

void ShapeList::convex(const Vec2* points, int count) {
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Polygon;
    // Points past kMaxPiecePoints are dropped, which is why decomposePolygon() splits larger
    // outlines before it comes here.
    piece.count = std::min(count, kMaxPiecePoints);
    std::copy(points, points + piece.count, piece.points.begin());
    pieces.push_back(piece);
}

// The shoelace sum: a unit square gives 2 when listed counter-clockwise and -2 when clockwise.
float twiceSignedArea(const Vec2* p, int n) {
    float area = 0.0f;
    for (int i = 0; i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

// Returns the number of hull points, counter-clockwise, or 0 when no usable hull exists. `out`
// needs room for kMaxPiecePoints and is written only on success.
int safeConvexHull(const Vec2* points, int count, Vec2* out) {
    // Weld, keeping the first of any near-duplicates; refuse anything that is not a number.
    Vec2 unique[kMaxPiecePoints * 2];
    int n = 0;
    const float weld2 = kWeldDistance * kWeldDistance;
    for (int i = 0; i < count; ++i) {
        if (!finite(points[i])) return 0;
        bool seen = false;
        for (int j = 0; j < n && !seen; ++j)
            seen = (points[i] - unique[j]).lengthSquared() < weld2;
        if (!seen) {
            if (n == kMaxPiecePoints * 2) return 0;
            unique[n++] = points[i];
        }
    }
    if (n < 3) return 0;
    // The chain needs its points from left to right, with ties in x settled by y.
    std::sort(unique, unique + n, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Andrew's monotone chain; collinear points are dropped.
    Vec2 hull[kMaxPiecePoints * 4];
    int k = 0;
    for (int i = 0; i < n; ++i) {
        // Builds the lower side, taking back points until the newest one makes a strict left turn.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0)
            --k;
        hull[k++] = unique[i];
    }
    // Comes back along the upper side. `lower` protects the finished lower chain from being taken
    // back, and the walk starts at n - 2 because the last point is already in the hull.
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0)
            --k;
        hull[k++] = unique[i];
    }
    int m = k - 1;  // the last point repeats the first
    if (m < 3 || m > kMaxPiecePoints) return 0;
    if (twiceSignedArea(hull, m) * 0.5f < kMinPieceArea) return 0;
    std::copy(hull, hull + m, out);
    return m;
}

bool decomposePolygon(const std::vector<Vec2>& input, ShapeList& out) {
    std::vector<Vec2> p;
    p.reserve(input.size());
    for (Vec2 v : input) {
        if (!finite(v)) return false;
        p.push_back(v);
    }
    cleanOutline(p);
    const int n = static_cast<int>(p.size());
    if (n < 3) return false;
    float area2 = twiceSignedArea(p.data(), n);
    if (std::fabs(area2) * 0.5f < kMinPieceArea) return false;
    // From here on a positive cross product means a convex corner.
    if (area2 < 0) std::reverse(p.begin(), p.end());

    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner and would count as touching, and so would the
            // first and last edge, hence the second condition.
            bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
            if (!adjacent && segmentsIntersect(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    }

    bool convex = true;
    // Left turns alone do not prove convexity, since a five-pointed star has them too; the
    // crossing test above has already ruled that out.
    for (int i = 0; i < n && convex; ++i)
        convex = cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) > 0;
    if (convex) {
        if (n <= kMaxPiecePoints) {
            out.convex(p.data(), n);
            return true;
        }
        // A fan of pieces that all share the first point.
        for (int i = 1; i < n - 1;) {
            // With a limit of 8 and 12 points, the first piece is p[0] with p[1] to p[7], and the
            // second p[0] with p[7] to p[11].
            int last = std::min(i + kMaxPiecePoints - 2, n - 1);
            Vec2 piece[kMaxPiecePoints];
            int count = 0;
            piece[count++] = p[0];
            for (int j = i; j <= last; ++j)
                piece[count++] = p[j];
            out.convex(piece, count);
            // The next piece starts at this one's last point, so the two share an edge and leave
            // no gap.
            i = last;
        }
        return true;
    }

    // Ear clipping: cut off convex corners that contain no other point, until a triangle is left.
    std::vector<int> left(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        left[static_cast<std::size_t>(i)] = i;
    // `out` may already hold other pieces, so a failure must remove only those added from here on.
    std::size_t before = out.pieces.size();
    while (left.size() > 3) {
        bool cut = false;
        const std::size_t m = left.size();
        for (std::size_t i = 0; i < m && !cut; ++i) {
            Vec2 a = p[static_cast<std::size_t>(left[(i + m - 1) % m])];
            Vec2 b = p[static_cast<std::size_t>(left[i])];
            Vec2 c = p[static_cast<std::size_t>(left[(i + 1) % m])];
            // A reflex or flat corner cannot be an ear.
            if (cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (std::size_t j = 0; j < m && empty; ++j) {
                if (j == i || j == (i + m - 1) % m || j == (i + 1) % m) continue;
                empty = !pointInTriangle(p[static_cast<std::size_t>(left[j])], a, b, c);
            }
            if (!empty) continue;
            Vec2 triangle[3] = {a, b, c};
            out.convex(triangle, 3);
            // Only the index goes; the points in `p` stay put. Each cut removes one corner, so n
            // points end as n - 2 triangles.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut) {  // numerically stuck: give up rather than produce a wrong shape
            out.pieces.resize(before);
            return false;
        }
    }
    Vec2 triangle[3] = {p[static_cast<std::size_t>(left[0])], p[static_cast<std::size_t>(left[1])],
                        p[static_cast<std::size_t>(left[2])]};
    out.convex(triangle, 3);
    return true;
}

}  // namespace engine::physics
