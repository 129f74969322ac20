#pragma once
// Solids drawn as one. A race shows a hundred small opaque things at once (coins, buoys, the
// rider's limbs) and a few dozen plain large ones (slabs of ground, walls), and a software
// rasteriser, the browser's above all, pays a fixed price for every draw however few its
// triangles, the same again for every instance of an instanced one. So each frame a batch puts
// the triangles of such solids into world space, each solid's colours at its corners, and sends
// them all in a single draw.
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/gl/GlMath.h"
#include "platform/render/gl/GlMeshCache.h"

namespace flume::gl {

class GlSolidBatch {
public:
    GlSolidBatch() = default;
    ~GlSolidBatch();
    GlSolidBatch(const GlSolidBatch&) = delete;
    GlSolidBatch& operator=(const GlSolidBatch&) = delete;

    // Whether a solid can join: its mesh keeps its corners (one of few triangles, closed) and its
    // colours lie within 0 to 1 (the batch keeps them as bytes).
    static bool takes(const GpuMesh& mesh, Color color, Color emission);
    // Whether the mesh placed by `model` is small in the world: the bounds' radius at most
    // kSmallRadius. The renderer draws the small solids before everything else and the large
    // ones (a slab of ground, a wall) after it.
    static bool small(const GpuMesh& mesh, const Mat4& model);
    static constexpr float kSmallRadius = 3.0f;  // metres
    void clear();
    // Adds `mesh` placed by `model`. A mirroring model has its triangles turned round, so that
    // every front in the batch is clockwise on screen.
    void add(const GpuMesh& mesh, const Mat4& model, Color color, Color emission);
    int solids() const { return solids_; }
    int triangles() const { return static_cast<int>(indices_.size() / 3); }
    // Uploads the batch and draws it with the program in use, which reads the position at
    // location 0, the normal at 1, the colour at 2 and the emission at 3. Needs a current GL
    // context; does nothing when the batch is empty.
    void draw();

private:
    struct Vertex {
        float position[3];
        float normal[3];
        std::uint8_t color[4], emission[4];
    };
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_, uploadedIndices_;
    int solids_ = 0;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace flume::gl
