#include "assets/Decor.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "assets/Layers.h"

namespace flume {

namespace {

// The colours of the park, shared by every decor of the run.
struct Palette {
    MaterialPtr fibreglass = Material::create("Fibreglass", {0.97f, 0.97f, 0.95f, 1});
    MaterialPtr shell = Material::create("SlideShell", {1, 0.55f, 0.12f, 1});
    MaterialPtr concrete = Material::create("Supports", {0.86f, 0.87f, 0.9f, 1});
    // The start deck: boards of two shades of wood over a dark frame, so that seen from the chase
    // camera above it at the start it reads as a deck, not as one flat block.
    MaterialPtr deck = Material::create("StartDeck", {0.3f, 0.22f, 0.16f, 1});
    MaterialPtr board = Material::create("DeckBoard", {0.78f, 0.58f, 0.36f, 1});
    MaterialPtr boardDark = Material::create("DeckBoardDark", {0.66f, 0.47f, 0.28f, 1});
    MaterialPtr sand = Material::create("Sand", {0.97f, 0.87f, 0.62f, 1});
    MaterialPtr trunk = Material::create("PalmTrunk", {0.58f, 0.4f, 0.24f, 1});
    MaterialPtr leaves = Material::create("PalmLeaves", {0.2f, 0.68f, 0.24f, 1});
    MaterialPtr stripe = Material::create("Stripe", {0.95f, 0.22f, 0.3f, 1});

    static const Palette& get() {
        static const Palette p;
        return p;
    }
};

// Primitives the decor is merged from.
struct Shapes {
    Mesh box = MeshBuilder::box();
    Mesh pillar = MeshBuilder::cylinder(0.5f, 1, 12);
    Mesh ball = MeshBuilder::sphere(0.5f, 8, 6);
    // A palm's trunk pieces and nuts: slimmer and smaller than the pillars and balls, and there
    // are dozens of them in view, so they have fewer sides.
    Mesh trunkPiece = MeshBuilder::cylinder(0.5f, 1, 8);
    Mesh nut = MeshBuilder::sphere(0.5f, 6, 4);

    static const Shapes& get() {
        static const Shapes s;
        return s;
    }
};

// The meshes under construction, one per material.
class Merger {
public:
    Mesh& of(const MaterialPtr& material) {
        auto it = std::find_if(parts_.begin(), parts_.end(), [&](const auto& p) { return p.first == material; });
        if (it != parts_.end()) return it->second;
        parts_.push_back({material, Mesh{}});
        return parts_.back().second;
    }
    std::vector<std::pair<MaterialPtr, Mesh>>& parts() { return parts_; }

    // The stand-in shapes of the solid pieces, for the camera.
    std::vector<Decor::Solid> solids;
    void post(Vector3 from, Vector3 to, float radius) {
        const Vector3 d = to - from;
        if (d.magnitude() < 1e-3f) return;
        solids.push_back({Decor::Solid::Shape::Capsule, (from + to) * 0.5f, Quaternion::fromToRotation(Vector3::up(), d),
                          {radius, d.magnitude() + 2 * radius, 0}});
    }
    void box(Vector3 centre, Quaternion rotation, Vector3 size) {
        solids.push_back({Decor::Solid::Shape::Box, centre, rotation, size});
    }
    void ball(Vector3 centre, float radius) {
        solids.push_back({Decor::Solid::Shape::Sphere, centre, Quaternion::identity(), {radius, 0, 0}});
    }

private:
    std::vector<std::pair<MaterialPtr, Mesh>> parts_;
};

// Appends `src` scaled, rotated and moved to `position`.
void append(Mesh& dst, const Mesh& src, Vector3 position, Quaternion rotation, Vector3 scale) {
    const auto base = static_cast<std::uint32_t>(dst.vertices.size());
    for (std::size_t i = 0; i < src.vertices.size(); ++i) {
        dst.vertices.push_back(position + rotation * Vector3::scale(src.vertices[i], scale));
        Vector3 n = i < src.normals.size() ? src.normals[i] : Vector3::up();
        dst.normals.push_back((rotation * Vector3{n.x / scale.x, n.y / scale.y, n.z / scale.z}).normalized());
        dst.uvs.push_back(i < src.uvs.size() ? src.uvs[i] : Vector2{0, 0});
    }
    for (std::uint32_t index : src.indices) dst.indices.push_back(base + index);
}

void box(Mesh& dst, Vector3 centre, Quaternion rotation, Vector3 size) {
    append(dst, Shapes::get().box, centre, rotation, size);
}

// A round post from `from` to `to`, of `shape` (a unit cylinder along y).
void post(Mesh& dst, Vector3 from, Vector3 to, float radius, const Mesh& shape = Shapes::get().pillar) {
    Vector3 d = to - from;
    float len = d.magnitude();
    if (len < 1e-3f) return;
    append(dst, shape, (from + to) * 0.5f, Quaternion::fromToRotation(Vector3::up(), d), {2 * radius, len, 2 * radius});
}

void triangle(Mesh& dst, Vector3 a, Vector3 b, Vector3 c) {
    const auto base = static_cast<std::uint32_t>(dst.vertices.size());
    Vector3 n = Vector3::cross(b - a, c - a).normalized();
    for (Vector3 v : {a, b, c}) {
        dst.vertices.push_back(v);
        dst.normals.push_back(n);
        dst.uvs.push_back({0, 0});
    }
    dst.indices.insert(dst.indices.end(), {base, base + 1, base + 2});
}

// One ring of the slide mesh: the track frame it was swept at and its profile in (right, up).
struct Ring {
    Vector3 centre, right, up;
    std::vector<Vector2> profile;
    Vector3 at(Vector2 p) const { return centre + right * p.x + up * p.y; }
};

// Reads the slide's rings back from its mesh, so the rim follows the slide exactly, lowered walls
// and all: the mesh holds one ring of profile points per swept sample, u running 0..1 across it,
// and the profile's middle point is the floor's centre line.
std::vector<Ring> slideRings(const TrackGeometry& track) {
    std::vector<Ring> rings;
    const Mesh& m = *track.slide;
    std::size_t cols = 0;
    for (std::size_t j = 1; j < m.uvs.size(); ++j)
        if (m.uvs[j].x >= 1 - 1e-4f) {
            cols = j + 1;
            break;
        }
    if (cols < 5) return rings;
    float hint = 0;
    for (std::size_t r = 0; (r + 1) * cols <= m.vertices.size(); ++r) {
        const Vector3* v = &m.vertices[r * cols];
        hint = track.project(v[cols / 2], hint);
        const TrackSample& s = track.at(hint);
        Ring ring{v[cols / 2], s.right, s.up, {}};
        for (std::size_t j = 0; j < cols; ++j) {
            Vector3 d = v[j] - ring.centre;
            ring.profile.push_back({Vector3::dot(d, s.right), Vector3::dot(d, s.up)});
        }
        rings.push_back(std::move(ring));
    }
    return rings;
}

// The unit normal of a profile at point j, towards the inside of the channel (the profile runs
// from the left lip to the right lip, so the inside is to the left of its direction).
Vector2 inward(const std::vector<Vector2>& p, std::size_t j) {
    Vector2 t = p[std::min(j + 1, p.size() - 1)] - p[j == 0 ? 0 : j - 1];
    return Vector2{-t.y, t.x}.normalized();
}

// A strip swept through the rings: `points(ring)` gives the strip's cross-section in that ring.
template <class Points>
void strip(Mesh& dst, const std::vector<Ring>& rings, Points points) {
    Mesh m;
    std::size_t cols = 0;
    for (const Ring& ring : rings) {
        std::vector<Vector2> p = points(ring.profile);
        cols = p.size();
        for (Vector2 q : p) {
            m.vertices.push_back(ring.at(q));
            m.uvs.push_back({0, 0});
        }
    }
    for (std::size_t i = 0; i + 1 < rings.size(); ++i)
        for (std::size_t j = 0; j + 1 < cols; ++j) {
            auto a = static_cast<std::uint32_t>(i * cols + j), b = a + 1;
            auto c = static_cast<std::uint32_t>((i + 1) * cols + j), d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    m.recalculateNormals();
    append(dst, m, Vector3::zero(), Quaternion::identity(), Vector3::one());
}

// The slide's fibreglass: the upper walls and the lips in white over the water (the water reads
// as running in the trough only), the lips' outer faces, and an orange shell round the outside.
// The white sits a few centimetres inside the slide's surface, the shell a hand's width outside.
void addSlideBody(Merger& out, const TrackGeometry& track) {
    const std::vector<Ring> rings = slideRings(track);
    if (rings.size() < 2) return;
    constexpr float kInside = 0.03f, kShell = 0.09f, kLipFace = 0.22f;
    constexpr std::size_t kBand = 3;  // profile points from the lip down the wall: about half the wall
    const Palette& c = Palette::get();
    for (int side = 0; side < 2; ++side) {
        // Index j of the left side's profile, mirrored for the right side.
        auto idx = [side](const std::vector<Vector2>& p, std::size_t j) { return side == 0 ? j : p.size() - 1 - j; };
        auto lipOut = [&](const std::vector<Vector2>& p) {  // the lip's end, pushed a little outward
            Vector2 d = (p[idx(p, 0)] - p[idx(p, 1)]).normalized();
            return p[idx(p, 0)] + d * 0.02f;
        };
        auto lipUp = [&](const std::vector<Vector2>& p) { return inward(p, idx(p, 0)); };
        strip(out.of(c.fibreglass), rings, [&](const std::vector<Vector2>& p) {
            std::vector<Vector2> q;
            for (std::size_t j = kBand; j >= 1; --j) q.push_back(p[idx(p, j)] + inward(p, idx(p, j)) * kInside);
            return q;
        });
        strip(out.of(c.fibreglass), rings, [&](const std::vector<Vector2>& p) {
            Vector2 up = lipUp(p);
            return std::vector<Vector2>{p[idx(p, 1)] + inward(p, idx(p, 1)) * kInside, lipOut(p) + up * kInside};
        });
        strip(out.of(c.fibreglass), rings, [&](const std::vector<Vector2>& p) {
            Vector2 up = lipUp(p);
            return std::vector<Vector2>{lipOut(p) + up * kInside, lipOut(p) - up * kLipFace};
        });
    }
    strip(out.of(c.shell), rings, [&](const std::vector<Vector2>& p) {
        auto under = [&](std::size_t end, std::size_t next) {
            Vector2 d = (p[end] - p[next]).normalized();
            Vector2 up = inward(p, end);
            return p[end] + d * 0.02f - up * kLipFace;
        };
        std::vector<Vector2> q{under(0, 1)};
        for (std::size_t j = 1; j + 1 < p.size(); ++j) q.push_back(p[j] - inward(p, j) * kShell);
        q.push_back(under(p.size() - 1, p.size() - 2));
        return q;
    });
}

// The top of the highest ground slab under `p` (the last slab, the catch slab far below, is not
// drawn and does not count), or `fallback`.
float groundUnder(const TrackGeometry& track, Vector3 p, float fallback) {
    float best = -1e9f;
    for (std::size_t i = 0; i + 1 < track.ground.size(); ++i) {
        const Box& b = track.ground[i];
        Vector3 local = Quaternion::inverse(b.rotation) * (p - b.centre);
        if (std::fabs(local.x) > b.size.x / 2 || std::fabs(local.z) > b.size.z / 2) continue;
        float top = b.centre.y + b.size.y / 2;
        if (top < p.y - 0.05f) best = std::max(best, top);
    }
    return best > -1e8f ? best : fallback;
}

// Whether a prop of `radius` standing at `base` up to `height` keeps clear of every stretch of slide.
bool clearOfSlide(const TrackGeometry& track, Vector3 base, float radius, float height) {
    for (const TrackSample& s : track.samples) {
        float reach = s.width / 2 + track.lip + radius + 0.5f;
        float dx = s.centre.x - base.x, dz = s.centre.z - base.z;
        if (dx * dx + dz * dz > reach * reach) continue;
        if (s.centre.y + track.depth + 0.5f > base.y && s.centre.y - 1.0f < base.y + height) return false;
    }
    return true;
}

// Support pillars under the slide's floor every 20 m, standing on the ground under them.
void addPillars(Merger& out, const TrackGeometry& track) {
    Mesh& m = out.of(Palette::get().concrete);
    for (float d = 8; d < track.length - 4; d += 20) {
        const TrackSample& s = track.at(d);
        Vector3 top = s.centre - s.up * 0.3f;
        float ground = groundUnder(track, top, top.y - 8);
        if (top.y - ground < 1.0f) continue;
        post(m, {top.x, ground, top.z}, top, 0.28f);
        out.post({top.x, ground, top.z}, top - s.up * 0.3f, 0.28f);
        Quaternion frame = Quaternion::lookRotation(s.forward, s.up);
        box(m, s.centre - s.up * 0.22f, frame, {s.width * 0.45f, 0.22f, 0.7f});
    }
}

// A deck behind the top of the slide on four legs.
void addStartTower(Merger& out, const TrackGeometry& track) {
    const Palette& c = Palette::get();
    const TrackSample& s = track.samples.front();
    Vector3 fwd = Vector3{s.forward.x, 0, s.forward.z}.normalized();
    Vector3 right = Vector3::cross(Vector3::up(), fwd);
    Quaternion rot = Quaternion::lookRotation(fwd);
    const float across = s.width + 2 * track.lip + 2, along = 5;
    // Level with the floor where the rider starts: higher, it would stand between the chase camera
    // and the rider at the start.
    Vector3 deckTop = s.centre - Vector3{0, 0.12f, 0} - fwd * (along / 2 + 0.1f);
    box(out.of(c.deck), deckTop - Vector3{0, 0.17f, 0}, rot, {across, 0.26f, along});
    out.box(deckTop - Vector3{0, 0.15f, 0}, rot, {across, 0.3f, along});
    // Boards across the deck, a hand's gap between them.
    constexpr float kBoardPitch = 0.36f, kBoardWidth = 0.3f;
    const int boards = static_cast<int>(along / kBoardPitch);
    for (int i = 0; i < boards; ++i) {
        const float z = -along / 2 + kBoardPitch * (static_cast<float>(i) + 0.5f);
        box(out.of(i % 2 == 0 ? c.board : c.boardDark), deckTop - Vector3{0, 0.03f, 0} + fwd * z, rot,
            {across, 0.06f, kBoardWidth});
    }
    Mesh& legs = out.of(c.concrete);
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) {
            Vector3 top = deckTop + right * (x * (across / 2 - 0.4f)) + fwd * (z * (along / 2 - 0.4f)) - Vector3{0, 0.3f, 0};
            const Vector3 foot{top.x, groundUnder(track, top, top.y - 8), top.z};
            post(legs, foot, top, 0.25f);
            out.post(foot, top, 0.25f);
        }
}

// A palm: a trunk leaning one way in six tapering pieces, a crown of two-part drooping leaves.
void addPalm(Merger& out, Vector3 base, float height, Vector3 lean, int seed) {
    const Palette& c = Palette::get();
    Mesh& trunk = out.of(c.trunk);
    auto along = [&](float t) { return base + Vector3{0, height * t, 0} + lean * (t * t); };
    constexpr int kPieces = 6;
    for (int i = 0; i < kPieces; ++i) {
        float t0 = static_cast<float>(i) / kPieces, t1 = static_cast<float>(i + 1) / kPieces;
        post(trunk, along(t0), along(t1) + (along(t1) - along(t0)).normalized() * 0.06f, 0.24f - 0.08f * t0,
             Shapes::get().trunkPiece);
    }
    const Vector3 crown = along(1);
    out.post(base, crown, 0.24f);
    out.ball(crown + Vector3{0, -0.6f, 0}, 1.6f);
    for (float a : {0.0f, 120.0f, 240.0f})
        append(trunk, Shapes::get().nut, crown + Quaternion::euler(0, a, 0) * Vector3{0.22f, -0.25f, 0}, {}, Vector3::one() * 0.3f);
    Mesh& leaves = out.of(c.leaves);
    constexpr int kLeaves = 7;
    for (int k = 0; k < kLeaves; ++k) {
        float yaw = static_cast<float>(k) * 360.0f / kLeaves + static_cast<float>(seed * 37 % 50);
        Vector3 from = crown;
        float pitch = 12 + static_cast<float>((seed + k) % 3) * 6;
        for (float length : {1.7f, 1.5f}) {
            Quaternion r = Quaternion::euler(pitch, yaw, 0);
            Vector3 dir = r * Vector3::forward();
            box(leaves, from + dir * (length / 2), r, {length > 1.6f ? 0.6f : 0.45f, 0.05f, length});
            from += dir * length;
            pitch += 30;
        }
    }
}

// A beach umbrella: a pole and a cone of alternating red and white panels.
void addUmbrella(Merger& out, Vector3 base) {
    const Palette& c = Palette::get();
    post(out.of(c.concrete), base, base + Vector3{0, 2.6f, 0}, 0.05f);
    out.post(base, base + Vector3{0, 2.25f, 0}, 0.05f);
    out.box(base + Vector3{0, 2.5f, 0}, Quaternion::identity(), {3.2f, 0.6f, 3.2f});
    constexpr int kPanels = 10;
    constexpr float kRadius = 1.6f;
    const Vector3 apex = base + Vector3{0, 2.85f, 0};
    for (int k = 0; k < kPanels; ++k) {
        auto rim = [&](int i) {
            float a = static_cast<float>(i) * 2 * Mathf::PI / kPanels;
            return base + Vector3{std::cos(a) * kRadius, 2.25f, std::sin(a) * kRadius};
        };
        triangle(out.of(k % 2 ? c.stripe : c.fibreglass), apex, rim(k), rim(k + 1));
    }
}

// The sand deck round the splash pool, level with its walls, with palms and umbrellas on it; a
// wall closes the pool's open end under the slide; a chequered gate over the finish line.
void addPoolside(Merger& out, const TrackGeometry& track) {
    const Palette& c = Palette::get();
    if (track.poolWalls.empty()) return;
    const Box& pool = track.pool;
    const Quaternion rot = pool.rotation;
    const Vector3 fwd = rot * Vector3::forward(), right = rot * Vector3::right();
    const float halfW = pool.size.x / 2, halfL = pool.size.z / 2;
    const float wall = track.poolWalls.front().size.x;
    const float top = track.poolWalls.front().centre.y + track.poolWalls.front().size.y / 2 - 0.02f;
    const float ground = groundUnder(track, pool.centre, top - 8);
    const float tall = top - ground;
    constexpr float kDeck = 5;
    auto at = [&](float x, float z, float y) { return Vector3{pool.centre.x, y, pool.centre.z} + right * x + fwd * z; };
    Mesh& sand = out.of(c.sand);
    const float mid = top - tall / 2;
    const float sideLen = pool.size.z + wall + 2 * kDeck;
    auto solid = [&](Mesh& m, Vector3 centre, Vector3 size) {
        box(m, centre, rot, size);
        out.box(centre, rot, size);
    };
    for (float sgn : {-1.0f, 1.0f})
        solid(sand, at(sgn * (halfW + wall - 0.05f + kDeck / 2), (wall - 0.5f) / 2, mid), {kDeck, tall, sideLen});
    solid(sand, at(0, halfL + wall - 0.05f + kDeck / 2, mid), {pool.size.x + 2 * wall, tall, kDeck});
    // Beside the slide's end, back from the pool's open end.
    const float slideHalf = track.samples.back().width / 2 + track.lip + 0.3f;
    for (float sgn : {-1.0f, 1.0f}) {
        float inner = slideHalf, outer = halfW + wall;
        solid(sand, at(sgn * (inner + outer) / 2, -halfL - kDeck / 2, mid), {outer - inner, tall, kDeck});
    }
    const float water = pool.centre.y + pool.size.y / 2;
    solid(out.of(c.fibreglass), at(0, -halfL - 0.25f, (water + ground) / 2), {pool.size.x, water - ground, 0.5f});

    int seed = 0;
    auto palm = [&](Vector3 base, Vector3 lean) {
        float h = 6.5f + static_cast<float>(seed % 3) * 1.1f;
        if (clearOfSlide(track, base, 1.5f, h + 1)) addPalm(out, base, h, lean, seed);
        ++seed;
    };
    const float edge = halfW + wall + kDeck * 0.62f;
    for (float sgn : {-1.0f, 1.0f}) {
        for (float z : {-halfL + 4, 0.0f, halfL - 3}) palm(at(sgn * edge, z, top), right * (-sgn * 1.1f));
        for (float z : {-halfL / 2, halfL / 2}) addUmbrella(out, at(sgn * (halfW + wall + kDeck * 0.45f), z, top));
        palm(at(sgn * (halfW - 2), halfL + wall + kDeck / 2, top), fwd * -1.0f);
        addUmbrella(out, at(sgn * 2.5f, halfL + wall + kDeck * 0.5f, top));
    }

    // The gate: posts on the side decks, a bar of red and white squares high over the line.
    const Box& finish = track.finishTrigger;
    const float floor = track.samples.back().centre.y;
    const float barLow = floor + 5.2f, cell = 0.5f;
    const float span = halfW + wall + 1;
    const Vector3 line = finish.centre - fwd * 0.5f;
    auto gate = [&](float x, float y) { return Vector3{line.x, y, line.z} + right * x; };
    for (float sgn : {-1.0f, 1.0f})
        solid(out.of(c.fibreglass), gate(sgn * span, (top + barLow + 2 * cell) / 2), {0.4f, barLow + 2 * cell - top, 0.4f});
    out.box(gate(0, barLow + cell), rot, {2 * span, 2 * cell, 0.25f});
    const int cells = static_cast<int>(std::ceil(2 * span / cell));
    for (int i = 0; i < cells; ++i)
        for (int row = 0; row < 2; ++row) {
            float x = -span + (static_cast<float>(i) + 0.5f) * (2 * span / static_cast<float>(cells));
            box(out.of((i + row) % 2 ? c.stripe : c.fibreglass), gate(x, barLow + (static_cast<float>(row) + 0.5f) * cell), rot,
                {2 * span / static_cast<float>(cells), cell, 0.25f});
        }
}

// Palms on the ground either side of the first metres of slide, round the start tower.
void addStartPalms(Merger& out, const TrackGeometry& track) {
    int seed = 5;
    for (float d : {1.0f, 14.0f, 28.0f})
        for (float sgn : {-1.0f, 1.0f}) {
            const TrackSample& s = track.at(d);
            Vector3 flatRight = Vector3::cross(Vector3::up(), Vector3{s.forward.x, 0, s.forward.z}.normalized());
            Vector3 p = s.centre + flatRight * (sgn * (s.width / 2 + track.lip + 4.5f + static_cast<float>(seed % 2)));
            Vector3 base{p.x, groundUnder(track, p, p.y - 8), p.z};
            float h = std::clamp(s.centre.y - base.y + 2.5f, 6.0f, 11.0f);
            if (clearOfSlide(track, base, 1.5f, h + 1)) addPalm(out, base, h, flatRight * (sgn * 1.0f), seed);
            ++seed;
        }
}

}  // namespace

Decor::Decor(const TrackGeometry& track) {
    if (!track.slide || track.samples.size() < 2) return;
    Merger out;
    addSlideBody(out, track);
    addPillars(out, track);
    addStartTower(out, track);
    addStartPalms(out, track);
    addPoolside(out, track);
    solids_ = std::move(out.solids);
    for (auto& [material, mesh] : out.parts()) {
        mesh.name = track.slide->name + " " + material->name;
        parts_.push_back({material->name, material, std::make_shared<const Mesh>(std::move(mesh))});
    }
}

std::shared_ptr<const Decor> Decor::of(const TrackGeometry& track) {
    // Keyed by the slide mesh: a track's geometry is built once per run and its slide shared by
    // every load, so a live slide means the same track.
    struct Entry {
        std::weak_ptr<const Mesh> slide;
        std::shared_ptr<const Decor> decor;
    };
    static std::vector<Entry> cache;
    std::erase_if(cache, [](const Entry& e) { return e.slide.expired(); });
    for (const Entry& e : cache)
        if (e.slide.lock() == track.slide) return e.decor;
    std::shared_ptr<const Decor> decor(new Decor(track));
    if (track.slide) cache.push_back({track.slide, decor});
    return decor;
}

void Decor::addTo(Transform* parent) const {
    GameObject* root = GameObject::create("Decor", parent);
    for (const Part& p : parts_) {
        GameObject* go = GameObject::create(p.name, root->transform());
        go->addComponent<MeshFilter>()->mesh = p.mesh;
        go->addComponent<MeshRenderer>()->setSharedMaterial(p.material);
    }
    // The stand-ins are for the camera alone: nothing that moves touches them.
    for (int layer = 0; layer < 32; ++layer) Physics::ignoreLayerCollision(layers::kScenery, layer);
    GameObject* solids = GameObject::create("DecorSolids", root->transform());
    solids->layer = layers::kScenery;
    for (const Solid& s : solids_) {
        GameObject* go = GameObject::create("Solid", solids->transform());
        go->layer = layers::kScenery;
        go->transform()->setPositionAndRotation(s.centre, s.rotation);
        switch (s.shape) {
            case Solid::Shape::Box:
                go->addComponent<BoxCollider>()->size = s.size;
                break;
            case Solid::Shape::Capsule: {
                auto* c = go->addComponent<CapsuleCollider>();
                c->radius = s.size.x;
                c->height = s.size.y;
                break;
            }
            case Solid::Shape::Sphere:
                go->addComponent<SphereCollider>()->radius = s.size.x;
                break;
        }
    }
}

}  // namespace flume
