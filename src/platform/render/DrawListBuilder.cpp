/*
 * Turns the live scene and the UI into the value a backend draws. build() reads the UI first,
 * since what it covers decides whether the scene is needed and which rows stay open; then it sizes
 * the picture, has buildPicture() fill it and hashes the result last. Within buildPicture() the
 * view and frustum planes come before the collecting, and the lights before the surfaces, whose
 * shader modes depend on them. Candidates pass through two member lists that are sorted and split
 * into the picture's vectors. The result is a reference to one reused member, so the next build()
 * overwrites it.
 */
#include "platform/render/DrawListBuilder.h"

#include <algorithm>
#include <cassert>
#include <cmath>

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
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/RigPose.h"
#include "platform/render/SpriteRenderer.h"

namespace flume {

namespace {

// Alpha is left as it was. With k above 1 the result can pass 1, so an intensity is not cut off
// here.
Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Colours of the sky from the camera's background colour: a pale horizon, a deeper zenith.
Color horizonOf(Color bg) { return Color::lerp(bg, Color{1, 1, 1, 1}, 0.35f); }
// The weights take most from red and least from blue: a background of (0.19, 0.30, 0.47) gives
// about (0.12, 0.23, 0.46).
Color zenithOf(Color bg) { return {bg.r * 0.62f, bg.g * 0.75f, std::min(1.0f, bg.b * 0.98f), 1}; }

// No material, or one without an emission, adds no light: black.
Color emissionOf(const Material* m) { return m && m->emission ? *m->emission : Color{0, 0, 0, 1}; }

ShaderKind shaderOf(const Material* m) { return m ? m->shader : ShaderKind::Lit; }

// The mode a surface is drawn in. The skin of an opaque solid is lit at its corners where no
// point light shines: it has no back face to light from the inside.
ShaderMode modeOf(ShaderKind kind, bool frontsOnly, bool pointLights) {
    // Translucency by alpha is not looked at here: a Lit material faded by its colour keeps the
    // mode Lit, though collect() puts it among the translucent items.
    switch (kind) {
        case ShaderKind::Water: return ShaderMode::Water;
        case ShaderKind::Unlit: return ShaderMode::Unlit;
        case ShaderKind::Transparent: return ShaderMode::TranslucentLit;
        case ShaderKind::Lit: break;
    }
    return frontsOnly && !pointLights ? ShaderMode::LitSolid : ShaderMode::Lit;
}

bool withinBytes(Color c) {
    // Written as a negated range test so that a NaN, which fails both comparisons, is refused too.
    // Alpha is not tested.
    for (float x : {c.r, c.g, c.b})
        if (!(x >= 0.0f && x <= 1.0f)) return false;
    return true;
}

// Whether a solid can join a batch: its shape keeps its corners (one of few triangles, closed)
// and its colours lie within 0 to 1 (a batch keeps them as bytes).
bool joinsBatch(const DrawItem& d) {
    // LitSolid already implies an opaque, closed shape in a frame without point lights, so only
    // the corners and the colours are left to test. The mesh must not be null.
    return d.mode == ShaderMode::LitSolid && !d.mesh->keptIndices.empty() && withinBytes(d.color) && withinBytes(d.emission);
}

}  // namespace

// One unit quad serves both the sprites and the blob shadows; it lies in xz facing up, and their
// matrices turn and size it.
DrawListBuilder::DrawListBuilder() : quad_(std::make_shared<const Mesh>(MeshBuilder::plane(1, 1))) {}

// Shrinks both sides by one factor, so the aspect ratio holds but for rounding. The factor is the
// square root of the pixel ratio because it applies to both sides: 2000 × 1000 with a limit of
// 500000 gives 0.5, hence 1000 × 500. Rounding down keeps the product within the limit unless a
// side had to be raised to 1.
void DrawListBuilder::sceneSize(int width, int height, int maxPixels, int& sceneWidth, int& sceneHeight) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    maxPixels = std::max(maxPixels, 1);
    // Multiplied as doubles, since the product of two large ints could overflow.
    const double pixels = double(width) * double(height);
    if (pixels <= maxPixels) {
        sceneWidth = width;
        sceneHeight = height;
        return;
    }
    const double scale = std::sqrt(maxPixels / pixels);
    sceneWidth = std::max(1, static_cast<int>(width * scale));
    sceneHeight = std::max(1, static_cast<int>(height * scale));
}

const DrawList& DrawListBuilder::build(int width, int height, bool covered) {
    DrawList& list = list_;
    list.width = width;
    list.height = height;
    list.culled = 0;
    list.timeStands = Time::timeScale() == 0;
    list.ui.clear();
    if (!covered) list.ui = UiSystem::current().drawList();
    // An index equal to the list's size means that no item covers the screen. With `covered` the
    // UI list is empty and the index 0, so uiFrom is 0 as well.
    const std::size_t cover = covered ? 0 : UiCover::coveringItem(list.ui, width, height);
    const bool underCover = covered || cover < list.ui.size();
    list.uiFrom = underCover ? cover : 0;
    list.rows = underCover ? Rows{0, height} : UiCover::openRows(list.ui, width, height);
    list.sceneShown = !underCover && list.rows.bottom < list.rows.top;

    ScenePicture& picture = list.picture;
    // Emptied before the early return below, so that a hidden scene does not carry the previous
    // frame's items. The vectors are reused from frame to frame rather than built anew.
    picture.veils.clear();
    picture.hasCamera = false;
    for (auto* items : {&picture.smallSolids, &picture.opaque, &picture.largeSolids, &picture.translucent}) items->clear();
    picture.points.clear();
    picture.shadows.clear();
    picture.particles.clear();
    if (!list.sceneShown) {
        list.key = {};
        return list;
    }
    sceneSize(width, height, maxScenePixels_, picture.width, picture.height);
    // The picture's rows that the open rows of the window sample (linear filtering reads one more
    // on each side); the rows under the UI's bars are left undrawn.
    picture.rows.bottom = std::max(0, list.rows.bottom * picture.height / height - 1);
    // The bottom is rounded down and the top up, so a row that is partly open is drawn. With a
    // window 1000 high, a picture 500 high and open rows 100 to 901, the picture's rows are 49 to
    // 452.
    picture.rows.top = std::min(picture.height, (list.rows.top * picture.height + height - 1) / height + 1);
    picture.veils = UiCover::veils(list.ui, width, height);
    buildPicture(picture);
    // Hashed once the picture is complete; a change made to it after this would not show in the
    // key.
    list.key = picture.key();
    return list;
}

void DrawListBuilder::buildPicture(ScenePicture& picture) {
    // Shapes of meshes that are gone are freed now and then, before this frame's are looked up.
    if (--sweepCountdown_ <= 0) {
        shapes_.sweep();
        // Counted in pictures built, so frames in which the scene is hidden do not bring the next
        // sweep nearer.
        sweepCountdown_ = 120;
    }
    picture.shadowQuad = shapes_.get(quad_);
    Camera* camera = Camera::main();
    picture.hasCamera = camera != nullptr;
    // Without a camera the picture keeps its size, rows, veils and quad, and its item lists stay
    // empty.
    if (!camera) return;
    picture.view = makeView(*camera, picture.width, picture.height);
    // Frustum planes from the rows of the view-projection (left, right, bottom, top, near, far).
    const Mat4& vp = picture.view.viewProjection;
    // A point is inside when -w <= x, y, z <= w in clip space, so each plane is the w row plus or
    // minus an axis row, and is positive on the inner side. The planes are not normalised;
    // visible() divides by their length.
    for (int i = 0; i < 3; ++i)
        for (int s = 0; s < 2; ++s) {
            auto& p = frustum_[static_cast<std::size_t>(i * 2 + s)];
            float sign = s == 0 ? 1.0f : -1.0f;
            for (int c = 0; c < 4; ++c) p[static_cast<std::size_t>(c)] = vp.at(3, c) + sign * vp.at(i, c);
        }
    // The lights go first: collect() looks at picture.points to choose between Lit and LitSolid,
    // and sortAndBatch() to decide whether to batch.
    collectLights(picture);
    collect(picture);
    sortAndBatch(picture);
    collectShadows(picture);
    collectParticles(picture);
}

SceneView DrawListBuilder::makeView(const Camera& camera, int width, int height) const {
    SceneView v;
    const Transform* t = camera.transform();
    v.cameraPosition = t->position();
    Quaternion q = t->rotation();
    v.cameraRight = q * Vector3::right();
    v.cameraUp = q * Vector3::up();
    v.cameraForward = q * Vector3::forward();
    v.view = Mat4::view(v.cameraPosition, q);
    // The limits keep the projection from degenerating: near stays above 0, far stays beyond near,
    // and the field of view stays off 0 and 180 degrees, where its tangent is 0 or unbounded.
    float nearZ = std::max(camera.nearClipPlane, 0.01f);
    float farZ = std::max(camera.farClipPlane, nearZ + 0.1f);
    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    v.aspect = float(width) / float(std::max(height, 1));
    // Half the vertical angle in radians: a field of view of 60 degrees gives tan 30°, about
    // 0.577.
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
    // Wrapped at an hour while still a double: a float that grew with the running time would lose
    // the small steps between frames. The clock jumps back to 0 at each wrap.
    v.time = static_cast<float>(std::fmod(Time::timeAsDouble(), 3600.0));

    // A dim grey sun from a fixed direction stands in when no directional light is live.
    v.sunColor = Color{0.25f, 0.25f, 0.25f, 1};
    v.sunDirection = Vector3{0.3f, -0.8f, 0.5f}.normalized();
    if (auto* world = Engine::current().findService<RenderWorld>()) {
        // The first live directional light in the world's order becomes the sun; further ones add
        // nothing.
        for (Light* l : world->lights()) {
            if (l->type != LightType::Directional || !l->isActiveAndEnabled()) continue;
            v.sunDirection = l->transform()->forward().normalized();
            v.sunColor = scaled(l->color, l->intensity);
            break;
        }
    }
    return v;
}

// Tests the sphere around the box, not the box itself, against the planes in frustum_, which must
// be this frame's. It errs towards drawing: false means the sphere lies wholly outside one plane,
// while true can still be given to something just out of view.
bool DrawListBuilder::visible(Vector3 boundsMin, Vector3 boundsMax, const Mat4& model) const {
    Vector3 centre = model.transformPoint((boundsMin + boundsMax) * 0.5f);
    float radius = model.boundingRadius(boundsMin, boundsMax);
    for (const auto& p : frustum_) {
        float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        // A plane without a direction cannot reject anything and would divide by zero.
        if (len <= 0) continue;
        if ((p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3]) / len < -radius) return false;
    }
    return true;
}

// Splits a mesh into runs of neighbouring pieces in view, one candidate per run. If the third of
// five pieces is out of view, the result is two items: pieces 1 and 2, and pieces 4 and 5. A run
// is a first index and a count, so the pieces' indices must follow each other in the order of
// mesh.pieces.
void DrawListBuilder::addInView(const Candidate& whole, bool translucent) {
    auto& items = translucent ? translucent_ : opaque_;
    const MeshShape& mesh = *whole.item.mesh;
    const Vector3 camera = list_.picture.view.cameraPosition;
    Candidate run = whole;
    // A count of 0 marks that no run is open; close() does nothing then, so it may be called after
    // several culled pieces in a row.
    run.item.count = 0;
    Vector3 lo, hi;
    auto close = [&] {
        if (run.item.count == 0) return;
        // The depth is the straight distance from the camera to the centre of this run's own
        // bounds, so parts of a long mesh sort separately.
        run.depth = (whole.item.model.transformPoint((lo + hi) * 0.5f) - camera).magnitude();
        items.push_back(run);
        run.item.count = 0;
    };
    for (const MeshPiece& piece : mesh.pieces) {
        // A mesh of one piece was found in view as a whole.
        if (mesh.pieces.size() > 1 && !visible(piece.boundsMin, piece.boundsMax, whole.item.model)) {
            close();
            ++list_.culled;
            continue;
        }
        if (run.item.count == 0) {
            run.item.first = piece.first;
            lo = piece.boundsMin;
            hi = piece.boundsMax;
        } else {
            lo = Vector3::min(lo, piece.boundsMin);
            hi = Vector3::max(hi, piece.boundsMax);
        }
        run.item.count += piece.count;
    }
    close();
}

void DrawListBuilder::collect(ScenePicture& picture) {
    opaque_.clear();
    translucent_.clear();
    auto* world = Engine::current().findService<RenderWorld>();
    if (!world) return;
    // With a point light about, closed solids need the mode Lit, which also keeps them out of the
    // batches.
    const bool points = !picture.points.empty();
    for (Renderer* r : world->renderers()) {
        if (!r->isActiveAndEnabled() || r->isPendingDestroy()) continue;
        const Material* m = r->renderMaterial();
        Color color = m ? m->color : Color::white();
        const MeshShape* shape = nullptr;
        Mat4 model;
        const Transform* t = r->transform();
        auto* sprite = dynamic_cast<SpriteRenderer*>(r);
        if (sprite) {
            // The quad lies in xz facing up; stand it up to face along the object's forward axis.
            shape = picture.shadowQuad;
            // The sprite's height goes into z because the quad's second side runs along z until
            // the turn of 90 degrees stands it up.
            model = Mat4::trs(t->position(), t->rotation() * Quaternion::euler(90, 0, 0),
                              Vector3::scale(t->lossyScale(), {sprite->size.x, 1, sprite->size.y}));
        } else if (dynamic_cast<MeshRenderer*>(r)) {
            auto* filter = r->gameObject()->getComponent<MeshFilter>();
            if (!filter || !filter->mesh) continue;
            shape = shapes_.get(filter->mesh);
            if (!shape) continue;
            std::optional<Mat4> posed;
            // A mesh under an Animator is placed by the rig's pose when there is one for it;
            // otherwise its own transform counts.
            if (Animator* a = RigPose::animatorAbove(*t)) posed = RigPose::place(*a, *t, *filter->mesh);
            model = posed ? *posed : Mat4::trs(t->position(), t->rotation(), t->lossyScale());
        } else {
            continue;
        }
        // The whole mesh is tested first, which spares the test of its pieces when all of it is
        // out of view; it then counts as one in `culled`.
        if (!visible(shape->boundsMin, shape->boundsMax, model)) {
            ++list_.culled;
            continue;
        }
        const ShaderKind kind = shaderOf(m);
        // Sprites blend whatever their colour. The margin under 1 keeps an alpha that is off by
        // rounding among the opaque items.
        const bool translucent = color.a < 0.999f || kind == ShaderKind::Transparent || sprite;
        const bool frontsOnly = !translucent && shape->closed;
        const DrawItem item{shape, 0, shape->indexCount, modeOf(kind, frontsOnly, points), frontsOnly, color, emissionOf(m), model};
        // The depth of 0 is a placeholder: addInView() sets it for each run.
        addInView(Candidate{item, 0, kind == ShaderKind::Water}, translucent);
    }
}

void DrawListBuilder::sortAndBatch(ScenePicture& picture) {
    // Blending needs what lies behind to be drawn already.
    std::sort(translucent_.begin(), translucent_.end(), [](const Candidate& a, const Candidate& b) { return a.depth > b.depth; });
    for (const Candidate& c : translucent_) picture.translucent.push_back(c.item);

    std::sort(opaque_.begin(), opaque_.end(),
              [](const Candidate& a, const Candidate& b) { return a.water != b.water ? a.water : a.depth < b.depth; });
    auto first = opaque_.begin(), last = opaque_.end();
    // Without batching both marks stay at the ends, and every opaque item goes to picture.opaque
    // one by one.
    if (batching_ && picture.points.empty()) {
        // The items become [small solids | the rest, nearest first | large solids].
        first = std::stable_partition(opaque_.begin(), opaque_.end(), [](const Candidate& c) {
            // The size is that of the whole mesh as placed, even when the item is a run of a few
            // of its pieces.
            return joinsBatch(c.item) && c.item.model.boundingRadius(c.item.mesh->boundsMin, c.item.mesh->boundsMax) <= kSmallSolidRadius;
        });
        // Both partitions are stable, so the order from near to far survives in each group. Sorted
        // as water, large solid, small solid, open mesh, the items end as small: the small solid;
        // opaque: water, open mesh; large: the large solid.
        last = std::stable_partition(first, opaque_.end(), [](const Candidate& c) { return !joinsBatch(c.item); });
    }
    auto place = [](std::vector<DrawItem>& into, auto from, auto to, bool batched) {
        for (auto it = from; it != to; ++it) {
            into.push_back(it->item);
            if (batched) into.back().mode = ShaderMode::SolidBatch;
        }
    };
    place(picture.smallSolids, opaque_.begin(), first, true);
    place(picture.opaque, first, last, false);
    place(picture.largeSolids, last, opaque_.end(), true);
}

void DrawListBuilder::collectLights(ScenePicture& picture) const {
    auto* world = Engine::current().findService<RenderWorld>();
    if (!world) return;
    // The first four live point lights in the world's order are taken, not the nearest four.
    for (const Light* l : world->lights())
        if (l->type == LightType::Point && l->isActiveAndEnabled() && picture.points.size() < 4)
            picture.points.push_back({l->transform()->position(), scaled(l->color, l->intensity), l->range});
}

void DrawListBuilder::collectShadows(ScenePicture& picture) const {
    auto* world = Engine::current().findService<RenderWorld>();
    if (!world) return;
    // The scene found each shadow's ground this frame; the higher the figure above it, the wider and
    // fainter its shadow, gone at 12 m.
    for (const BlobShadow* s : world->blobShadows()) {
        if (!s->isActiveAndEnabled() || !s->ground()) continue;
        const BlobShadow::Ground& ground = *s->ground();
        // At a height of 6 m the fade is 0.5, so the shadow is 3.3 m wide with a strength of 0.25;
        // on the ground it is 2.4 m wide with 0.5.
        float height = (s->transform()->position() - ground.point).magnitude();
        float fade = std::clamp(1.0f - height / 12.0f, 0.0f, 1.0f);
        if (fade <= 0) continue;
        const float size = 2.4f + height * 0.15f;
        // Lifted 2 cm along the normal so that the quad does not fight the ground in the depth
        // test, and turned so that its up side follows the slope.
        picture.shadows.push_back({Mat4::trs(ground.point + ground.normal * 0.02f, Quaternion::fromToRotation(Vector3::up(), ground.normal),
                                             {size, 1, size}),
                                   0.5f * fade});
    }
}

void DrawListBuilder::collectParticles(ScenePicture& picture) const {
    auto* world = Engine::current().findService<RenderWorld>();
    if (!world) return;
    const SceneView& v = picture.view;
    // Effects from the farthest to the nearest, and the particles of one effect likewise.
    struct Effect {
        const ParticleSystem* system;
        float depth;
    };
    std::vector<Effect> effects;
    for (ParticleSystem* p : world->particleSystems())
        if (p->isActiveAndEnabled() && p->particleCount() > 0)
            effects.push_back({p, Vector3::dot(p->transform()->position() - v.cameraPosition, v.cameraForward)});
    if (effects.empty()) return;
    std::sort(effects.begin(), effects.end(), [](const Effect& a, const Effect& b) { return a.depth > b.depth; });

    // Sorts pointers, which leaves the system's own particles in their order and copies none of
    // them.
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
            const Vector3 corners[4] = {p->position - r - u, p->position - r + u, p->position + r + u, p->position + r - u};
            const float cs[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
            // Two triangles that share the diagonal from corner 0 to corner 2; the corners run
            // lower left, upper left, upper right, lower right as the camera sees them.
            for (int i : {0, 1, 2, 0, 2, 3})
                picture.particles.push_back({corners[i].x, corners[i].y, corners[i].z, cs[i][0], cs[i][1], p->color.r,
                                             p->color.g, p->color.b, p->color.a});
        }
    }
}

}  // namespace flume
