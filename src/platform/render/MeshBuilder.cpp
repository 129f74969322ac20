/*
 * Builds meshes by appending rows of vertices and joining neighbouring rows into quads. Shapes
 * write positions, normals and uvs through addVertex, then pass row and column counts to addGrid
 * or corner indices to addQuad. Triangles all end up in addTriangle, which picks the winding from
 * the vertex normals, so vertices must be appended before the triangles that use them. Round
 * shapes repeat their first column at the end, because the seam needs u = 0 and u = 1 at the same
 * place.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>

namespace flume {

namespace {

constexpr float kPi = Mathf::PI;

void addVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n.normalized());
    m.uvs.push_back(uv);
}

// Appends a triangle wound clockwise as seen from the side its vertex normals face; degenerate
// (zero-area) triangles are left out.
void addTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Vector3 face = Vector3::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    // The cross product's length is twice the triangle's area, so this drops slivers as well as
    // repeated corners, such as the quad halves that collapse at a sphere's top pole.
    if (face.sqrMagnitude() < 1e-14f) return;
    Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
    // The normals decide the side, so callers may list corners in either direction; swapping two
    // corners reverses the winding.
    if (Vector3::dot(face, n) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

void addQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    addTriangle(m, a, b, c);
    addTriangle(m, a, c, d);
}

// A grid of (rows + 1) x (cols + 1) vertices already appended from `base`, row-major, joined by quads.
void addGrid(Mesh& m, std::uint32_t base, int rows, int cols) {
    // Each row holds cols + 1 vertices, so with cols = 4 and base = 0 the vertex at row 2, column
    // 3 is 2 * 5 + 3 = 13.
    auto at = [&](int r, int c) { return base + static_cast<std::uint32_t>(r * (cols + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) addQuad(m, at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c));
}

// A flat disc at height y facing `up` (+1) or down (-1).
void addCap(Mesh& m, float radius, float y, float facing, int segments) {
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    Vector3 n{0, facing, 0};
    addVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    // The rim's first vertex is repeated at s = segments, so the fan below can use the next index
    // without wrapping round.
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * s / segments;
        addVertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, n,
                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s)
        addTriangle(m, centre, centre + 1 + static_cast<std::uint32_t>(s),
                    centre + 2 + static_cast<std::uint32_t>(s));
}

}  // namespace

Mesh MeshBuilder::box(Vector3 size) {
    Mesh m;
    m.name = "Box";
    Vector3 h = size * 0.5f;
    // Each face: its normal and two in-plane axes; four corners of its own for flat shading.
    const Vector3 axes[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (auto& f : axes) {
        auto base = static_cast<std::uint32_t>(m.vertices.size());
        const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (auto c : corners) {
            // Corners lie on a cube from -1 to 1 and are then scaled by the half size. For size
            // (2, 4, 6) the first corner of the first face is (1, -1, -1), which becomes (1, -2,
            // -3).
            Vector3 p = f[0] + f[1] * c.x + f[2] * c.y;
            addVertex(m, Vector3::scale(p, h), f[0], {(c.x + 1) * 0.5f, (c.y + 1) * 0.5f});
        }
        addQuad(m, base, base + 1, base + 2, base + 3);
    }
    return m;
}

Mesh MeshBuilder::plane(float width, float depth, int segmentsX, int segmentsZ) {
    Mesh m;
    m.name = "Plane";
    // At least one segment each way, since the counts divide u and v below.
    segmentsX = std::max(1, segmentsX);
    segmentsZ = std::max(1, segmentsZ);
    for (int z = 0; z <= segmentsZ; ++z)
        for (int x = 0; x <= segmentsX; ++x) {
            float u = float(x) / segmentsX, v = float(z) / segmentsZ;
            addVertex(m, {(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::up(), {u, v});
        }
    addGrid(m, 0, segmentsZ, segmentsX);
    return m;
}

Mesh MeshBuilder::sphere(float radius, int segments, int rings) {
    Mesh m;
    m.name = "Sphere";
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    // Rows run from the top pole (theta = 0) to the bottom. The top row is one point repeated,
    // kept as separate vertices so that each has its own u.
    for (int r = 0; r <= rings; ++r) {
        float theta = kPi * r / rings;
        for (int s = 0; s <= segments; ++s) {
            float phi = 2 * kPi * s / segments;
            Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            addVertex(m, n * radius, n, {float(s) / segments, 1 - float(r) / rings});
        }
    }
    addGrid(m, 0, rings, segments);
    return m;
}

Mesh MeshBuilder::cylinder(float radius, float height, int segments) {
    Mesh m;
    m.name = "Cylinder";
    segments = std::max(3, segments);
    float h = height * 0.5f;
    for (int row = 0; row <= 1; ++row)
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * s / segments;
            Vector3 n{std::cos(a), 0, std::sin(a)};
            addVertex(m, {n.x * radius, row == 0 ? h : -h, n.z * radius}, n,
                      {float(s) / segments, row == 0 ? 1.0f : 0.0f});
        }
    addGrid(m, 0, 1, segments);
    // The caps bring their own rim vertices, because sharing the side's outward normals would
    // round off the shading at the edge.
    addCap(m, radius, h, 1, segments);
    addCap(m, radius, -h, -1, segments);
    return m;
}

Mesh MeshBuilder::capsule(float radius, float height, int segments, int rings) {
    Mesh m;
    m.name = "Capsule";
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    // Half the length of the straight side. Radius 0.5 and height 2 give 0.5 here and a total of
    // 2; a height below twice the radius gives 0, so the result is a sphere of that radius.
    float half = std::max(0.0f, height * 0.5f - radius);
    float total = 2 * (half + radius);
    // Two hemispheres of `rings` bands each; the band between their equators is the straight side.
    for (int hemi = 0; hemi < 2; ++hemi)
        for (int r = 0; r <= rings; ++r) {
            // Theta covers 0 to 90 degrees in the first pass and 90 to 180 in the second, so the
            // equator row is made twice, once at each end of the straight side.
            float theta = kPi * 0.5f * (hemi + float(r) / rings);
            float centreY = hemi == 0 ? half : -half;
            for (int s = 0; s <= segments; ++s) {
                float phi = 2 * kPi * s / segments;
                Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
                Vector3 p = n * radius + Vector3{0, centreY, 0};
                addVertex(m, p, n, {float(s) / segments, total > 0 ? p.y / total + 0.5f : 0.5f});
            }
        }
    // 2 * (rings + 1) rows make 2 * rings + 1 bands: 8 rings give 18 rows and 17 bands. With no
    // straight side the middle band has no area and is dropped.
    addGrid(m, 0, 2 * rings + 1, segments);
    return m;
}

Mesh MeshBuilder::torus(float radius, float tubeRadius, int segments, int tubeSegments) {
    Mesh m;
    m.name = "Torus";
    segments = std::max(3, segments);
    tubeSegments = std::max(3, tubeSegments);
    for (int s = 0; s <= segments; ++s) {
        float u = 2 * kPi * s / segments;
        Vector3 centre{radius * std::cos(u), 0, radius * std::sin(u)};
        for (int t = 0; t <= tubeSegments; ++t) {
            float v = 2 * kPi * t / tubeSegments;
            Vector3 n{std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u)};
            addVertex(m, centre + n * tubeRadius, n, {float(s) / segments, float(t) / tubeSegments});
        }
    }
    addGrid(m, 0, segments, tubeSegments);
    return m;
}

Mesh MeshBuilder::sweep(const std::vector<Vector2>& profile, const std::vector<SweepPoint>& path,
                        const SweepOptions& options) {
    Mesh m;
    m.name = "Sweep";
    if (path.size() < 2 || profile.size() < 2) return m;

    // The profile as a ring of points (the first repeated at the end when closed, for the uv seam),
    // with smooth 2D normals to the left of its direction of travel and u by length along it.
    std::vector<Vector2> ring = profile;
    if (options.closedProfile) ring.push_back(profile.front());
    const std::size_t count = ring.size();
    auto segNormal = [&](std::size_t i) {  // of segment i -> i + 1
        Vector2 d = ring[i + 1] - ring[i];
        return Vector2{-d.y, d.x}.normalized();
    };
    std::vector<Vector2> normals2(count);
    std::vector<float> u(count, 0);
    for (std::size_t k = 0; k < count; ++k) {
        Vector2 n{0, 0};
        if (k > 0) n += segNormal(k - 1);
        if (k + 1 < count) n += segNormal(k);
        // The first and last ring points are the same place, so both average the first and last
        // segments; otherwise lighting would show a crease at the seam.
        if (options.closedProfile && (k == 0 || k + 1 == count)) n = segNormal(0) + segNormal(count - 2);
        normals2[k] = n.normalized();
        if (k > 0) u[k] = u[k - 1] + Vector2::distance(ring[k], ring[k - 1]);
    }
    // A profile whose points all coincide has length 0, and its u values then stay 0.
    if (u.back() > 0)
        for (auto& x : u) x /= u.back();

    float v = 0;
    Vector3 lastUp = Vector3::up();
    for (std::size_t i = 0; i < path.size(); ++i) {
        const SweepPoint& sp = path[i];
        Vector3 tangent =
            (path[std::min(i + 1, path.size() - 1)].position - path[i > 0 ? i - 1 : 0].position).normalized();
        // A unit vector has squared length 1, so a result under 0.5 marks a direction that could
        // not be found. The same test guards `up` below.
        if (tangent.sqrMagnitude() < 0.5f) tangent = Vector3::forward();
        Vector3 up = Vector3::projectOnPlane(sp.up, tangent).normalized();
        // When the point's up runs along the path, the previous ring's up carries on, which avoids
        // a sudden twist; the right axis is the last resort.
        if (up.sqrMagnitude() < 0.5f) up = Vector3::projectOnPlane(lastUp, tangent).normalized();
        if (up.sqrMagnitude() < 0.5f) up = Vector3::projectOnPlane(Vector3::right(), tangent).normalized();
        lastUp = up;
        Vector3 right = Vector3::cross(up, tangent).normalized();
        float b = sp.bank * Mathf::Deg2Rad;
        // Rolls both axes together so they stay perpendicular. At 90 degrees bankedRight is -up
        // and bankedUp is right.
        Vector3 bankedRight = right * std::cos(b) - up * std::sin(b);
        Vector3 bankedUp = up * std::cos(b) + right * std::sin(b);
        // Points 2 apart with uvMetresPerV = 4 add 0.5 to v; the floor keeps a zero setting from
        // dividing by zero.
        if (i > 0)
            v += Vector3::distance(path[i].position, path[i - 1].position) /
                 std::max(options.uvMetresPerV, 1e-6f);
        for (std::size_t k = 0; k < count; ++k) {
            Vector3 p = sp.position + bankedRight * ring[k].x + bankedUp * ring[k].y;
            Vector3 n = bankedRight * normals2[k].x + bankedUp * normals2[k].y;
            addVertex(m, p, n, {u[k], v});
        }
    }
    addGrid(m, 0, static_cast<int>(path.size()) - 1, static_cast<int>(count) - 1);
    return m;
}

}  // namespace flume
