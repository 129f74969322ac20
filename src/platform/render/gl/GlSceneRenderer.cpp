/*
 * Turns one ScenePicture into GL draw calls, with GLSL sources kept here as strings and compiled
 * by init() into a program per shading mode, plus a second where the mode allows point lights.
 * render() runs the passes in a fixed order: opaque batches and items, sky, shadows, translucent
 * items, particles; the later ones rely on the depth the opaque ones left. Surface programs are
 * taken through useSurface(), which hands each the camera and lights once per render(). The passes
 * share GL state, and culling_ and mirrored_ record part of it, so code that changes culling or
 * winding has to keep them true.
 */
#include "platform/render/gl/GlSceneRenderer.h"

#include "platform/render/gl/GlApi.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <string>

namespace flume::gl {

namespace {

// What both stages of a surface's program share: the material, the camera and the light.
const char* kSurfaceCommon = R"(
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
// x to the 48th by squaring: a software rasteriser's pow() is a logarithm and an exponential.
float pow48(float x) {
    float x4 = (x * x) * (x * x);
    float x16 = (x4 * x4) * (x4 * x4);
    return x16 * x16 * x16;
}
)";

const char* kSurfaceVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
#if WORLD_SPACE
// Solids already in world space, each corner with its solid's colours (GlSolidBatch).
in vec4 aColor;
in vec4 aEmission;
#else
in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#endif
uniform mat4 uViewProj;
out vec3 vWorld;
#if CORNER_LIT
// A solid's skin, only its fronts drawn: lit at its corners, which a software rasteriser does a
// few thousand times a frame instead of for each of half a million pixels.
out vec3 vColor;
#else
out vec3 vNormal;
out vec2 vUv;
#endif
void main() {
#if WORLD_SPACE
    vec4 w = vec4(aPosition, 1.0);
    vec3 n = normalize(aNormal);
    vec3 base = aColor.rgb;
    vec3 emission = aEmission.rgb;
#else
    vec4 w = uModel * vec4(aPosition, 1.0);
#endif
    vWorld = w.xyz;
#if CORNER_LIT && !WORLD_SPACE
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 base = uColor.rgb;
    vec3 emission = uEmission;
#endif
#if CORNER_LIT
    vec3 v = normalize(uCameraPos - w.xyz);
    vec3 l = -uSunDir;
    float ndl = max(dot(n, l), 0.0);
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + uSunColor * ndl;
    float specular = pow48(max(dot(n, normalize(l + v)), 0.0)) * step(0.0, ndl);
    vColor = base * light + uSunColor * specular * 0.1 + emission;
#else
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
#endif
    gl_Position = uViewProj * w;
}
)";

// Compiled once per shading mode (ShaderMode.h, which defines MODE, the modes' names and the
// traits CORNER_LIT and WORLD_SPACE). Where the mode allows them, each comes with and without
// POINT_LIGHTS: a loop of unknown length costs a software rasteriser dearly on every pixel even
// when it runs no time at all.
const char* kSurfaceFragment = R"(
in vec3 vWorld;
#if CORNER_LIT
in vec3 vColor;
#else
in vec3 vNormal;
in vec2 vUv;
#endif
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uTime;
#if POINT_LIGHTS
uniform int uPointCount;
uniform vec3 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
#endif
out vec4 fragColor;
void main() {
#if CORNER_LIT
    vec3 color = vColor;
    float dist = length(uCameraPos - vWorld);
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toCamera = uCameraPos - vWorld;
    float dist = length(toCamera);
    vec3 v = toCamera / max(dist, 1e-4);
    vec3 l = -uSunDir;
    vec3 base = uColor.rgb;
#if MODE == MODE_UNLIT
    vec3 color = base;
#else
    float ndl = max(dot(n, l), 0.0);
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + uSunColor * ndl;
#if POINT_LIGHTS
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPos[i] - vWorld;
        float r = length(d);
        float att = clamp(1.0 - r / max(uPointRange[i], 1e-3), 0.0, 1.0);
        light += uPointColor[i] * att * att * max(dot(n, d / max(r, 1e-4)), 0.0);
    }
#endif
    float specular = pow48(max(dot(n, normalize(l + v)), 0.0)) * step(0.0, ndl);
#if MODE == MODE_WATER
    // Water runs down the slide: bright bands travel along v (the track's length), wobbling
    // across it, over a faster ripple; glancing angles mirror the sky.
    float wobble = sin(vUv.x * 9.0 + uTime * 1.7) * 0.35;
    float band = sin((vUv.y * 0.5 - uTime * 0.9 + wobble) * 6.2832);
    float sheen = smoothstep(0.7, 1.0, band) * 0.16;
    float ripple = sin((vUv.y * 2.3 - uTime * 3.1 + vUv.x * 4.0) * 6.2832) * 0.5 + 0.5;
    float glance = 1.0 - max(dot(n, v), 0.0);
    float fresnel = glance * glance * glance * glance;
    vec3 color = base * light * (0.9 + 0.1 * ripple) + vec3(sheen) + uSunColor * specular * 0.6 + uSkyAmbient * fresnel * 0.2;
#elif MODE == MODE_TRANSLUCENT_LIT
    vec3 color = base * light + uSunColor * specular * 0.6;
#else
    vec3 color = base * light + uSunColor * specular * 0.1;
#endif
#endif
    color += uEmission;
#endif
    float f = dist * uFogDensity;
    float fog = 1.0 - exp(-f * f);
#if WORLD_SPACE
    float alpha = 1.0;
#else
    float alpha = uColor.a;
#endif
    fragColor = vec4(mix(color, uFogColor, clamp(fog, 0.0, 1.0)), alpha);
}
)";

// Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), made from gl_VertexID alone, so no
// vertex buffer is read. With z and w both 1 the depth comes out as 1.0, the farthest there is,
// which is what lets drawSky() fill only the pixels nothing else covered.
const char* kSkyVertex = R"(
uniform vec3 uRayForward;
uniform vec3 uRayRight;
uniform vec3 uRayUp;
out vec3 vRay;
void main() {
    // One triangle that covers the screen. The view ray through a point of the screen is linear in
    // its position, so it is found at the corners and interpolated.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vRay = uRayForward + uRayRight * p.x + uRayUp * p.y;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sun is two powers of the same cosine, a tight disc and a wide glow. Five degrees off the
// sun, s is about 0.996: s600 has already fallen to about 0.10, while s8 * s4 is still about 0.95.
const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vRay);
    vec3 c = mix(uHorizon, uZenith, smoothstep(0.0, 0.55, d.y));
    c = mix(c, uHorizon * 0.92, smoothstep(0.0, -0.25, d.y));
    float s = max(dot(d, -uSunDir), 0.0);
    // Powers by squaring (a software rasteriser's pow() is a logarithm and an exponential):
    // s^600 = s^512 s^64 s^16 s^8.
    float s4 = (s * s) * (s * s);
    float s8 = s4 * s4, s16 = s8 * s8, s64 = (s16 * s16) * (s16 * s16);
    float s256 = (s64 * s64) * (s64 * s64);
    float s600 = (s256 * s256) * s64 * s16 * s8;
    c += uSunColor * (s600 * 1.5 + s8 * s4 * 0.18);
    fragColor = vec4(c, 1.0);
}
)";

// A round spot on a square quad: r is 0 at the middle (uv 0.5, 0.5) and 1 at the middle of each
// side, so the corners come out fully clear. At uv (0.8, 0.5) r is 0.6, halfway between 0.2 and
// 1.0, and the shadow has half of uStrength.
const char* kShadowFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform float uStrength;
out vec4 fragColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    fragColor = vec4(0.0, 0.0, 0.0, uStrength * (1.0 - smoothstep(0.2, 1.0, r)));
}
)";

// Drops the alpha, for the colour uniforms that are vec3 in the shaders.
Vector3 rgb(Color c) { return {c.r, c.g, c.b}; }

}  // namespace

GlSceneRenderer::GlSceneRenderer() = default;

// emptyVao_ stays 0 until init() has built every program, so after a failed init() there is
// nothing to delete here.
GlSceneRenderer::~GlSceneRenderer() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// The defines go first because the shared code and both stages are compiled under them. Both
// stages get the same defines, which keeps their varyings in agreement.
std::string GlSceneRenderer::buildSurface(GlProgram& program, ShaderMode mode, bool points) {
    const std::string source = shaderModeDefines(mode, points) + kSurfaceCommon;
    const std::string vertex = source + kSurfaceVertex, fragment = source + kSurfaceFragment;
    // Location 2 differs between the two layouts: a batch has its colour there (and its emission
    // at 3), a mesh its uv. The order of the names is the contract with the vertex arrays drawn
    // with these programs.
    if (shaderModeRow(mode).worldSpace)
        return program.build(vertex.c_str(), fragment.c_str(), {"aPosition", "aNormal", "aColor", "aEmission"});
    return program.build(vertex.c_str(), fragment.c_str(), {"aPosition", "aNormal", "aUv"});
}

// Stops at the first program that fails and returns its log; the err.empty() in the inner loop's
// condition also keeps the remaining modes from being compiled.
std::string GlSceneRenderer::init() {
    std::string err;
    for (const ShaderModeRow& row : kShaderModes)
        for (int points = 0; points < (row.pointLights ? 2 : 1) && err.empty(); ++points)
            err = buildSurface(surfaces_[points][static_cast<std::size_t>(row.mode)], row.mode, points == 1);
    if (err.empty()) err = sky_.build(kSkyVertex, kSkyFragment, {});
    // The shadow's quad is placed as an unlit surface is.
    const std::string shadowVertex = shaderModeDefines(ShaderMode::Unlit, false) + kSurfaceVertex;
    // The same attribute order as the uv surfaces, because the shadow quad comes out of the same
    // mesh cache as they do.
    if (err.empty()) err = shadow_.build(shadowVertex.c_str(), kShadowFragment, {"aPosition", "aNormal", "aUv"});
    if (err.empty()) err = particles_.init();
    if (!err.empty()) return err;
    // The core profile draws nothing without a vertex array bound, even when the shader reads no
    // attributes, so the sky binds this empty one.
    glGenVertexArrays(1, &emptyVao_);
    return "";
}

// Has to run before the shadows and translucent items: they write no depth, so a sky drawn after
// them would pass the depth test on their pixels and paint over them.
void GlSceneRenderer::drawSky(const SceneView& v) {
    // Drawn after the opaque meshes, at the far plane, only where none of them is: the depth test
    // spares the sky's arithmetic on every pixel they cover.
    glEnable(GL_DEPTH_TEST);
    // The sky's depth equals the cleared depth of 1.0, so GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    sky_.use();
    sky_.set("uRayForward", v.cameraForward);
    // Scaled so that p.x = 1 is the ray through the right edge of the view. With tanHalfFov 1 and
    // aspect 1.5 that ray is forward + 1.5 * right, and the top edge's is forward + 1 * up.
    sky_.set("uRayRight", v.cameraRight * (v.tanHalfFov * v.aspect));
    sky_.set("uRayUp", v.cameraUp * v.tanHalfFov);
    sky_.set("uHorizon", rgb(v.horizon));
    sky_.set("uZenith", rgb(v.zenith));
    sky_.set("uSunDir", v.sunDirection);
    sky_.set("uSunColor", rgb(v.sunColor));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

// Always makes the program current, but sends the view only while its framed_ flag is down.
// Uniform values belong to the program object and survive a switch to another program, so later
// uses in the same render() can return early.
GlProgram& GlSceneRenderer::useSurface(const ScenePicture& p, ShaderMode mode) {
    const bool points = !p.points.empty();
    // init() builds no point-light variant for such a mode, so its slot in surfaces_[1] holds no
    // program.
    assert((!points || shaderModeRow(mode).pointLights) && "a mode without point lights drawn where they shine");
    const auto index = static_cast<std::size_t>(mode);
    GlProgram& surface = surfaces_[points ? 1 : 0][index];
    bool& framed = framed_[points ? 1 : 0][index];
    surface.use();
    if (framed) return surface;
    // The view's uniforms are given to a program once a frame, when it is first used.
    framed = true;
    const SceneView& v = p.view;
    surface.set("uViewProj", v.viewProjection);
    surface.set("uCameraPos", v.cameraPosition);
    surface.set("uSunDir", v.sunDirection);
    surface.set("uSunColor", rgb(v.sunColor));
    surface.set("uSkyAmbient", rgb(v.skyAmbient));
    surface.set("uGroundAmbient", rgb(v.groundAmbient));
    surface.set("uFogColor", rgb(v.horizon));
    // Fog grows with the square of distance times density. At density 0.01 a point 100 units away
    // takes 1 - exp(-1), about 63%, of the fog colour, and one 200 units away about 98%.
    surface.set("uFogDensity", v.fogDensity);
    surface.set("uTime", v.time);
    // Each array element is set by its own name; the ready-made literals save building strings
    // every frame.
    static constexpr const char* kPos[] = {"uPointPos[0]", "uPointPos[1]", "uPointPos[2]", "uPointPos[3]"};
    static constexpr const char* kColor[] = {"uPointColor[0]", "uPointColor[1]", "uPointColor[2]", "uPointColor[3]"};
    static constexpr const char* kRange[] = {"uPointRange[0]", "uPointRange[1]", "uPointRange[2]", "uPointRange[3]"};
    // The variant without point lights declares none of the uPoint uniforms.
    if (!points) return surface;
    // Four is the size of the shader's arrays and of the name tables above; raising it means
    // changing all of them together.
    assert(p.points.size() <= 4 && "at most four point lights");
    for (std::size_t i = 0; i < p.points.size(); ++i) {
        surface.set(kPos[i], p.points[i].position);
        surface.set(kColor[i], rgb(p.points[i].color));
        // The light fades to nothing at this distance, by the square of what is left: with range
        // 10, a surface 5 away gets 0.5 * 0.5 = 0.25 of the colour, before the angle is counted.
        surface.set(kRange[i], p.points[i].range);
    }
    surface.set("uPointCount", static_cast<int>(p.points.size()));
    return surface;
}

// Gathers all the items into one draw call, their colours carried by the corners instead of by
// uniforms. It sets no depth or blend state itself and relies on render() for that. An empty list
// still clears the batch but leaves the GL state alone.
void GlSceneRenderer::drawBatch(const ScenePicture& p, GlSolidBatch& batch, const std::vector<DrawItem>& items) {
    batch.clear();
    if (items.empty()) return;
    for (const DrawItem& d : items) {
        assert(d.mode == ShaderMode::SolidBatch && !d.mesh->keptIndices.empty() && "a batch takes solids that keep their corners");
        batch.add(*d.mesh, d.model, d.color, d.emission);
    }
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    // One draw call has a single front-face setting, so the whole batch is drawn with clockwise
    // fronts. The two flags tell drawItems() so, as it compares with them instead of asking GL.
    culling_ = true;
    mirrored_ = false;
    useSurface(p, ShaderMode::SolidBatch);
    batch.draw();
    ++stats_.drawCalls;
    stats_.triangles += batch.triangles();
}

// Draws the items strictly in the list's order, which matters for translucent ones since each
// blends over what is already there. Mode, culling and winding are switched only when an item
// differs from the one before it.
void GlSceneRenderer::drawItems(const ScenePicture& p, const std::vector<DrawItem>& items, bool translucent) {
    if (items.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (translucent) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque destination stays opaque: 0.5 over 1 gives
        // 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA for both would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Translucent surfaces are still hidden by opaque ones, but must not hide each other or
        // the particles drawn after them.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    // Matches no mode, so the first item always goes through useSurface(); the sky or shadow
    // program may be current from an earlier pass.
    int current = -1;
    for (const DrawItem& d : items) {
        assert(d.mesh && d.count > 0 && d.first >= 0 && d.first + d.count <= d.mesh->indexCount && "a run within its mesh");
        const GpuMesh* gpu = meshes_.get(*d.mesh);
        // An item whose mesh has no upload is left out, and the rest are still drawn.
        if (!gpu) continue;
        // The back faces of an opaque solid's skin are always behind its front ones: they are not
        // sent to the rasteriser, which pays for every triangle. A mirrored model turns the skin's
        // winding on screen round, and with it which side is the front.
        if (d.frontsOnly != culling_) {
            d.frontsOnly ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
            culling_ = d.frontsOnly;
        }
        // A scale of (-1, 1, 1) has determinant -1 and turns the winding round; (-1, -1, 1) has
        // +1, being only a half turn, and does not. Two-sided items need this as well, because the
        // fragment shader turns the normal by gl_FrontFacing.
        const bool flip = d.model.determinant3() < 0;
        if (flip != mirrored_) {
            glFrontFace(flip ? GL_CCW : GL_CW);
            mirrored_ = flip;
        }
        // Has to pick the same slot as useSurface(), which is skipped while the mode stays the
        // same.
        GlProgram& surface = surfaces_[p.points.empty() ? 0 : 1][static_cast<std::size_t>(d.mode)];
        if (static_cast<int>(d.mode) != current) useSurface(p, d.mode);
        current = static_cast<int>(d.mode);
        surface.set("uColor", d.color);
        surface.set("uEmission", rgb(d.emission));
        surface.set("uModel", d.model);
        auto n = d.model.normalMatrix();
        surface.setMat3("uNormalMatrix", n.data());
        glBindVertexArray(gpu->vao);
        // GL wants a byte offset into the index buffer, while d.first counts indices: a run
        // starting at index 300 begins at byte 1200.
        glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(d.first) * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += d.count / 3;
    }
    // The index buffer binding is part of the vertex array, so one left bound could have its
    // indices replaced by a later upload.
    glBindVertexArray(0);
}

// Draws one shared quad once per shadow, each black and blended: strength 0.4 leaves 60% of the
// ground's colour at the middle. Depth is tested but not written, so overlapping shadows both
// darken.
void GlSceneRenderer::drawShadows(const ScenePicture& p) {
    if (p.shadows.empty() || !p.shadowQuad) return;
    const GpuMesh* quad = meshes_.get(*p.shadowQuad);
    if (!quad) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the quads slightly towards the viewer in depth, so that one lying on a surface wins
    // the depth test instead of flickering against it.
    glPolygonOffset(-2, -4);
    shadow_.use();
    shadow_.set("uViewProj", p.view.viewProjection);
    glBindVertexArray(quad->vao);
    for (const ShadowDraw& s : p.shadows) {
        shadow_.set("uModel", s.model);
        auto n = s.model.normalMatrix();
        shadow_.setMat3("uNormalMatrix", n.data());
        shadow_.set("uStrength", s.strength);
        glDrawElements(GL_TRIANGLES, quad->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

// Adds to stats_ without resetting it, so clearStats() has to come first in each frame, as
// GlRenderer::draw() does it.
void GlSceneRenderer::render(const ScenePicture& p, int width, int height) {
    // Uploads of meshes that are gone are freed now and then.
    if (--sweepCountdown_ <= 0) {
        // The countdown starts at 0, so the first call sweeps, then the 121st, the 241st and so
        // on. It runs ahead of the camera test, so frames without a camera count too.
        meshes_.sweep();
        sweepCountdown_ = 120;
    }
    glViewport(0, 0, width, height);
    // Both sides are drawn (slides are seen from above and below), but for solids' skins; the
    // front, which lighting uses, is the clockwise side on screen as in the engine's meshes.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    if (!p.hasCamera) {
        glClearColor(0.08f, 0.1f, 0.14f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // The programs still hold the last picture's camera and lights; lowering the flags makes each
    // take the new ones at its first use.
    for (auto& programs : framed_) std::fill(std::begin(programs), std::end(programs), false);
    // Colour needs no clearing here, since the sky fills whatever the opaque items leave bare.
    glClear(GL_DEPTH_BUFFER_BIT);
    glCullFace(GL_BACK);
    culling_ = mirrored_ = false;
    // The batches set none of this, and drawItems() returns before its own setup when its list is
    // empty, so it is laid down here for whichever list comes first.
    if (!p.smallSolids.empty() || !p.opaque.empty() || !p.largeSolids.empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    drawBatch(p, smallSolids_, p.smallSolids);
    if (!culling_) glDisable(GL_CULL_FACE);
    drawItems(p, p.opaque, false);
    drawBatch(p, largeSolids_, p.largeSolids);
    // The sky's triangle runs counter-clockwise on screen, which counts as a back face here:
    // culling left on by the solids would remove the whole sky.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    culling_ = mirrored_ = false;
    drawSky(p.view);
    drawShadows(p);
    drawItems(p, p.translucent, true);
    // The depth mask governs glClear too: left off, it would keep a later frame's depth from being
    // cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    stats_.particles = particles_.draw(p.view, p.particles);
    if (stats_.particles > 0) ++stats_.drawCalls;
}

}  // namespace flume::gl
