/*
 * Expands the live particles into camera-facing quads on the CPU and draws them all with one call.
 * build() fills vertices_ from back to front and draw() uploads that list unchanged, so both need
 * the same view. init() has to succeed before draw(), which uses the program, vertex array and
 * buffer made there. The list stays in place after drawing, until the next build() or clear().
 */
#include "platform/render/gl/GlParticleRenderer.h"

#include "platform/render/gl/GlApi.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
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

// The corner coordinates run from -1 to 1 over the quad, so r is 0 at its centre and 1 on the
// circle that fits inside it. At r = 0.725, halfway between 0.45 and 1.0, smoothstep gives 0.5 and
// the alpha is halved. Fog changes the colour but not the alpha.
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
    // Vertex attributes read from the array buffer that is bound when they are set up, so vbo_ is
    // bound first, under vao_.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    setFloatAttributes(sizeof(Vertex), {{3, offsetof(Vertex, x)}, {2, offsetof(Vertex, cx)}, {4, offsetof(Vertex, r)}});
    glBindVertexArray(0);
    return "";
}

void GlParticleRenderer::build(const SceneView& v) {
    // Cleared ahead of the early returns, so a frame without a world or particles leaves nothing
    // to draw.
    vertices_.clear();
    auto* world = Engine::current().findService<RenderWorld>();
    if (!world) return;
    struct Effect {
        const ParticleSystem* system;
        float depth;
    };
    std::vector<Effect> effects;
    for (ParticleSystem* p : world->particleSystems())
        if (p->isActiveAndEnabled() && p->particleCount() > 0)
            effects.push_back({p, Vector3::dot(p->transform()->position() - v.cameraPosition, v.cameraForward)});
    if (effects.empty()) return;
    // Effects are ordered by their own positions, so the particles of two overlapping effects are
    // not sorted among each other.
    std::sort(effects.begin(), effects.end(), [](const Effect& a, const Effect& b) { return a.depth > b.depth; });

    std::vector<const Particle*> order;
    for (const Effect& e : effects) {
        order.clear();
        for (const Particle& p : e.system->particles()) order.push_back(&p);
        std::sort(order.begin(), order.end(), [&](const Particle* a, const Particle* b) {
            return Vector3::dot(a->position - v.cameraPosition, v.cameraForward) >
                   Vector3::dot(b->position - v.cameraPosition, v.cameraForward);
        });
        for (const Particle* p : order) {
            float h = p->size * 0.5f;
            Vector3 r = v.cameraRight * h, u = v.cameraUp * h;
            // With size 2, right (1,0,0) and up (0,1,0), a particle at the origin gets the corners
            // (-1,-1), (-1,1), (1,1) and (1,-1), in step with cs.
            const Vector3 corners[4] = {p->position - r - u, p->position - r + u, p->position + r + u, p->position + r - u};
            const float cs[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
            for (int i : {0, 1, 2, 0, 2, 3})
                vertices_.push_back({corners[i].x, corners[i].y, corners[i].z, cs[i][0], cs[i][1], p->color.r, p->color.g,
                                     p->color.b, p->color.a});
        }
    }
}

int GlParticleRenderer::draw(const SceneView& v) {
    if (vertices_.empty()) return 0;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target stays opaque: 0.5 drawn over 1 gives 0.5 + 0.5
    // = 1, where the colour's factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    program_.set("uViewProj", v.viewProjection);
    program_.set("uCameraPos", v.cameraPosition);
    program_.set("uFogColor", Vector3{v.horizon.r, v.horizon.g, v.horizon.b});
    program_.set("uFogDensity", v.fogDensity);
    glBindVertexArray(vao_);
    // The vertex array does not bring back the array buffer binding, which glBufferData needs.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    return static_cast<int>(vertices_.size() / 6);
}

}  // namespace flume::gl
