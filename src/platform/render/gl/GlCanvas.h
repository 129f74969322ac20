#pragma once
// Batched 2D drawing in screen pixels (origin bottom-left, y up) for the UI and the player's
// overlays: rectangles with rounded corners, outlines, polygons clipped to a rounded rectangle
// (filled images) and distance-field glyphs from the font atlas. Everything is drawn in the order
// it was added, in one buffer: each run of shapes, of glyphs or of flat insides of large shapes is
// one draw call with its program.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/ui/Rect.h"

namespace flume::gl {

class GlCanvas {
public:
    GlCanvas() = default;
    ~GlCanvas();
    GlCanvas(const GlCanvas&) = delete;
    GlCanvas& operator=(const GlCanvas&) = delete;

    // Needs a current GL context. Empty on success.
    std::string init();

    // Starts a frame of `width` × `height` pixels drawn with `atlas` bound.
    void begin(int width, int height, unsigned atlas);
    void rect(const Rect& r, Color c, float radius = 0);
    void outline(const Rect& r, Color c, float radius, float thickness);
    // A convex polygon (a fan from its first point) inside `bounds`, whose corners round by `radius`.
    void polygon(const std::vector<Vector2>& points, const Rect& bounds, Color c, float radius = 0);
    // A glyph quad: its screen rectangle and atlas coordinates (v0 the top row).
    void glyph(const Rect& r, float u0, float v0, float u1, float v1, Color c);
    // Draws what was added.
    void flush();

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float lx, ly;              // position relative to the shape's centre
        float hw, hh, radius, mode;  // half size, corner radius, 0 fill / 1 glyph / 2 outline / 3 flat
        float thickness;
    };
    enum class Program { Shapes, Glyphs, Flat };
    struct Run {
        Program program;
        std::size_t first, count;
    };
    // Shapes this large (in pixels) draw their inside through the flat program.
    static constexpr float kFlatArea = 256 * 256;
    void push(const Vertex& v);
    // The rectangle `q` as two triangles of `v`, placed relative to its shape's `centre`.
    void quad(Vertex v, const Rect& q, Vector2 centre);
    Vertex base(const Rect& bounds, Color c, float radius, float mode) const;
    // A large rectangle as its flat inside and its edges; false (nothing added) when it is small.
    bool splitLargeRect(const Rect& r, Color c, float radius);

    GlProgram shapes_, glyphs_, flat_;
    unsigned vao_ = 0, vbo_ = 0, atlas_ = 0;
    int width_ = 1, height_ = 1;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace flume::gl
