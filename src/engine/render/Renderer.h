#pragma once
// What a frame draws, as batches of coloured, optionally textured triangles in screen pixels
// (origin at the upper-left). Consecutive triangles with the same texture share one batch, so one
// batch is one draw call. The lists keep their memory from frame to frame: filling them in steady
// play does not touch the heap.

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Sprite;

struct DrawVertex {
    float x = 0.0f;  // screen pixels
    float y = 0.0f;
    Color32 color;
    float u = 0.0f;  // texture coordinates 0..1 (ignored without a texture)
    float v = 0.0f;
};

struct DrawBatch {
    const Sprite* texture = nullptr;  // nullptr: plain colour
    int firstIndex = 0;
    int indexCount = 0;
};

class DrawList {
public:
    void clear();
    /// A quad with corners in order (top-left, top-right, bottom-right, bottom-left on screen).
    void quad(const Sprite* texture, const DrawVertex (&corners)[4]);
    /// An axis-aligned rectangle in screen pixels (x, y: upper-left corner).
    void rect(float x, float y, float w, float h, Color32 color, const Sprite* texture = nullptr,
              float u0 = 0.0f, float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f);
    /// A convex polygon as a fan around `center` (points in order; the last joins the first).
    void fan(Vec2 center, const Vec2* points, int count, Color32 color);
    /// The same with a colour per point and one for the centre (gradients).
    void fan(Vec2 center, Color32 centerColor, const Vec2* points, const Color32* colors, int count);

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    void reserve(std::size_t vertices, std::size_t indices, std::size_t batches);

private:
    void beginTriangles(const Sprite* texture, int indexCount);
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawBatch> batches_;
};

/// Counts of the last drawn frame.
struct RenderStats {
    int drawCalls = 0;    // batches submitted
    int sprites = 0;      // world sprites drawn
    int widgets = 0;      // UI widgets drawn
    int particles = 0;    // particles drawn
    int textRemakes = 0;  // text pictures re-made during the frame
    int textureUploads = 0;
    int rasters = 0;  // pictures of SVG art made during the frame (0 in steady play)
};

/// Fills `list` with the whole frame for a screen of Screen's size: the world seen by the main
/// camera (sprites and particles in sorting order), then every shown overlay (the UI's canvases,
/// Overlay.h). `background` gets the
/// main camera's background colour (black without a camera). Keeps its scratch lists between
/// frames, so a steady frame does not touch the heap.
void buildFrame(DrawList& list, RenderStats& stats, Color& background);

}  // namespace engine
