/*
 * Draws the 3D scene in two steps: prepare() gathers what the main camera sees into lists and
 * returns a fingerprint of them, and render() draws from those lists. A caller can thus compare
 * fingerprints and leave out the second step. The lists hold pointers to meshes, materials and
 * lights, which must stay alive between the two calls. Opaque items are drawn first, then the sky,
 * the blob shadows, the translucent items and the particles, as the later layers are depth-tested
 * against and blended over the earlier ones. init() must succeed before either step.
 */
#include "platform/render/gl/GlSceneRenderer.h"

#include "platform/render/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/gl/RigPose.h"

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

// Modes below 4 pass the normal and texture coordinates on for lighting per pixel, while 4 and 5
// finish the sun and ambient light here and pass on a colour. The modes below 4 use nothing from
// kSurfaceCommon in this stage, which is what lets init() reuse this source without it for the
// shadows.
const char* kSurfaceVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
#if MODE == 5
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
#if MODE >= 4
// A solid's skin, only its fronts drawn: lit at its corners, which a software rasteriser does a
// few thousand times a frame instead of for each of half a million pixels.
out vec3 vColor;
#else
out vec3 vNormal;
out vec2 vUv;
#endif
void main() {
#if MODE == 5
    vec4 w = vec4(aPosition, 1.0);
    vec3 n = normalize(aNormal);
    vec3 base = aColor.rgb;
    vec3 emission = aEmission.rgb;
#else
    vec4 w = uModel * vec4(aPosition, 1.0);
#endif
    vWorld = w.xyz;
#if MODE == 4
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 base = uColor.rgb;
    vec3 emission = uEmission;
#endif
#if MODE >= 4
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

// Compiled once per MODE (0 lit, 1 water, 2 unlit, 3 translucent lit, 4 lit solid, 5 a batch of lit
// solids), so that each surface runs only its own arithmetic: a software rasteriser may run every
// side of a branch. Each comes with and without POINT_LIGHTS: a loop of unknown length costs such
// a rasteriser dearly on every pixel even when it runs no time at all.
const char* kSurfaceFragment = R"(
in vec3 vWorld;
#if MODE >= 4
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
#if MODE >= 4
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
#if MODE == 2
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
#if MODE == 1
    // Water runs down the slide: bright bands travel along v (the track's length), wobbling
    // across it, over a faster ripple; glancing angles mirror the sky.
    float wobble = sin(vUv.x * 9.0 + uTime * 1.7) * 0.35;
    float band = sin((vUv.y * 0.5 - uTime * 0.9 + wobble) * 6.2832);
    float sheen = smoothstep(0.7, 1.0, band) * 0.16;
    float ripple = sin((vUv.y * 2.3 - uTime * 3.1 + vUv.x * 4.0) * 6.2832) * 0.5 + 0.5;
    float glance = 1.0 - max(dot(n, v), 0.0);
    float fresnel = glance * glance * glance * glance;
    vec3 color = base * light * (0.9 + 0.1 * ripple) + vec3(sheen) + uSunColor * specular * 0.6 + uSkyAmbient * fresnel * 0.2;
#elif MODE == 3
    vec3 color = base * light + uSunColor * specular * 0.6;
#else
    vec3 color = base * light + uSunColor * specular * 0.1;
#endif
#endif
    color += uEmission;
#endif
    float f = dist * uFogDensity;
    float fog = 1.0 - exp(-f * f);
#if MODE == 5
    float alpha = 1.0;
#else
    float alpha = uColor.a;
#endif
    fragColor = vec4(mix(color, uFogColor, clamp(fog, 0.0, 1.0)), alpha);
}
)";

// Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), which covers the whole square from -1 to
// 1. They come from gl_VertexID, so no vertex buffer is needed. With z and w both 1, every pixel
// gets the depth of the far plane.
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

// d.y is the sine of the height above the horizon, so the zenith colour is reached at 0.55, about
// 33 degrees up. The sun is a tight disc, s^600, inside a wide halo, s^12: five degrees away from
// it the first has fallen to about 0.1 while the second is still about 0.96.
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

// Maps vUv from 0..1 to -1..1, so r is 0 in the middle of the quad and 1 at the middle of each
// edge. The corners lie beyond 1 and get alpha 0, which keeps the quad's square outline from
// showing. The colour is black, so blending only darkens the ground.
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

Vector3 rgb(Color c) { return {c.r, c.g, c.b}; }
Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Colours of the sky from the camera's background colour: a pale horizon, a deeper zenith.
Color horizonOf(Color bg) { return Color::lerp(bg, Color{1, 1, 1, 1}, 0.35f); }
Color zenithOf(Color bg) { return {bg.r * 0.62f, bg.g * 0.75f, std::min(1.0f, bg.b * 0.98f), 1}; }

}  // namespace

GlSceneRenderer::GlSceneRenderer() = default;

GlSceneRenderer::~GlSceneRenderer() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// Puts the same two defines and the common block in front of both stages, so that the vertex
// outputs and fragment inputs agree for a mode. The mode is written as a single character, which
// works for 0 to 9. Nothing here may hold a version line, as GlProgram puts its preamble in front
// of the result.
std::string GlSceneRenderer::buildSurface(GlProgram& program, int mode, bool points) {
    std::string source = "#define MODE ";
    source += char('0' + mode);
    source += "\n#define POINT_LIGHTS ";
    source += points ? '1' : '0';
    source += '\n';
    source += kSurfaceCommon;
    const std::string vertex = source + kSurfaceVertex;
    source += kSurfaceFragment;
    // The order of the names fixes the attribute locations. The other surfaces and the shadow
    // program share one order, so a mesh's vertex array can be drawn with whichever of them its
    // item needs; the batch has colours in place of texture coordinates and so its own list.
    if (mode == kSolidBatchMode) return program.build(vertex.c_str(), source.c_str(), {"aPosition", "aNormal", "aColor", "aEmission"});
    return program.build(vertex.c_str(), source.c_str(), {"aPosition", "aNormal", "aUv"});
}

std::string GlSceneRenderer::init() {
    std::string err;
    // The first error stops all later builds and is the one returned. The variants with point
    // lights are compiled up front too, so a scene's first point light does not bring a compile in
    // the middle of a frame.
    for (int points = 0; points < 2; ++points)
        for (int mode = 0; mode < kSurfaceModes && err.empty(); ++mode) err = buildSurface(surfaces_[points][mode], mode, points == 1);
    if (err.empty()) err = buildSurface(solidBatch_, kSolidBatchMode, false);
    if (err.empty()) err = sky_.build(kSkyVertex, kSkyFragment, {});
    // MODE 2 selects the vertex outputs that the shadow's fragment stage reads: world position,
    // normal and texture coordinates.
    const std::string shadowVertex = std::string("#define MODE 2\n") + kSurfaceVertex;
    if (err.empty()) err = shadow_.build(shadowVertex.c_str(), kShadowFragment, {"aPosition", "aNormal", "aUv"});
    if (err.empty()) err = particles_.init();
    if (!err.empty()) return err;
    // A core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes, so the sky gets an empty one.
    glGenVertexArrays(1, &emptyVao_);
    quad_ = std::make_unique<Mesh>(MeshBuilder::plane(1, 1));
    return "";
}

SceneView GlSceneRenderer::makeView(const Camera& camera, int width, int height) const {
    SceneView v;
    const Transform* t = camera.transform();
    v.cameraPosition = t->position();
    Quaternion q = t->rotation();
    v.cameraRight = q * Vector3::right();
    v.cameraUp = q * Vector3::up();
    v.cameraForward = q * Vector3::forward();
    v.view = Mat4::view(v.cameraPosition, q);
    // The planes are kept apart and off zero, since the projection divides by their distance: a
    // camera with near 0 and far 0 is drawn with 0.01 and 0.11. The field of view is held within 1
    // to 179 degrees because its tangent grows without bound towards 180.
    float nearZ = std::max(camera.nearClipPlane, 0.01f);
    float farZ = std::max(camera.farClipPlane, nearZ + 0.1f);
    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    v.aspect = float(width) / float(std::max(height, 1));
    v.tanHalfFov = std::tan(fov * 0.5f * 3.14159265f / 180.0f);
    v.projection = Mat4::perspective(fov, v.aspect, nearZ, farZ);
    v.viewProjection = v.projection * v.view;

    Color bg = camera.backgroundColor;
    v.horizon = horizonOf(bg);
    v.zenith = zenithOf(bg);
    v.skyAmbient = scaled(Color::lerp(v.zenith, Color{1, 1, 1, 1}, 0.25f), 0.55f);
    v.groundAmbient = Color{0.30f, 0.28f, 0.25f, 1};
    // Fog thick enough to hide the far plane: 95% at the far clip.
    v.fogDensity = 1.73f / farZ;
    // Wrapped as a double before it is narrowed. Below 3600 a float still resolves less than a
    // millisecond, while after days of running the steps would be coarse enough to make the water
    // jerk.
    v.time = static_cast<float>(std::fmod(Time::timeAsDouble(), 3600.0));

    // A dim grey sun stands in when no directional light is active. Otherwise the first active one
    // in the world's list is used and the rest are ignored. The direction is the way the light
    // travels, so the shaders negate it to point at the sun.
    v.sunColor = Color{0.25f, 0.25f, 0.25f, 1};
    v.sunDirection = Vector3{0.3f, -0.8f, 0.5f}.normalized();
    if (auto* world = Engine::current().findService<RenderWorld>()) {
        for (Light* l : world->lights()) {
            if (l->type != LightType::Directional || !l->isActiveAndEnabled()) continue;
            v.sunDirection = l->transform()->forward().normalized();
            v.sunColor = scaled(l->color, l->intensity);
            break;
        }
    }
    return v;
}

void GlSceneRenderer::drawSky(const SceneView& v) {
    // Drawn after the opaque meshes, at the far plane, only where none of them is: the depth test
    // spares the sky's arithmetic on every pixel they cover.
    glEnable(GL_DEPTH_TEST);
    // The sky's depth equals the cleared depth of 1.0, so the test has to accept equality; GL_LESS
    // would reject the sky everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    sky_.use();
    sky_.set("uRayForward", v.cameraForward);
    // The vertex shader multiplies these by -1 to 1 across the screen, so they reach from the
    // centre to its edges. For a field of view of 60 degrees and an aspect of 2, up is scaled by
    // about 0.577 and right by about 1.155.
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

// Tests a sphere around the transformed box against the six planes that prepare() stored. It errs
// towards drawing: a sphere near a corner of the frustum can pass every plane and still be out of
// sight, but whatever is rejected lies wholly outside one plane.
bool GlSceneRenderer::visible(Vector3 boundsMin, Vector3 boundsMax, const Mat4& model) const {
    Vector3 centre = model.transformPoint((boundsMin + boundsMax) * 0.5f);
    float radius = model.boundingRadius(boundsMin, boundsMax);
    for (const auto& p : frustum_) {
        // The stored planes are not of unit length, so the distance is divided by the normal's
        // length before it is compared with the radius. A plane without a normal is skipped and
        // culls nothing.
        float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (len <= 0) continue;
        if ((p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3]) / len < -radius) return false;
    }
    return true;
}

// Turns one mesh into as few draw items as possible by joining neighbouring visible pieces into a
// single index range. If pieces A, C and D are in view and B is not, A becomes one item and C with
// D another. Adding up the counts works only while the pieces follow each other in the index
// buffer without gaps. A mesh with no pieces adds nothing.
void GlSceneRenderer::addInView(const SceneView& v, const GpuMesh& mesh, const DrawItem& whole) {
    auto& items = whole.translucent ? translucent_ : opaque_;
    DrawItem run = whole;
    run.count = 0;
    Vector3 lo, hi;
    auto close = [&] {
        if (run.count == 0) return;
        // The distance is measured to the middle of the joined bounds, not to the object's origin,
        // so the separate runs of a long mesh are sorted each by its own place.
        run.depth = (whole.model.transformPoint((lo + hi) * 0.5f) - v.cameraPosition).magnitude();
        items.push_back(run);
        run.count = 0;
    };
    for (const MeshPiece& piece : mesh.pieces) {
        // A mesh of one piece was found in view as a whole.
        if (mesh.pieces.size() > 1 && !visible(piece.boundsMin, piece.boundsMax, whole.model)) {
            close();
            ++stats_.culled;
            continue;
        }
        if (run.count == 0) {
            run.first = piece.first;
            lo = piece.boundsMin;
            hi = piece.boundsMax;
        } else {
            // The bounds grow with the run, as close() takes the item's depth from them.
            lo = Vector3::min(lo, piece.boundsMin);
            hi = Vector3::max(hi, piece.boundsMax);
        }
        run.count += piece.count;
    }
    close();
}

// Fills the opaque and translucent lists with what is in view. It relies on frustum_ having been
// set for the same view, which prepare() does just before. Renderers that are neither sprites nor
// meshes are passed over, as are those without a mesh.
void GlSceneRenderer::collect(const SceneView& v) {
    opaque_.clear();
    translucent_.clear();
    auto* world = Engine::current().findService<RenderWorld>();
    if (!world) return;
    for (Renderer* r : world->renderers()) {
        if (!r->isActiveAndEnabled() || r->isPendingDestroy()) continue;
        const Material* m = r->renderMaterial();
        Color color = m ? m->color : Color::white();
        const GpuMesh* gpu = nullptr;
        Mat4 model;
        const Transform* t = r->transform();
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(r)) {
            // The quad lies in xz facing up; stand it up to face along the object's forward axis.
            gpu = meshes_.own(*quad_);
            // The scale acts in the quad's own space, before the rotation, so the sprite's height
            // is given as z and the quad's flat axis keeps 1.
            model = Mat4::trs(t->position(), t->rotation() * Quaternion::euler(90, 0, 0),
                              Vector3::scale(t->lossyScale(), {sprite->size.x, 1, sprite->size.y}));
        } else if (dynamic_cast<MeshRenderer*>(r)) {
            auto* filter = r->gameObject()->getComponent<MeshFilter>();
            if (!filter || !filter->mesh) continue;
            gpu = meshes_.get(filter->mesh);
            if (!gpu) continue;
            std::optional<Mat4> posed;
            // Under an animator the pose may place the mesh; when place() returns nothing, the
            // object's own transform is used.
            if (Animator* a = RigPose::animatorAbove(*t)) posed = RigPose::place(*a, *t, *filter->mesh);
            model = posed ? *posed : Mat4::trs(t->position(), t->rotation(), t->lossyScale());
        } else {
            continue;
        }
        if (!visible(gpu->boundsMin, gpu->boundsMax, model)) {
            ++stats_.culled;
            continue;
        }
        // Sprites are always blended. For the rest, a colour alpha of 0.5 or the transparent
        // shader puts an item in the translucent list, while 0.9995 still counts as opaque. This
        // decides the list and the pass only; the program is picked later from the shader kind, so
        // a lit material with alpha 0.5 is blended but keeps the lit shader.
        bool translucent = color.a < 0.999f || (m && m->shader == ShaderKind::Transparent) || dynamic_cast<SpriteRenderer*>(r);
        // The whole index range and a depth of 0 are placeholders that addInView() replaces for
        // each run.
        addInView(v, *gpu, DrawItem{gpu, 0, gpu->indexCount, model, m, color, 0, translucent});
    }
}

namespace {

Color emissionOf(const Material* m) { return m && m->emission ? *m->emission : Color{0, 0, 0, 1}; }

// An object without a material is drawn as plain lit, without emission and in white.
ShaderKind shaderOf(const Material* m) { return m ? m->shader : ShaderKind::Lit; }

}  // namespace

// Sends what is the same for every item of a frame. Uniforms stay with their program, so
// drawItems() calls this when a program is first used in a frame and only binds it afterwards.
// Names that a variant lacks, such as uTime outside the water, are ignored by GL.
void GlSceneRenderer::setFrameUniforms(GlProgram& surface, const SceneView& v) {
    surface.use();
    surface.set("uViewProj", v.viewProjection);
    surface.set("uCameraPos", v.cameraPosition);
    surface.set("uSunDir", v.sunDirection);
    surface.set("uSunColor", rgb(v.sunColor));
    surface.set("uSkyAmbient", rgb(v.skyAmbient));
    surface.set("uGroundAmbient", rgb(v.groundAmbient));
    surface.set("uFogColor", rgb(v.horizon));
    surface.set("uFogDensity", v.fogDensity);
    surface.set("uTime", v.time);
    // Each array element has its own name because locations are looked up and remembered by name;
    // written out as constants, they need no string formatting. The four names match the limit in
    // collectLights().
    static constexpr const char* kPos[] = {"uPointPos[0]", "uPointPos[1]", "uPointPos[2]", "uPointPos[3]"};
    static constexpr const char* kColor[] = {"uPointColor[0]", "uPointColor[1]", "uPointColor[2]", "uPointColor[3]"};
    static constexpr const char* kRange[] = {"uPointRange[0]", "uPointRange[1]", "uPointRange[2]", "uPointRange[3]"};
    // Without point lights the programs compiled without them are in use, and those have no
    // uPointCount to set.
    if (points_.empty()) return;
    for (std::size_t p = 0; p < points_.size(); ++p) {
        surface.set(kPos[p], points_[p]->transform()->position());
        surface.set(kColor[p], rgb(scaled(points_[p]->color, points_[p]->intensity)));
        surface.set(kRange[p], points_[p]->range);
    }
    surface.set("uPointCount", static_cast<int>(points_.size()));
}

// Sorts the list in place and draws it, changing GL state only where an item differs from the one
// before. Reordering does no harm to the fingerprint, which prepare() has already taken. At the
// end the state goes back to depth writes on, culling off and a clockwise front, which the later
// passes build on.
void GlSceneRenderer::drawItems(const SceneView& v, std::vector<DrawItem>& items, bool translucent) {
    if (items.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (translucent) {
        // Blending depends on order, so the farthest goes first. Depth writes are off in this
        // pass, so a near surface does not cut out one that is drawn after it.
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        // Nearest first: what lies behind fails the depth test before it is shaded. The slides'
        // water goes before everything else it could tie with: their shells and the ground lie
        // under it, and a shell drawn first would be shaded over most of the screen for nothing.
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            const bool aWater = shaderOf(a.material) == ShaderKind::Water, bWater = shaderOf(b.material) == ShaderKind::Water;
            return aWater != bWater ? aWater : a.depth < b.depth;
        });
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    const bool points = !points_.empty();
    // Which set is used depends on whether the frame has a point light, so both passes of a frame
    // choose the same one. framed_ is kept apart for each set in the same way.
    GlProgram(&surfaces)[kSurfaceModes] = surfaces_[points ? 1 : 0];
    bool (&framed)[kSurfaceModes] = framed_[points ? 1 : 0];

    // The back faces of an opaque solid's skin are always behind its front ones: they are not
    // sent to the rasteriser, which pays for every triangle. A mirrored model turns the skin's
    // winding on screen round, and with it which side is the front.
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // These two mirror the GL state set just above and below. Any code here that changes culling
    // or the front face must update them too, or the loop will skip a change it needs.
    bool culling = false, mirrored = false;
    // Lit solids are drawn in two batches: the small ones first and all at once (they are mostly
    // near: the rider, the coins ahead), the large ones (slabs of ground, walls) after everything
    // else, where what the slide covers of them fails the depth test unshaded.
    auto first = items.begin(), last = items.end();
    smallSolids_.clear();
    largeSolids_.clear();
    // Batches need a frame without point lights, because the batch program is built without them.
    if (!translucent && !points && batching_) {
        // The items become [small solids | the rest, nearest first | large solids].
        auto joins = [](const DrawItem& d) {
            return d.mesh->closed && shaderOf(d.material) == ShaderKind::Lit &&
                   GlSolidBatch::takes(*d.mesh, d.color, emissionOf(d.material));
        };
        // Both partitions are stable, which keeps the sorted order inside each group. From water,
        // coin, wall, open mesh, with the coin a small solid and the wall a large one, the first
        // step gives coin, water, wall, open mesh, and the second moves the wall to the end. The
        // loop below then draws only the range from first to last.
        first = std::stable_partition(items.begin(), items.end(),
                                      [&](const DrawItem& d) { return joins(d) && GlSolidBatch::small(*d.mesh, d.model); });
        last = std::stable_partition(first, items.end(), [&](const DrawItem& d) { return !joins(d); });
        for (auto it = items.begin(); it != first; ++it) smallSolids_.add(*it->mesh, it->model, it->color, emissionOf(it->material));
        for (auto it = last; it != items.end(); ++it) largeSolids_.add(*it->mesh, it->model, it->color, emissionOf(it->material));
    }
    // The batch program may run twice in a pass, for the small and the large solids, and needs the
    // view's uniforms only the first time.
    bool batchFramed = false;
    auto drawBatch = [&](GlSolidBatch& batch) {
        if (batch.solids() == 0) return;
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        culling = true;
        mirrored = false;
        if (batchFramed) solidBatch_.use();
        else setFrameUniforms(solidBatch_, v);
        batchFramed = true;
        batch.draw();
        ++stats_.drawCalls;
        stats_.triangles += batch.triangles();
    };
    drawBatch(smallSolids_);
    // If the small batch drew nothing, culling is switched off to agree with the flag; if it drew,
    // it is already on and the flag says so.
    if (!culling) glDisable(GL_CULL_FACE);

    int current = -1;
    for (auto it = first; it != last; ++it) {
        const DrawItem& d = *it;
        const bool cull = !translucent && d.mesh->closed;
        if (cull != culling) {
            cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
            culling = cull;
        }
        // A negative determinant means the model mirrors: a scale of (-1, 1, 1) gives -1, and
        // clockwise triangles then appear counter-clockwise.
        const bool flip = d.model.determinant3() < 0;
        if (flip != mirrored) {
            glFrontFace(flip ? GL_CCW : GL_CW);
            mirrored = flip;
        }
        const ShaderKind kind = shaderOf(d.material);
        int mode = kind == ShaderKind::Water ? 1 : kind == ShaderKind::Unlit ? 2 : kind == ShaderKind::Transparent ? 3 : 0;
        // Mode 4 lights the corners only and knows no point lights, so closed solids stay in mode
        // 0 while there are any. Open meshes stay there too: their backs can be seen, and only the
        // per-pixel shader turns the normal round for them.
        if (mode == 0 && cull && !points) mode = 4;
        GlProgram& surface = surfaces[mode];
        if (mode != current) {
            // The view's uniforms are given to a program once a frame, when it is first used.
            if (framed[mode]) surface.use();
            else setFrameUniforms(surface, v);
            framed[mode] = true;
        }
        current = mode;
        // These belong to the item and are sent every time, even when the program stays the same,
        // since the last item's values are still in it.
        surface.set("uColor", d.color);
        surface.set("uEmission", rgb(emissionOf(d.material)));
        surface.set("uModel", d.model);
        auto n = d.model.normalMatrix();
        surface.setMat3("uNormalMatrix", n.data());
        glBindVertexArray(d.mesh->vao);
        // With an index buffer bound, the last argument is an offset in bytes: a run that starts
        // at index 300 begins at byte 1200.
        glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(d.first) * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += d.count / 3;
    }
    drawBatch(largeSolids_);
    glBindVertexArray(0);
    // Depth writes must be on again, because glClear leaves the depth buffer untouched while they
    // are off.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
}

void GlSceneRenderer::collectLights() {
    points_.clear();
    auto* world = Engine::current().findService<RenderWorld>();
    if (!world) return;
    // The shader's arrays hold four lights, so the first four active ones in the world's order are
    // kept, whatever their distance from the camera.
    for (const Light* l : world->lights())
        if (l->type == LightType::Point && l->isActiveAndEnabled() && points_.size() < 4) points_.push_back(l);
}

void GlSceneRenderer::collectShadows() {
    blobs_.clear();
    auto* world = Engine::current().findService<RenderWorld>();
    if (!world) return;
    // The scene found each shadow's ground this frame; the higher the figure above it, the wider and
    // fainter its shadow, gone at 12 m.
    for (const BlobShadow* s : world->blobShadows()) {
        // A shadow that has no ground under it is left out.
        if (!s->isActiveAndEnabled() || !s->ground()) continue;
        const BlobShadow::Ground& ground = *s->ground();
        float height = (s->transform()->position() - ground.point).magnitude();
        float fade = std::clamp(1.0f - height / 12.0f, 0.0f, 1.0f);
        if (fade <= 0) continue;
        // At a height of 6 m the fade is 0.5, which gives a quad 2.4 + 0.9 = 3.3 across with a
        // strength of 0.25 at its centre. On the ground it is 2.4 across with a strength of 0.5.
        blobs_.push_back({ground.point, ground.normal, 2.4f + height * 0.15f, 0.5f * fade});
    }
}

// Blends each shadow onto the opaque surfaces, which must be drawn already. Depth is tested, so
// anything in front hides a shadow, but not written, so overlapping shadows do not cut into each
// other.
void GlSceneRenderer::drawShadows(const SceneView& v) {
    const std::vector<Blob>& blobs = blobs_;
    if (blobs.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the quads towards the viewer in depth. Together with the 0.02 lift
    // along the normal this keeps them from flickering against the ground they lie on.
    glPolygonOffset(-2, -4);
    shadow_.use();
    shadow_.set("uViewProj", v.viewProjection);
    const GpuMesh* quad = meshes_.own(*quad_);
    glBindVertexArray(quad->vao);
    for (const Blob& b : blobs) {
        // The quad faces up in its own space, so turning up onto the ground's normal lays it flat
        // on a slope.
        Mat4 model = Mat4::trs(b.point + b.normal * 0.02f, Quaternion::fromToRotation(Vector3::up(), b.normal), {b.size, 1, b.size});
        shadow_.set("uModel", model);
        auto n = model.normalMatrix();
        shadow_.setMat3("uNormalMatrix", n.data());
        shadow_.set("uStrength", b.strength);
        glDrawElements(GL_TRIANGLES, quad->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

// Gathers everything for a frame of this size and draws nothing. render() uses the size, view and
// lists left here, so it must follow the prepare() of the same frame.
SceneFingerprint GlSceneRenderer::prepare(int width, int height) {
    stats_ = {};
    width_ = width;
    height_ = height;
    // Emptied even when there is no camera, so nothing from an earlier frame is kept or drawn.
    opaque_.clear();
    translucent_.clear();
    blobs_.clear();
    points_.clear();
    particles_.clear();
    // Uploads of meshes that are gone are freed now and then, before this frame's are looked up.
    if (--sweepCountdown_ <= 0) {
        // Draw items point at the uploads, so freeing them has to wait until the old lists are
        // empty and be over before collect() fills new ones. This happens once in 120 calls.
        meshes_.sweep();
        sweepCountdown_ = 120;
    }
    Camera* camera = Camera::main();
    hasCamera_ = camera != nullptr;
    if (hasCamera_) {
        view_ = makeView(*camera, width, height);
        // Frustum planes from the rows of the view-projection (left, right, bottom, top, near, far).
        for (int i = 0; i < 3; ++i)
            for (int s = 0; s < 2; ++s) {
                // A point is in view when -w <= x <= w, and likewise for y and z, so each plane is
                // the last row plus or minus one of the others, and the inside is where the sum is
                // not negative. With i = 1 and s = 1 this fills entry 3, the top plane.
                auto& p = frustum_[static_cast<std::size_t>(i * 2 + s)];
                float sign = s == 0 ? 1.0f : -1.0f;
                for (int c = 0; c < 4; ++c) p[static_cast<std::size_t>(c)] = view_.viewProjection.at(3, c) + sign * view_.viewProjection.at(i, c);
            }
        collect(view_);
        collectLights();
        collectShadows();
        particles_.build(view_);
    }
    return fingerprint();
}

namespace {

// FNV-1a, over the values a frame is drawn from.
class Hash {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    }
    // Hashes the raw bytes, so it suits only types without padding, such as numbers, enums and
    // pointers; vectors and colours go float by float. Equal values with different bytes, such as
    // 0.0 and -0.0, count as a change, which costs a redraw but does not keep a stale picture.
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    void vec(Vector3 v) {
        for (float f : {v.x, v.y, v.z}) value(f);
    }
    void color(Color c) {
        for (float f : {c.r, c.g, c.b, c.a}) value(f);
    }
    void matrix(const Mat4& m) { bytes(m.data(), 16 * sizeof(float)); }
    std::uint64_t get() const { return h_; }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

// Condenses all that render() draws from into two numbers. Whatever else comes to affect the
// picture must be hashed here too, or a caller would keep showing the old one after it changes. A
// value left out of the layout is one that may stir unnoticed while time stands still.
SceneFingerprint GlSceneRenderer::fingerprint() const {
    // The layout: the view and what is drawn, in what colours; the exact print adds where
    // everything stands (poses, shadows, particles) and the water's clock.
    Hash layout;
    layout.value(width_);
    layout.value(height_);
    layout.value(hasCamera_);
    layout.value(batching_);
    if (hasCamera_) {
        const SceneView& v = view_;
        layout.matrix(v.viewProjection);
        layout.vec(v.cameraPosition);
        layout.vec(v.sunDirection);
        for (Color c : {v.sunColor, v.skyAmbient, v.groundAmbient, v.horizon, v.zenith}) layout.color(c);
        layout.value(v.fogDensity);
        for (const auto* items : {&opaque_, &translucent_}) {
            // The sizes are hashed so that an item moving from the end of one list to the start of
            // the next still changes the print.
            layout.value(items->size());
            for (const DrawItem& d : *items) {
                layout.value(d.mesh);
                // The address alone could be reused by another upload, so the vertex array's name
                // is hashed with it.
                layout.value(d.mesh->vao);
                layout.value(d.first);
                layout.value(d.count);
                layout.color(d.color);
                layout.value(shaderOf(d.material));
                layout.color(emissionOf(d.material));
            }
        }
        layout.value(points_.size());
        // Point lights count in full towards the layout, position included, so moving one changes
        // both prints.
        for (const Light* l : points_) {
            layout.vec(l->transform()->position());
            layout.color(l->color);
            layout.value(l->intensity);
            layout.value(l->range);
        }
    }
    // Copying the state carries the layout's values into the exact print, so it need only add the
    // rest.
    Hash exact = layout;
    if (hasCamera_) {
        // The clock is hashed whether or not water is in view, so exact prints agree only between
        // frames with the same time.
        exact.value(view_.time);
        for (const auto* items : {&opaque_, &translucent_})
            for (const DrawItem& d : *items) exact.matrix(d.model);
        exact.value(blobs_.size());
        for (const Blob& b : blobs_) {
            exact.vec(b.point);
            exact.vec(b.normal);
            exact.value(b.size);
            exact.value(b.strength);
        }
        const auto& particles = particles_.vertices();
        exact.value(particles.size());
        // A vertex is nine floats without padding, so the whole list can be hashed as one block.
        if (!particles.empty()) exact.bytes(particles.data(), particles.size() * sizeof(particles[0]));
    }
    return {exact.get(), layout.get()};
}

// Draws what prepare() gathered into the framebuffer that is bound. It sets the viewport itself
// but leaves the scissor to the caller.
void GlSceneRenderer::render() {
    glViewport(0, 0, width_, height_);
    // Both sides are drawn (slides are seen from above and below), but for solids' skins; the
    // front, which lighting uses, is the clockwise side on screen as in the engine's meshes.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    if (!hasCamera_) {
        glClearColor(0.08f, 0.1f, 0.14f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const SceneView& v = view_;
    // The view may differ from the last frame's, so every program has to be given its uniforms
    // again on first use.
    for (auto& programs : framed_) std::fill(std::begin(programs), std::end(programs), false);
    // Only depth is cleared: the sky later fills each pixel that no opaque item covered, so
    // clearing the colour would be wasted work.
    glClear(GL_DEPTH_BUFFER_BIT);
    drawItems(v, opaque_, false);
    drawSky(v);
    drawShadows(v);
    // Blended items come after the sky and the shadows, so that both show through them.
    drawItems(v, translucent_, true);
    stats_.particles = particles_.draw(v);
    if (stats_.particles > 0) ++stats_.drawCalls;
}

}  // namespace flume::gl
