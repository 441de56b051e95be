/*
 * Defines plain value types with their arithmetic, and the scalar helpers that work on them.
 * Almost everything is inline arithmetic without shared state, and most operations return a new
 * value; only the compound assignments of Vec2 change their object. Colour conversion and
 * interpolation build on the same clamp and lerp functions.
 */
#pragma once
// Small value types shared by the whole engine: vectors, colours, angle limits.
// Angles are in degrees unless a name says otherwise; the z axis points out of the screen.

#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
// Multiply degrees by this before calling std::sin or std::cos, which take radians.
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares exactly, with no tolerance: two results that differ by one rounding step are
    // unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing distances; compare it with the squared limit, such
    // as 25 for a distance of 5.
    constexpr float lengthSquared() const { return x * x + y * y; }
    /// The unit vector in this direction, or zero for a (near) zero vector.
    Vec2 normalized() const {
        float len = length();
        // The length limit avoids dividing by zero or by a length so small that the direction is
        // mostly rounding noise.
        return len > 1e-5f ? Vec2{x / len, y / len} : Vec2{};
    }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands at z = 0. The way
    // back drops z and must be spelled out with xy().
    constexpr Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

/// A colour with float channels in [0, 1].
struct Color {
    // A default colour is opaque white, not transparent black; use clear() for that.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

/// A colour with 8-bit channels, as colour pickers and image files give them.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    constexpr bool operator==(const Color32&) const = default;

    constexpr Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    static Color32 fromColor(Color c);
};

/// An axis-aligned rectangle: lower-left corner and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    constexpr bool operator==(const Rect&) const = default;

    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // All four edges count as inside, so a point on the shared edge of two adjoining rectangles is
    // in both.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

/// Lower and upper limit of a hinge, in degrees.
struct AngleLimits {
    float min = 0.0f;
    float max = 0.0f;
    constexpr bool operator==(const AngleLimits&) const = default;
};

// Expects lo <= hi. With the limits swapped the lower test wins first: clamp(5, 10, 0) gives 10.
inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
// `t` is not clamped, so values outside 0 to 1 extrapolate: lerp(0, 10, 1.5) gives 15. Callers
// that need to stay between the ends clamp `t` first.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}
inline Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
/// Rotates `v` by `degrees` counter-clockwise.
inline Vec2 rotate(Vec2 v, float degrees) {
    // Both factors are taken from the same angle, and the result is built from the unchanged `v`:
    // (1, 0) turned by 90 degrees gives (0, 1), up to rounding.
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
/// Wraps an angle into (-180, 180].
inline float wrapDegrees(float d) {
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so a single shift is
    // enough afterwards: 190 becomes -170, -190 becomes 170, and 540 becomes 180.
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    // The <= sends -180 to 180, so a half turn has one representation.
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// Defined down here because it needs clamp01, which is declared after Color32.
inline Color32 Color32::fromColor(Color c) {
    // Clamps first so the result fits in 8 bits, then rounds to nearest rather than truncating:
    // 0.5 gives 127.5 and so 128, and 1.2 gives 255.
    auto ch = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace engine
