/*
 * Turns the current scene into one list of triangles. buildFrame gathers sprites, particle systems
 * and other world drawables into a scratch list, sorts them, and has each write its geometry into
 * the DrawList through a shared WorldView; overlays follow on top. The drawing helpers reduce
 * everything to quads and fans, and these open or extend a batch before they append indices.
 * Vertices and indices only ever grow within a frame, so the order of calls is the order of
 * drawing.
 */
#include "engine/render/Renderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorArt.h"
#include "engine/render/WorldDrawable.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

// ---- DrawList -------------------------------------------------------------------------------------

void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void DrawList::reserve(std::size_t vertices, std::size_t indices, std::size_t batches) {
    vertices_.reserve(vertices);
    indices_.reserve(indices);
    batches_.reserve(batches);
}

// Extends the last batch when the texture matches, else opens a new one. It must run before the
// indices are appended, since firstIndex is the current end of the index list, and the caller must
// then append exactly indexCount of them. Textures A, A, B, A give three batches, because only
// neighbours merge.
void DrawList::beginTriangles(const Sprite* texture, int indexCount) {
    if (batches_.empty() || batches_.back().texture != texture) {
        DrawBatch b;
        b.texture = texture;
        b.firstIndex = static_cast<int>(indices_.size());
        batches_.push_back(b);
    }
    batches_.back().indexCount += indexCount;
}

void DrawList::quad(const Sprite* texture, const DrawVertex (&corners)[4]) {
    beginTriangles(texture, 6);
    // Indices are absolute positions in the shared vertex list, so the base is taken before the
    // new corners go in.
    int base = static_cast<int>(vertices_.size());
    for (const auto& c : corners)
        vertices_.push_back(c);
    // Two triangles sharing the diagonal from corner 0 to corner 2; with base 8 the indices are 8,
    // 9, 10 and 8, 10, 11.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order)
        indices_.push_back(base + i);
}

void DrawList::rect(float x, float y, float w, float h, Color32 color, const Sprite* texture, float u0,
                    float v0, float u1, float v1) {
    DrawVertex c[4] = {{x, y, color, u0, v0},
                       {x + w, y, color, u1, v0},
                       {x + w, y + h, color, u1, v1},
                       {x, y + h, color, u0, v1}};
    quad(texture, c);
}

void DrawList::fan(Vec2 center, const Vec2* points, int count, Color32 color) {
    // Fewer than three points enclose no area; leaving before beginTriangles avoids an empty
    // batch.
    if (count < 3) return;
    beginTriangles(nullptr, count * 3);
    int base = static_cast<int>(vertices_.size());
    vertices_.push_back({center.x, center.y, color, 0.0f, 0.0f});
    for (int i = 0; i < count; ++i)
        vertices_.push_back({points[i].x, points[i].y, color, 0.0f, 0.0f});
    for (int i = 0; i < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + 1 + i);
        // The remainder closes the polygon: with 4 points, i = 3 pairs the last point with base +
        // 1, the first.
        indices_.push_back(base + 1 + (i + 1) % count);
    }
}

// `colors` must hold `count` entries, one for each point; the triangles blend from centerColor
// outwards.
void DrawList::fan(Vec2 center, Color32 centerColor, const Vec2* points, const Color32* colors, int count) {
    if (count < 3) return;
    beginTriangles(nullptr, count * 3);
    int base = static_cast<int>(vertices_.size());
    vertices_.push_back({center.x, center.y, centerColor, 0.0f, 0.0f});
    for (int i = 0; i < count; ++i)
        vertices_.push_back({points[i].x, points[i].y, colors[i], 0.0f, 0.0f});
    for (int i = 0; i < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + 1 + i);
        indices_.push_back(base + 1 + (i + 1) % count);
    }
}

// ---- Shapes ---------------------------------------------------------------------------------------

namespace {

using View = WorldView;

// A round particle: a ring of points around its centre, worked out once.
constexpr int kDotSegments = 10;
// Points on the unit circle, scaled by each particle's half size, so drawing a dot needs no sine
// or cosine.
const std::array<Vec2, kDotSegments> kDotRing = [] {
    std::array<Vec2, kDotSegments> ring{};
    for (int i = 0; i < kDotSegments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kDotSegments;
        ring[static_cast<std::size_t>(i)] = {std::cos(a), std::sin(a)};
    }
    return ring;
}();

// A picture over the rectangle of half size halfW x halfH around the origin, placed by `place`.
template <class Place>
void texturedQuad(DrawList& list, const Sprite* pixels, const Place& place, float halfW, float halfH,
                  bool mirrorX, bool mirrorY, Color32 color) {
    // Mirroring swaps texture coordinates and leaves the corners alone, so the corner order that
    // quad expects is kept.
    float u0 = mirrorX ? 1.0f : 0.0f, u1 = mirrorX ? 0.0f : 1.0f;
    float v0 = mirrorY ? 1.0f : 0.0f, v1 = mirrorY ? 0.0f : 1.0f;
    // Local y points up, so +halfH is the top edge and gets v0, the picture's first row when not
    // mirrored.
    Vec2 tl = place(Vec2{-halfW, halfH}), tr = place(Vec2{halfW, halfH});
    Vec2 br = place(Vec2{halfW, -halfH}), bl = place(Vec2{-halfW, -halfH});
    DrawVertex c[4] = {{tl.x, tl.y, color, u0, v0},
                       {tr.x, tr.y, color, u1, v0},
                       {br.x, br.y, color, u1, v1},
                       {bl.x, bl.y, color, u0, v1}};
    list.quad(pixels, c);
}

// Draws one renderer by the first source that applies: its image, then its art, then its shape.
// Sizes are worked out in world units, and `place` carries local points to the screen.
void drawSprite(DrawList& list, const View& view, const SpriteRenderer& sr) {
    const Transform& t = sr.transform();
    Vec2 pos = t.position().xy();
    Vec3 scale3 = t.lossyScale();
    Vec2 size = sr.boundsSize();
    float halfW = 0.5f * size.x * std::fabs(scale3.x);
    float halfH = 0.5f * size.y * std::fabs(scale3.y);
    if (halfW <= 0.0f || halfH <= 0.0f) return;
    // The half diagonal is the radius of a circle that holds the rectangle at any rotation, so
    // half sizes 3 and 4 are tested with radius 5.
    if (!view.visible(pos, std::sqrt(halfW * halfW + halfH * halfH))) return;
    float rotation = t.rotation();
    // The half sizes dropped the sign of the scale, so it returns here as mirroring; a negative
    // scale together with a flip cancels out.
    bool mirrorX = (scale3.x < 0.0f) != sr.flipX;
    bool mirrorY = (scale3.y < 0.0f) != sr.flipY;
    Color32 color = sr.color32();
    if (color.a == 0) return;
    // Rotation comes first, around the object's own centre, and only then the move to its
    // position; the other order would swing it around the world origin.
    auto place = [&](Vec2 local) { return view.toScreen(pos + rotate(local, rotation)); };

    if (sr.art && !sr.sprite) {
        // Asks for the size in screen pixels: a half width of 0.5 at 72 pixels per unit requests
        // 72 pixels across.
        const Sprite* pixels =
            sr.art->rasterFor({2.0f * halfW * view.pixelsPerUnit, 2.0f * halfH * view.pixelsPerUnit});
        // Without a raster nothing is drawn; the art does not fall back to the shape.
        if (!pixels) return;
        texturedQuad(list, pixels, place, halfW, halfH, mirrorX, mirrorY, color);
        return;
    }
    if (sr.sprite) {
        texturedQuad(list, sr.sprite.get(), place, halfW, halfH, mirrorX, mirrorY, color);
        return;
    }
    // Large enough for either kind of outline, so no shape needs the heap.
    Vec2 outline[kMaxOutline > kCircleSegments ? kMaxOutline : kCircleSegments];
    int n = 0;
    switch (sr.shape) {
        case SpriteShape::Box:
            n = roundedOutline(halfW, halfH, 0.0f, outline);
            break;
        case SpriteShape::RoundedBox: {
            // One radius serves both axes, so uneven scaling uses the smaller factor: scale 3 by 1
            // keeps a radius of 0.15 at 0.15.
            float k = std::min(std::fabs(scale3.x), std::fabs(scale3.y));
            n = roundedOutline(halfW, halfH, sr.cornerRadius * k, outline);
            break;
        }
        case SpriteShape::Circle:
            n = ellipseOutline(halfW, halfH, outline);
            break;
        case SpriteShape::Capsule:
            // The smaller half size as radius turns the short ends into half circles.
            n = roundedOutline(halfW, halfH, std::min(halfW, halfH), outline);
            break;
    }
    // The outline was built around the origin in world units; it is converted in place because the
    // fan takes screen points.
    for (int i = 0; i < n; ++i)
        outline[i] = place(outline[i]);
    list.fan(view.toScreen(pos), outline, n, color);
}

// Appends each living particle with size and colour blended by its age, and adds to `drawn` only
// those that reach the list.
void drawParticles(DrawList& list, const View& view, const ParticleSystem& ps, int& drawn) {
    for (const auto& p : ps.particles()) {
        if (!p.alive) continue;
        // A lifetime of 0 or less counts as fully aged, which also avoids dividing by zero.
        float t = ps.lifetime > 0.0f ? clamp01(p.age / ps.lifetime) : 1.0f;
        float half = 0.5f * lerp(ps.size, ps.endSize, t) * view.pixelsPerUnit;
        if (half <= 0.0f) continue;
        Color c = lerp(ps.color, ps.endColor, t);
        // Fading multiplies the blended alpha: a quarter through its life, a particle of alpha 1
        // is drawn with 0.75.
        if (ps.fade) c.a *= 1.0f - t;
        Color32 c32 = Color32::fromColor(c);
        if (c32.a == 0) continue;
        Vec2 s = view.toScreen(p.position);
        switch (ps.shape) {
            case ParticleShape::Square:
                list.rect(s.x - half, s.y - half, 2.0f * half, 2.0f * half, c32);
                break;
            case ParticleShape::Dot: {
                Vec2 ring[kDotSegments];
                for (int i = 0; i < kDotSegments; ++i)
                    ring[i] = s + kDotRing[i] * half;
                list.fan(s, ring, kDotSegments, c32);
                break;
            }
            case ParticleShape::Spark: {
                // A streak from the particle back along its flight, thin at the tail.
                Vec2 v{p.velocity.x, -p.velocity.y};  // screen y grows downwards
                float speed = v.length();
                // A particle almost at rest has no usable direction, so it points right instead of
                // dividing by a speed near zero.
                Vec2 along = speed > 1e-4f ? v / speed : Vec2{1.0f, 0.0f};
                Vec2 across{-along.y, along.x};
                // Never shorter than the particle's full width; speed 5 with stretch 0.1 at 72
                // pixels per unit gives 36 pixels.
                float length = std::max(2.0f * half, speed * ps.stretch * view.pixelsPerUnit);
                Vec2 head = s + along * half, tail = s - along * length;
                Color32 faint = c32;
                faint.a = static_cast<std::uint8_t>(c32.a / 3);
                // The corners run around the streak, with the tail a fifth as wide as the head and
                // a third as opaque.
                DrawVertex q[4] = {{head.x + across.x * half, head.y + across.y * half, c32},
                                   {head.x - across.x * half, head.y - across.y * half, c32},
                                   {tail.x - across.x * half * 0.2f, tail.y - across.y * half * 0.2f, faint},
                                   {tail.x + across.x * half * 0.2f, tail.y + across.y * half * 0.2f, faint}};
                list.quad(nullptr, q);
                break;
            }
        }
        ++drawn;
    }
}

// One entry of the sorted world list. Exactly one of the three pointers is set, and buildFrame
// picks the drawing code by it. The pointers are borrowed and used only within the frame that
// collected them.
struct WorldItem {
    int order;
    int id;
    const SpriteRenderer* sprite;
    const ParticleSystem* particles;
    const WorldDrawable* drawable;
};

}  // namespace

// ---- The frame ------------------------------------------------------------------------------------

void buildFrame(DrawList& list, RenderStats& stats, Color& background) {
    // Static so its capacity outlives the call; all calls share it, so buildFrame must not run
    // twice at the same time.
    static std::vector<WorldItem> items = [] {
        std::vector<WorldItem> v;
        v.reserve(1024);
        return v;
    }();
    static std::vector<const Overlay*> overlays = [] {
        std::vector<const Overlay*> v;
        v.reserve(16);
        return v;
    }();

    list.clear();
    stats = RenderStats{};
    VectorArt::beginFrame();
    // The counter is a running total, so the frame's own share is the difference taken at the end.
    const std::uint64_t rastersBefore = VectorArt::totalRasters();
    background = Color::black();

    if (const Camera* camera = Camera::main()) {
        background = camera->backgroundColor;
        View view;
        view.eye = camera->viewCentre().xy() + camera->shakeOffset;
        view.halfW = 0.5f * static_cast<float>(Screen::width());
        view.halfH = 0.5f * static_cast<float>(Screen::height());
        // The height alone sets the scale: 720 pixels over a view 10 units high give 72 pixels per
        // unit, and a wider screen shows more world at the sides.
        view.pixelsPerUnit = static_cast<float>(Screen::height()) / camera->viewSize().y;

        items.clear();
        for (const SpriteRenderer* s : SpriteRenderer::active().items())
            items.push_back({s->sortingOrder, s->instanceId(), s, nullptr, nullptr});
        for (const ParticleSystem* p : ParticleSystem::active().items())
            if (!p->isStopped()) items.push_back({p->sortingOrder, p->instanceId(), nullptr, p, nullptr});
        for (const WorldDrawable* d : WorldDrawable::shown().items())
            items.push_back({d->drawOrder(), d->drawId(), nullptr, nullptr, d});
        // std::sort does not keep equal elements in place, so the id settles ties; otherwise
        // overlapping items of equal order could swap between frames.
        std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
            return a.order != b.order ? a.order < b.order : a.id < b.id;
        });
        for (const WorldItem& item : items) {
            if (item.sprite) {
                drawSprite(list, view, *item.sprite);
                ++stats.sprites;
            } else if (item.particles) {
                drawParticles(list, view, *item.particles, stats.particles);
            } else {
                item.drawable->drawWorld(list, view);
                ++stats.sprites;
            }
        }
    }

    // Overlays come after the world so they cover it, and they are drawn even without a camera.
    Overlay::sorted(overlays);
    for (const Overlay* overlay : overlays)
        overlay->drawOverlay(list, stats);
    // Read after the overlays, so their batches are counted too.
    stats.drawCalls = static_cast<int>(list.batches().size());
    stats.rasters = static_cast<int>(VectorArt::totalRasters() - rastersBefore);
}

}  // namespace engine
