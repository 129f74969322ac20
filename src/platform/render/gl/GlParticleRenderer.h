#pragma once
// The particle effects as camera-facing billboards: soft round sprites in each particle's colour
// and size, fogged like the scene, alpha-blended over it without writing depth. Effects are drawn
// from the farthest to the nearest, and the particles of one effect likewise.
#include <vector>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlSceneView.h"

namespace flume::gl {

class GlParticleRenderer {
public:
    GlParticleRenderer() = default;
    ~GlParticleRenderer();
    std::string init();

    struct Vertex {
        float x, y, z, cx, cy, r, g, b, a;
    };
    // Lays out this frame's particles as seen in `view` (six vertices each).
    void build(const SceneView& view);
    void clear() { vertices_.clear(); }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    // Draws what build() laid out; returns the number of particles drawn.
    int draw(const SceneView& view);

private:
    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace flume::gl
