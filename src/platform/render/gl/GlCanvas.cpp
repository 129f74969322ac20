/*
 * Collects 2D shapes and glyphs as triangles on the CPU and draws them in one flush. After init()
 * has succeeded, a frame runs begin(), the drawing calls, then flush(). Each drawing call fills a
 * vertex with its colour, shape and mode, and push() sorts it into a run for one of three
 * programs. Runs are drawn in the order added, so later shapes cover earlier ones. Rounded edges
 * and outlines are worked out per pixel from the distance to the shape's edge, not from extra
 * geometry.
 */
#include "platform/render/gl/GlCanvas.h"

#include "platform/render/gl/GlApi.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/gl/GlVertexLayout.h"

namespace flume::gl {

namespace {

// Passes the shape values on unchanged. aShape and aThickness are flat because they are the same
// at each corner of a primitive; aLocal is interpolated to give each pixel its offset from the
// shape's centre.
const char* kVertex = R"(
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
in vec2 aLocal;
in vec4 aShape;
in float aThickness;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
flat out float vThickness;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vThickness = aThickness;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Shapes and glyphs have programs of their own: a software rasteriser runs both sides of a
// branch that varies per primitive, and a glyph's texture lookup is the costly part, so a
// full-screen panel must not pay for it on every pixel.
const char* kShapeFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
flat in float vThickness;
out vec4 fragColor;
// Signed distance to a rounded rectangle of half size h and corner radius r.
float roundedBox(vec2 p, vec2 h, float r) {
    vec2 q = abs(p) - h + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    float d = roundedBox(vLocal, vShape.xy, vShape.z);
    if (vShape.w > 1.5) d = abs(d + vThickness * 0.5) - vThickness * 0.5;
    fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d, 0.0, 1.0));
}
)";

// The inside of a large shape, where the edge's distance is far off: its colour, and nothing else
// to work out on a full-screen panel's two million pixels.
const char* kFlatFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The atlas stores a distance-like value with the glyph's edge at 0.5. fwidth() tells how fast it
// changes per pixel, so the smoothed edge stays about as wide on screen at different text sizes.
const char* kGlyphFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
flat in float vThickness;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.7, 0.01);
    fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
}
)";

}  // namespace

// The names stay 0 until init() creates them, hence the checks. The GL context must still be
// current here.
GlCanvas::~GlCanvas() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Returns an empty string on success or the first program's build error, in which case no buffers
// are made.
std::string GlCanvas::init() {
    for (auto [program, fragment] :
         {std::pair{&shapes_, kShapeFragment}, std::pair{&glyphs_, kGlyphFragment}, std::pair{&flat_, kFlatFragment}}) {
        std::string err = program->build(kVertex, fragment, {"aPosition", "aUv", "aColor", "aLocal", "aShape", "aThickness"});
        if (!err.empty()) return err;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The entries follow the order of the attribute names given to build() above; keep the two in
    // step. aShape reads four floats from hw on: half width, half height, corner radius and mode.
    setFloatAttributes(sizeof(Vertex), {{2, offsetof(Vertex, x)},
                                        {2, offsetof(Vertex, u)},
                                        {4, offsetof(Vertex, r)},
                                        {2, offsetof(Vertex, lx)},
                                        {4, offsetof(Vertex, hw)},
                                        {1, offsetof(Vertex, thickness)}});
    glBindVertexArray(0);
    return "";
}

// Sizes are at least 1 so that the projection never gets an empty extent. Anything added since the
// last flush is discarded.
void GlCanvas::begin(int width, int height, unsigned atlas) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    atlas_ = atlas;
    vertices_.clear();
    runs_.clear();
}

// Mode 0 is a filled shape, 1 a glyph, 2 an outline and 3 a flat interior; the comparisons sit
// halfway between because the mode is stored as a float. A change of program starts a new run, so
// a panel, its text and another panel make three runs and keep their order.
void GlCanvas::push(const Vertex& v) {
    const Program program = v.mode > 2.5f ? Program::Flat : v.mode > 0.5f && v.mode < 1.5f ? Program::Glyphs : Program::Shapes;
    if (runs_.empty() || runs_.back().program != program) runs_.push_back({program, vertices_.size(), 0});
    vertices_.push_back(v);
    ++runs_.back().count;
}

GlCanvas::Vertex GlCanvas::base(const Rect& b, Color c, float radius, float mode) const {
    Vertex v{};
    // The solid corner texel of the atlas.
    v.u = v.v = 0.5f / 1024.0f;
    v.r = c.r;
    v.g = c.g;
    v.b = c.b;
    v.a = c.a;
    v.hw = b.width * 0.5f;
    v.hh = b.height * 0.5f;
    // A radius over half the shorter side is cut down to it: a 100 x 20 rectangle with radius 50
    // gets 10, which makes its short ends half circles.
    v.radius = std::clamp(radius, 0.0f, std::min(v.hw, v.hh));
    v.mode = mode;
    return v;
}

void GlCanvas::rect(const Rect& r, Color c, float radius) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    // The corners are listed in the order polygon() tests for, so a large rectangle reaches
    // splitLargeRect().
    polygon({{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}}, r, c, radius);
}

// `centre` belongs to the whole shape, not to `q`. Pieces of a split rectangle thus measure their
// distance from the same shape and meet without a visible join.
void GlCanvas::quad(Vertex v, const Rect& q, Vector2 centre) {
    const Vector2 corners[6] = {{q.x, q.y}, {q.x, q.yMax()}, {q.xMax(), q.yMax()}, {q.x, q.y}, {q.xMax(), q.yMax()}, {q.xMax(), q.y}};
    for (Vector2 p : corners) {
        v.x = p.x;
        v.y = p.y;
        v.lx = p.x - centre.x;
        v.ly = p.y - centre.y;
        push(v);
    }
}

void GlCanvas::outline(const Rect& r, Color c, float radius, float thickness) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    // In mode 2 the shader keeps a band that reaches inwards from the edge by `thickness`. With
    // thickness 4, a pixel 2 inside the edge is drawn, and one 6 inside is not.
    Vertex v = base(r, c, radius, 2);
    v.thickness = thickness;
    quad(v, r, r.center());
}

bool GlCanvas::splitLargeRect(const Rect& r, Color c, float radius) {
    // Rows and columns within the corner radius and a pixel of the edge keep the rounded, smoothed
    // edge; what they enclose is filled flat.
    const float m = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f) + 1;
    // Both sides must leave more than a pixel of interior between the margins: radius 10 makes m
    // 11, so each side must exceed 23.
    if (r.width * r.height < kFlatArea || r.width <= 2 * m + 1 || r.height <= 2 * m + 1) return false;
    const Vector2 centre = r.center();
    quad(base(r, c, radius, 3), {r.x + m, r.y + m, r.width - 2 * m, r.height - 2 * m}, centre);
    // The top and bottom strips take the full width and the side strips only the height between
    // them. The pieces must not overlap, or a translucent colour would be blended twice there.
    // With m = 11, a 400 x 300 rectangle splits into 378 x 278 inside, two strips of 400 x 11 and
    // two of 11 x 278.
    const Vertex edge = base(r, c, radius, 0);
    quad(edge, {r.x, r.y, r.width, m}, centre);
    quad(edge, {r.x, r.yMax() - m, r.width, m}, centre);
    quad(edge, {r.x, r.y + m, m, r.height - 2 * m}, centre);
    quad(edge, {r.xMax() - m, r.y + m, m, r.height - 2 * m}, centre);
    return true;
}

void GlCanvas::polygon(const std::vector<Vector2>& points, const Rect& bounds, Color c, float radius) {
    if (points.size() < 3 || c.a <= 0) return;
    // True only for the unclipped rectangle with its corners in this exact order; other outlines
    // are drawn as a fan below.
    const bool whole = points.size() == 4 && points[0] == Vector2{bounds.x, bounds.y} &&
                       points[1] == Vector2{bounds.x, bounds.yMax()} && points[2] == Vector2{bounds.xMax(), bounds.yMax()} &&
                       points[3] == Vector2{bounds.xMax(), bounds.y};
    if (whole && splitLargeRect(bounds, c, radius)) return;
    // The shape comes from `bounds`, not from the points, so a polygon cut out of a rectangle
    // keeps that rectangle's rounded corners where they remain.
    Vertex v = base(bounds, c, radius, 0);
    Vector2 centre = bounds.center();
    auto put = [&](Vector2 p) {
        v.x = p.x;
        v.y = p.y;
        v.lx = p.x - centre.x;
        v.ly = p.y - centre.y;
        push(v);
    };
    // A fan around the first point, which suits convex outlines: four points give the triangles 0,
    // 1, 2 and 0, 2, 3.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        put(points[0]);
        put(points[i]);
        put(points[i + 1]);
    }
}

void GlCanvas::glyph(const Rect& r, float u0, float v0, float u1, float v1, Color c) {
    if (c.a <= 0) return;
    Vertex v = base(r, c, 0, 1);
    // Atlas rows run downwards, screen y upwards: the glyph's top row is at v0.
    const float quad[6][4] = {{r.x, r.y, u0, v1},         {r.x, r.yMax(), u0, v0}, {r.xMax(), r.yMax(), u1, v0},
                              {r.x, r.y, u0, v1},         {r.xMax(), r.yMax(), u1, v0}, {r.xMax(), r.y, u1, v1}};
    for (auto& q : quad) {
        v.x = q[0];
        v.y = q[1];
        v.u = q[2];
        v.v = q[3];
        push(v);
    }
}

void GlCanvas::flush() {
    if (vertices_.empty()) return;
    // These settings are not restored afterwards, so code that draws with depth testing or culling
    // must enable them again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that translucent drawing does not thin out the target:
    // alpha 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Mat4 projection = Mat4::ortho(float(width_), float(height_));
    shapes_.use();
    shapes_.set("uProjection", projection);
    glyphs_.use();
    glyphs_.set("uProjection", projection);
    // Sampler 0 refers to texture unit 0, where the atlas is bound just below.
    glyphs_.set("uAtlas", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The whole batch is uploaded at once; the runs then select their vertices by first index and
    // count.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    // In the order added, each run through its own program.
    flat_.use();
    flat_.set("uProjection", projection);
    for (const Run& r : runs_) {
        (r.program == Program::Glyphs ? glyphs_ : r.program == Program::Flat ? flat_ : shapes_).use();
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
    }
    glBindVertexArray(0);
    // Emptying both lists together keeps the run indices valid and stops a second flush from
    // drawing the batch again.
    vertices_.clear();
    runs_.clear();
}

}  // namespace flume::gl

