#pragma once
// Solids drawn as one. A race shows a hundred small opaque things at once (coins, buoys, the
// rider's limbs) and a few dozen plain large ones (slabs of ground, walls), and a software
// rasteriser, the browser's above all, pays a fixed price for every draw however few its
// triangles, the same again for every instance of an instanced one. So each frame a batch puts
// the triangles of such solids into world space, each solid's colours at its corners, and sends
// them all in a single draw. Which solids join which batch, the draw list says.
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Mat4.h"
#include "platform/render/MeshShape.h"

namespace flume::gl {

class GlSolidBatch {
public:
    GlSolidBatch() = default;
    ~GlSolidBatch();
    GlSolidBatch(const GlSolidBatch&) = delete;
    GlSolidBatch& operator=(const GlSolidBatch&) = delete;

    void clear();
    // Adds the kept corners of `mesh` placed by `model`, its colours within 0 to 1. A mirroring
    // model has its triangles turned round, so that every front in the batch is clockwise on screen.
    void add(const MeshShape& mesh, const Mat4& model, Color color, Color emission);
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
