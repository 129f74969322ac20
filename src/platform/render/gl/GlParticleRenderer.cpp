/*
 * Draws particle billboards from corners already placed in the world, so the vertex shader only
 * projects them. init() must succeed before draw(), which uploads the whole list afresh on each
 * call and issues one draw call. The fragment shader cuts each quad to a disc, using the corner
 * coordinates as the distance from its centre.
 */
#include "platform/render/gl/GlParticleRenderer.h"

#include "platform/render/gl/GlApi.h"

#include <cassert>
#include <cstddef>

#include "platform/render/gl/GlVertexLayout.h"

namespace flume::gl {

namespace {

const char* kVertex = R"(
in vec3 aPosition;
in vec2 aCorner;
in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out vec2 vCorner;
out vec4 vColor;
out float vDistance;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vDistance = length(aPosition - uCameraPos);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Alpha is full up to radius 0.45 and reaches 0 at the rim, while the centre is mixed 35% towards
// white. Fog grows with the square of distance times density: a product of 1 gives 1 - 1/e, about
// 0.63 fog.
const char* kFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vDistance;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r > 1.0) discard;
    // A bright core fading to a soft rim.
    float a = vColor.a * (1.0 - smoothstep(0.45, 1.0, r));
    vec3 c = mix(vColor.rgb, vec3(1.0), (1.0 - smoothstep(0.0, 0.35, r)) * 0.35);
    float fog = 1.0 - exp(-pow(vDistance * uFogDensity, 2.0));
    fragColor = vec4(mix(c, uFogColor, clamp(fog, 0.0, 1.0)), a);
}
)";

}  // namespace

GlParticleRenderer::~GlParticleRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

std::string GlParticleRenderer::init() {
    std::string err = program_.build(kVertex, kFragment, {"aPosition", "aCorner", "aColor"});
    if (!err.empty()) return err;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The order here matches the attribute names passed to build(): position, corner, colour.
    setFloatAttributes(sizeof(ParticleVertex), {{3, offsetof(ParticleVertex, x)}, {2, offsetof(ParticleVertex, cx)}, {4, offsetof(ParticleVertex, r)}});
    glBindVertexArray(0);
    return "";
}

int GlParticleRenderer::draw(const SceneView& v, const std::vector<ParticleVertex>& vertices) {
    if (vertices.empty()) return 0;
    assert(vertices.size() % 6 == 0 && "six corners to a particle");
    glEnable(GL_DEPTH_TEST);
    // Particles are still hidden by nearer solids, but writing no depth keeps one's see-through
    // rim from cutting out those drawn after it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it accumulates as coverage: 0.5 over 0.5 gives 0.75, not
    // 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    program_.set("uViewProj", v.viewProjection);
    program_.set("uCameraPos", v.cameraPosition);
    program_.set("uFogColor", Vector3{v.horizon.r, v.horizon.g, v.horizon.b});
    program_.set("uFogDensity", v.fogDensity);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    // Depth writes must come back on, as the mask also governs depth clears; blending and the
    // depth test stay enabled for whatever draws next.
    glDepthMask(GL_TRUE);
    return static_cast<int>(vertices.size() / 6);
}

}  // namespace flume::gl
