#include "content/TrackBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/SampleGrid.h"
#include "platform/core/Mathf.h"

namespace flume {

namespace {

// Per-sample values before smoothing: the centre line is integrated from these.
struct Raw {
    float heading;  // degrees about y
    float slope;    // height lost per metre
    float bank;     // degrees about the forward axis, positive raises the right edge
    float width;
    float lowLeft, lowRight;  // 0..1: how far the wall on that side is lowered (outer side of a fall turn)
    int segment;
};

// Moving average over +-radius samples, so pieces of track blend instead of kinking.
template <class Get, class Set>
void smooth(std::vector<Raw>& raw, int radius, Get get, Set set) {
    std::vector<float> out(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        float sum = 0;
        int n = 0;
        for (int k = -radius; k <= radius; ++k) {
            long j = static_cast<long>(i) + k;
            if (j < 0 || j >= static_cast<long>(raw.size())) continue;
            sum += get(raw[static_cast<std::size_t>(j)]);
            ++n;
        }
        out[i] = sum / static_cast<float>(n);
    }
    for (std::size_t i = 0; i < raw.size(); ++i) set(raw[i], out[i]);
}

Vector3 flatDir(float headingDeg) {
    float h = headingDeg * Mathf::Deg2Rad;
    return {std::sin(h), 0, std::cos(h)};
}

// Cross-section of the channel in (right, up) coordinates: the left lip, the U from the left wall
// to the right wall, the right lip. A lowered side (outside a fall turn) ends in a low, gentle ramp
// instead of the tall steep wall: a tube that keeps its heading into the turn rides up it and off,
// while one steered round the turn stays in the trough.
constexpr float kWallDeg = 68;      // how steep a full wall is where it meets the lip
constexpr float kLowWallDeg = 34;   // ... and a lowered one
constexpr float kLowWallShare = 0.45f;  // a lowered wall's height, as a share of the depth

std::vector<Vector2> profile(float width, float depth, float lip, float lowLeft, float lowRight) {
    constexpr int kStepsPerSide = 7;
    std::vector<Vector2> p;
    auto side = [&](float sign, float low, bool outward) {
        const float wall = Mathf::Lerp(kWallDeg, kLowWallDeg, low) * Mathf::Deg2Rad;
        const float height = depth * Mathf::Lerp(1.0f, kLowWallShare, low);
        const float s = std::sin(wall), c = 1 - std::cos(wall);
        std::vector<Vector2> half;
        for (int i = 0; i <= kStepsPerSide; ++i) {
            float phi = wall * static_cast<float>(i) / kStepsPerSide;
            half.push_back({sign * width / 2 * std::sin(phi) / s, height * (1 - std::cos(phi)) / c});
        }
        // A lowered side has no rim to catch on: the ramp ends in the edge.
        half.push_back({sign * (width / 2 + lip * (1 - 0.9f * low)), height});
        if (!outward) {
            p.insert(p.end(), half.rbegin(), half.rend());
        } else {
            p.insert(p.end(), half.begin() + 1, half.end());  // the centre point is already there
        }
    };
    side(-1, lowLeft, false);
    side(1, lowRight, true);
    return p;
}

// Centre-line samples a piece of track adds: one per metre, at least one.
int sampleCount(const TrackSegment& seg) {
    return std::max(1, static_cast<int>(std::ceil(seg.centreLength() / TrackBuilder::kStep)));
}

// The slide's rings sit on every second sample and the last one: between rings 2 m apart the floor
// leaves the centre line by at most 2 cm in the tightest turn, and half the triangles halve the
// time the physics takes to take the slide in when its level is shown.
constexpr std::size_t kRingEvery = 2;

std::size_t ringCount(std::size_t samples) { return (samples - 1) / kRingEvery + 1 + ((samples - 1) % kRingEvery != 0); }

}  // namespace

std::size_t TrackBuilder::triangleCount(const LevelDef& level) {
    std::size_t samples = 1;
    for (const TrackSegment& seg : level.segments) samples += static_cast<std::size_t>(sampleCount(seg));
    const std::size_t quadsAcross = profile(1, 1, 1, 0, 0).size() - 1;
    return (ringCount(samples) - 1) * quadsAcross * 2;
}

const TrackSample& TrackGeometry::at(float distance) const {
    auto i = static_cast<long>(std::lround(distance / TrackBuilder::kStep));
    i = std::clamp(i, 0L, static_cast<long>(samples.size()) - 1);
    return samples[static_cast<std::size_t>(i)];
}

Vector3 TrackGeometry::pointAt(float distance, float offset, float height) const {
    const TrackSample& s = at(distance);
    return s.centre + s.right * offset + s.up * height;
}

float TrackGeometry::project(Vector3 p, float hint) const {
    std::size_t lo = 0, hi = samples.size();
    if (hint >= 0) {
        auto h = static_cast<long>(hint / TrackBuilder::kStep);
        lo = static_cast<std::size_t>(std::max(0L, h - 40));
        hi = static_cast<std::size_t>(std::min(static_cast<long>(samples.size()), h + 40));
    }
    float best = 1e30f, bestD = 0;
    for (std::size_t i = lo; i < hi; ++i) {
        float d = (samples[i].centre - p).sqrMagnitude();
        if (d < best) {
            best = d;
            bestD = samples[i].distance;
        }
    }
    return bestD;
}

bool TrackGeometry::surfaceBelow(Vector3 p, float along, Vector3& point, Vector3& normal) const {
    if (!slide || slideColumns < 2 || samples.empty()) return false;
    const std::vector<Vector3>& v = slide->vertices;
    const std::size_t cols = slideColumns, rings = v.size() / cols;
    if (rings < 2) return false;
    // Ring i stands on sample i * kRingEvery (the last one on the last sample): the strips on
    // either side of the ring nearest to `along`.
    const auto sample = static_cast<std::size_t>(std::clamp(std::lround(along / TrackBuilder::kStep), 0L,
                                                            static_cast<long>(samples.size()) - 1));
    const std::size_t ring = std::min(sample / kRingEvery, rings - 1);
    const std::size_t first = ring > 0 ? ring - 1 : 0, last = std::min(ring + 1, rings - 1);
    bool found = false;
    float best = -1e30f;
    auto tri = [&](const Vector3& a, const Vector3& b, const Vector3& c) {
        // Where the vertical through p crosses the triangle, from its xz barycentrics.
        const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        if (std::fabs(d) < 1e-9f) return;
        const float wa = ((b.z - c.z) * (p.x - c.x) + (c.x - b.x) * (p.z - c.z)) / d;
        const float wb = ((c.z - a.z) * (p.x - c.x) + (a.x - c.x) * (p.z - c.z)) / d;
        const float wc = 1 - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0) return;
        const float y = wa * a.y + wb * b.y + wc * c.y;
        if (y > p.y || y <= best) return;
        best = y;
        found = true;
        normal = Vector3::cross(b - a, c - a).normalized();
        if (normal.y < 0) normal = normal * -1.0f;
    };
    // A quad whose xz footprint, widened by kBeside, does not hold p is passed over: the rounding of
    // the weights of a point outside a triangle is some millionths of the strip's size, far under
    // kBeside, so the full test would pass over its triangles too.
    constexpr float kBeside = 0.01f;
    for (std::size_t i = first; i < last; ++i)
        for (std::size_t j = 0; j + 1 < cols; ++j) {
            const Vector3& a = v[i * cols + j];
            const Vector3& b = v[i * cols + j + 1];
            const Vector3& c = v[(i + 1) * cols + j];
            const Vector3& d = v[(i + 1) * cols + j + 1];
            const float minX = std::min(std::min(a.x, b.x), std::min(c.x, d.x));
            const float maxX = std::max(std::max(a.x, b.x), std::max(c.x, d.x));
            const float minZ = std::min(std::min(a.z, b.z), std::min(c.z, d.z));
            const float maxZ = std::max(std::max(a.z, b.z), std::max(c.z, d.z));
            if ((p.x < minX - kBeside) | (p.x > maxX + kBeside) | (p.z < minZ - kBeside) | (p.z > maxZ + kBeside)) continue;
            tri(a, c, b);
            tri(b, c, d);
        }
    if (found) point = {p.x, best, p.z};
    return found;
}

TrackGeometry TrackBuilder::build(const LevelDef& level) {
    TrackGeometry g;
    g.depth = level.depth;
    g.lip = level.lip;
    g.grip = level.grip;

    // 1. One raw sample per metre of centre line.
    std::vector<Raw> raw;
    float heading = 0;
    for (std::size_t si = 0; si < level.segments.size(); ++si) {
        const TrackSegment& seg = level.segments[si];
        const float len = seg.centreLength();
        const int n = sampleCount(seg);
        float bank = seg.turn > 0 ? -seg.bank : (seg.turn < 0 ? seg.bank : 0);
        float width = seg.width > 0 ? seg.width : level.width;
        const bool lowered = seg.failZone && seg.turn != 0;
        const float lowLeft = lowered && seg.turn > 0 ? 1.0f : 0.0f;   // a right turn throws riders out to the left
        const float lowRight = lowered && seg.turn < 0 ? 1.0f : 0.0f;
        for (int k = 0; k < n; ++k) {
            heading += seg.turn / static_cast<float>(n);
            raw.push_back({heading, seg.drop / len, bank, width, lowLeft, lowRight, static_cast<int>(si)});
        }
    }
    smooth(raw, 6, [](const Raw& r) { return r.slope; }, [](Raw& r, float v) { r.slope = v; });
    smooth(raw, 8, [](const Raw& r) { return r.bank; }, [](Raw& r, float v) { r.bank = v; });
    smooth(raw, 6, [](const Raw& r) { return r.width; }, [](Raw& r, float v) { r.width = v; });
    smooth(raw, 6, [](const Raw& r) { return r.lowLeft; }, [](Raw& r, float v) { r.lowLeft = v; });
    smooth(raw, 6, [](const Raw& r) { return r.lowRight; }, [](Raw& r, float v) { r.lowRight = v; });

    // 2. The centre line, then a frame per sample.
    std::vector<Vector3> centre;
    Vector3 pos{0, level.startHeight, 0};
    centre.push_back(pos);
    for (const Raw& r : raw) {
        pos += flatDir(r.heading) * kStep + Vector3{0, -r.slope * kStep, 0};
        centre.push_back(pos);
    }
    g.samples.reserve(centre.size());
    for (std::size_t i = 0; i < centre.size(); ++i) {
        Vector3 a = centre[i == 0 ? 0 : i - 1], b = centre[std::min(i + 1, centre.size() - 1)];
        Vector3 fwd = (b - a).normalized();
        Vector3 right = Vector3::cross(Vector3::up(), fwd).normalized();
        Vector3 up = Vector3::cross(fwd, right);
        const Raw& r = raw[std::min(i, raw.size() - 1)];
        Quaternion bankRot = Quaternion::angleAxis(r.bank, fwd);
        g.samples.push_back({static_cast<float>(i) * kStep, centre[i], fwd, bankRot * right, bankRot * up, r.width, r.bank});
    }
    g.length = g.samples.back().distance;

    // 3. The slide: the profile swept along the rings.
    auto mesh = std::make_shared<Mesh>();
    mesh->name = level.name + " slide";
    std::vector<std::size_t> ringAt;
    for (std::size_t i = 0; i < g.samples.size(); i += kRingEvery) ringAt.push_back(i);
    if (ringAt.back() != g.samples.size() - 1) ringAt.push_back(g.samples.size() - 1);
    std::size_t cols = 0;
    for (std::size_t i : ringAt) {
        const TrackSample& s = g.samples[i];
        const Raw& r = raw[std::min(i, raw.size() - 1)];
        auto prof = profile(s.width, level.depth, level.lip, r.lowLeft, r.lowRight);
        cols = prof.size();
        for (std::size_t j = 0; j < prof.size(); ++j) {
            mesh->vertices.push_back(s.centre + s.right * prof[j].x + s.up * prof[j].y);
            mesh->uvs.push_back({static_cast<float>(j) / static_cast<float>(prof.size() - 1), s.distance / 4.0f});
        }
    }
    for (std::size_t i = 0; i + 1 < ringAt.size(); ++i) {
        for (std::size_t j = 0; j + 1 < cols; ++j) {
            auto a = static_cast<std::uint32_t>(i * cols + j), b = a + 1;
            auto c = static_cast<std::uint32_t>((i + 1) * cols + j), d = c + 1;
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    }
    mesh->recalculateNormals();
    g.slide = mesh;
    g.slideColumns = cols;

    // 4. Start point, a few metres down, facing down the track (heading only).
    const TrackSample& start = g.at(3);
    g.startPosition = start.centre + start.up * 0.6f;
    g.startRotation = Quaternion::euler(0, std::atan2(start.forward.x, start.forward.z) * Mathf::Rad2Deg, 0);

    // 5. Fall zones outside the outer edge of marked turns, one box per 4 m.
    for (std::size_t i = 0; i < g.samples.size(); i += 4) {
        const Raw& r = raw[std::min(i, raw.size() - 1)];
        const TrackSegment& seg = level.segments[static_cast<std::size_t>(r.segment)];
        if (!seg.failZone || seg.turn == 0) continue;
        const TrackSample& s = g.samples[i];
        float outer = seg.turn > 0 ? -1.0f : 1.0f;  // a right turn throws riders out to the left
        Vector3 flatRight = Vector3::cross(Vector3::up(), Vector3{s.forward.x, 0, s.forward.z}.normalized());
        float halfW = s.width / 2 + level.lip;
        Vector3 c = s.centre + flatRight * (outer * (halfW + 0.6f + 4.0f)) + Vector3{0, level.depth + 1.5f, 0};
        g.failZones.push_back({c, Quaternion::lookRotation({s.forward.x, 0, s.forward.z}), {8.0f, 6.0f, 4.5f}});
    }

    // 6. Fail ground under the slide, a slab per 20 m, 6 m below the lowest floor of any stretch of
    //    track over it (a hairpin may pass over a neighbour's slab); a catch zone just above every slab
    //    arms a rider that leaves the slide anywhere. The grid keeps this linear in the track's length.
    const SampleGrid plan(g.samples, 8.0f);
    for (std::size_t i = 0; i < g.samples.size(); i += 20) {
        std::size_t e = std::min(i + 20, g.samples.size() - 1);
        Vector3 mid{0, 0, 0};
        for (std::size_t k = i; k <= e; ++k) mid += g.samples[k].centre;
        mid /= static_cast<float>(e - i + 1);
        Vector3 dir = g.samples[e].centre - g.samples[i].centre;
        dir.y = 0;
        float len = std::max(dir.magnitude(), 1.0f) + 30.0f;
        Quaternion rot = Quaternion::lookRotation(dir.sqrMagnitude() > 1e-6f ? dir : Vector3::forward());
        Vector3 size{60.0f, 1.0f, len};
        const float minY = plan.lowestIn(mid, rot, size.x / 2 + 1, size.z / 2 + 1, 1e9f);
        g.ground.push_back({{mid.x, minY - 6.5f, mid.z}, rot, size});
        g.failZones.push_back({{mid.x, minY - 4.5f, mid.z}, rot, {size.x, 3.0f, size.z}});
    }
    // ... and far below everything, one wide slab that ends any flight the slabs above missed.
    {
        Vector3 lo = g.samples.front().centre, hi = lo;
        for (const TrackSample& s : g.samples) {
            lo = {std::min(lo.x, s.centre.x), std::min(lo.y, s.centre.y), std::min(lo.z, s.centre.z)};
            hi = {std::max(hi.x, s.centre.x), std::max(hi.y, s.centre.y), std::max(hi.z, s.centre.z)};
        }
        constexpr float kMargin = 150, kBelow = 25;
        Vector3 size{hi.x - lo.x + 2 * kMargin, 1.0f, hi.z - lo.z + 2 * kMargin};
        Vector3 c{(lo.x + hi.x) / 2, lo.y - kBelow, (lo.z + hi.z) / 2};
        g.ground.push_back({c, Quaternion::identity(), size});
        g.failZones.push_back({c + Vector3{0, 2.0f, 0}, Quaternion::identity(), {size.x, 3.0f, size.z}});
    }

    // 7. The splash pool past the end, its finish trigger across the last metres of slide.
    const TrackSample& end = g.samples.back();
    Vector3 fwdFlat = Vector3{end.forward.x, 0, end.forward.z}.normalized();
    Quaternion endRot = Quaternion::lookRotation(fwdFlat);
    g.finishTrigger = {end.centre + fwdFlat * -1.5f + Vector3{0, 1.5f, 0}, endRot, {level.width + 2 * level.lip, 4.0f, 3.0f}};
    constexpr float kPoolLen = 34, kPoolWidth = 16;
    Vector3 poolCentre = end.centre + fwdFlat * (kPoolLen / 2) + Vector3{0, -1.2f, 0};
    g.pool = {poolCentre, endRot, {kPoolWidth, 1.0f, kPoolLen}};
    Vector3 right = Vector3::cross(Vector3::up(), fwdFlat);
    g.poolWalls = {
        {poolCentre + right * (kPoolWidth / 2 + 0.25f) + Vector3{0, 0.8f, 0}, endRot, {0.5f, 2.6f, kPoolLen}},
        {poolCentre - right * (kPoolWidth / 2 + 0.25f) + Vector3{0, 0.8f, 0}, endRot, {0.5f, 2.6f, kPoolLen}},
        {poolCentre + fwdFlat * (kPoolLen / 2 + 0.25f) + Vector3{0, 0.8f, 0}, endRot, {kPoolWidth + 1, 2.6f, 0.5f}},
    };

    // 8. Coins and obstacles along the centre line.
    for (const CoinRun& run : level.coins) {
        for (int k = 0; k < run.count; ++k) {
            float t = run.count > 1 ? static_cast<float>(k) / static_cast<float>(run.count - 1) : 0.0f;
            float d = std::min(run.at + static_cast<float>(k) * run.spacing, g.length - 2);
            g.coins.push_back(g.pointAt(d, Mathf::LerpUnclamped(run.offset, run.offsetTo, t), 0.9f));
            g.coinAlong.push_back(d);
        }
    }
    for (const ObstacleDef& o : level.obstacles)
        g.obstacles.push_back({g.pointAt(std::min(o.at, g.length - 2), o.offset, o.type.restHeight()), o.type});
    return g;
}

}  // namespace flume
