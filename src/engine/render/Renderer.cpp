#include "engine/render/Renderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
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
    int base = static_cast<int>(vertices_.size());
    for (const auto& c : corners)
        vertices_.push_back(c);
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
    if (count < 3) return;
    beginTriangles(nullptr, count * 3);
    int base = static_cast<int>(vertices_.size());
    vertices_.push_back({center.x, center.y, color, 0.0f, 0.0f});
    for (int i = 0; i < count; ++i)
        vertices_.push_back({points[i].x, points[i].y, color, 0.0f, 0.0f});
    for (int i = 0; i < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + 1 + i);
        indices_.push_back(base + 1 + (i + 1) % count);
    }
}

// ---- Shapes ---------------------------------------------------------------------------------------

namespace {

// World to screen pixels for the main camera.
struct View {
    Vec2 eye;
    float pixelsPerUnit = 1.0f;
    float halfW = 0.0f;
    float halfH = 0.0f;
    Vec2 toScreen(Vec2 w) const {
        return {halfW + (w.x - eye.x) * pixelsPerUnit, halfH - (w.y - eye.y) * pixelsPerUnit};
    }
    bool visible(Vec2 w, float radius) const {
        Vec2 s = toScreen(w);
        float r = radius * pixelsPerUnit;
        return s.x + r >= 0.0f && s.x - r <= 2.0f * halfW && s.y + r >= 0.0f && s.y - r <= 2.0f * halfH;
    }
};

void drawSprite(DrawList& list, const View& view, const SpriteRenderer& sr) {
    const Transform& t = sr.transform();
    Vec2 pos = t.position().xy();
    Vec3 scale3 = t.lossyScale();
    Vec2 size = sr.boundsSize();
    float halfW = 0.5f * size.x * std::fabs(scale3.x);
    float halfH = 0.5f * size.y * std::fabs(scale3.y);
    if (halfW <= 0.0f || halfH <= 0.0f) return;
    if (!view.visible(pos, std::sqrt(halfW * halfW + halfH * halfH))) return;
    float rotation = t.rotation();
    bool mirrorX = (scale3.x < 0.0f) != sr.flipX;
    bool mirrorY = (scale3.y < 0.0f) != sr.flipY;
    Color32 color = sr.color32();
    if (color.a == 0) return;
    auto place = [&](Vec2 local) { return view.toScreen(pos + rotate(local, rotation)); };

    if (sr.sprite) {
        float u0 = mirrorX ? 1.0f : 0.0f, u1 = mirrorX ? 0.0f : 1.0f;
        float v0 = mirrorY ? 1.0f : 0.0f, v1 = mirrorY ? 0.0f : 1.0f;
        Vec2 tl = place({-halfW, halfH}), tr = place({halfW, halfH});
        Vec2 br = place({halfW, -halfH}), bl = place({-halfW, -halfH});
        DrawVertex c[4] = {{tl.x, tl.y, color, u0, v0},
                           {tr.x, tr.y, color, u1, v0},
                           {br.x, br.y, color, u1, v1},
                           {bl.x, bl.y, color, u0, v1}};
        list.quad(sr.sprite.get(), c);
        return;
    }
    Vec2 outline[kMaxOutline > kCircleSegments ? kMaxOutline : kCircleSegments];
    int n = 0;
    switch (sr.shape) {
        case SpriteShape::Box:
            n = roundedOutline(halfW, halfH, 0.0f, outline);
            break;
        case SpriteShape::RoundedBox: {
            float k = std::min(std::fabs(scale3.x), std::fabs(scale3.y));
            n = roundedOutline(halfW, halfH, sr.cornerRadius * k, outline);
            break;
        }
        case SpriteShape::Circle:
            n = ellipseOutline(halfW, halfH, outline);
            break;
        case SpriteShape::Capsule:
            n = roundedOutline(halfW, halfH, std::min(halfW, halfH), outline);
            break;
    }
    for (int i = 0; i < n; ++i)
        outline[i] = place(outline[i]);
    list.fan(view.toScreen(pos), outline, n, color);
}

void drawParticles(DrawList& list, const View& view, const ParticleSystem& ps, int& drawn) {
    for (const auto& p : ps.particles()) {
        if (!p.alive) continue;
        float t = ps.lifetime > 0.0f ? clamp01(p.age / ps.lifetime) : 1.0f;
        float half = 0.5f * lerp(ps.size, ps.endSize, t) * view.pixelsPerUnit;
        if (half <= 0.0f) continue;
        Color c = lerp(ps.color, ps.endColor, t);
        if (ps.fade) c.a *= 1.0f - t;
        Color32 c32 = Color32::fromColor(c);
        if (c32.a == 0) continue;
        Vec2 s = view.toScreen(p.position);
        list.rect(s.x - half, s.y - half, 2.0f * half, 2.0f * half, c32);
        ++drawn;
    }
}

struct WorldItem {
    int order;
    int id;
    const SpriteRenderer* sprite;
    const ParticleSystem* particles;
};

}  // namespace

// ---- The frame ------------------------------------------------------------------------------------

void buildFrame(DrawList& list, RenderStats& stats, Color& background) {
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
    background = Color::black();

    if (const Camera* camera = Camera::main()) {
        background = camera->backgroundColor;
        View view;
        view.eye = camera->transform().position().xy();
        view.halfW = 0.5f * static_cast<float>(Screen::width());
        view.halfH = 0.5f * static_cast<float>(Screen::height());
        view.pixelsPerUnit = static_cast<float>(Screen::height()) / camera->viewSize().y;

        items.clear();
        for (const SpriteRenderer* s : SpriteRenderer::active().items())
            items.push_back({s->sortingOrder, s->instanceId(), s, nullptr});
        for (const ParticleSystem* p : ParticleSystem::active().items())
            if (!p->isStopped()) items.push_back({p->sortingOrder, p->instanceId(), nullptr, p});
        std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
            return a.order != b.order ? a.order < b.order : a.id < b.id;
        });
        for (const WorldItem& item : items) {
            if (item.sprite) {
                drawSprite(list, view, *item.sprite);
                ++stats.sprites;
            } else {
                drawParticles(list, view, *item.particles, stats.particles);
            }
        }
    }

    Overlay::sorted(overlays);
    for (const Overlay* overlay : overlays)
        overlay->drawOverlay(list, stats);
    stats.drawCalls = static_cast<int>(list.batches().size());
}

}  // namespace engine
