#pragma once
// The particles' camera-facing billboards of a draw list as soft round sprites in each particle's
// colour, fogged like the scene, alpha-blended over it without writing depth, in the list's order.
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/SceneView.h"
#include "platform/render/gl/GlProgram.h"

namespace flume::gl {

class GlParticleRenderer {
public:
    GlParticleRenderer() = default;
    ~GlParticleRenderer();
    std::string init();

    // Draws the billboards (six corners each) seen in `view`; returns the number of particles drawn.
    int draw(const SceneView& view, const std::vector<ParticleVertex>& vertices);

private:
    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
};

}  // namespace flume::gl
