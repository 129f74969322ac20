/*
 * Makes simple meshes and the objects that draw them. The shape functions append vertices with
 * outward normals, and triangle() settles the winding from those normals, so dome, cone and
 * underside need not track the order of their corners. The tube is left to the mesh builder's
 * sweep instead. cached() keeps finished meshes for the run, and piece() places one in a parent's
 * space with a filter and a renderer.
 */
#include "assets/ModelKit.h"

#include <cmath>
#include <map>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace flume::model {

namespace {

// Normals may come in at any length but zero, as the cone's do. Every uv is zero, so a texture
// would show as a single colour.
void vertex(Mesh& m, Vector3 p, Vector3 n) {
    m.vertices.push_back(p);
    m.normals.push_back(n.normalized());
    m.uvs.push_back({0, 0});
}

// A triangle wound clockwise as seen from the side its vertex normals face.
void triangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Slivers of no area are dropped, such as those at the dome's top, where a whole ring falls on
    // one point. When the face looks away from its vertex normals, two corners are swapped, so
    // normals must be right before this is called.
    Vector3 face = Vector3::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (face.sqrMagnitude() < 1e-14f) return;
    if (Vector3::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A flat disc of `radius` at height `y` facing down, `segments` round.
void underside(Mesh& m, float radius, float y, int segments) {
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    vertex(m, {0, y, 0}, Vector3::down());
    // The first rim point is repeated at the end, so the last triangle needs no wrap-around.
    // Indices count from `centre`, which lets the disc be added to a mesh that already has
    // vertices.
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        vertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, Vector3::down());
    }
    for (int s = 0; s < segments; ++s)
        triangle(m, centre, centre + 1 + static_cast<std::uint32_t>(s),
                 centre + 2 + static_cast<std::uint32_t>(s));
}

}  // namespace

MeshPtr cached(const std::string& key, const std::function<Mesh()>& make) {
    static std::map<std::string, MeshPtr> meshes;
    // A new key gets a null entry, filled only once `make` has returned. A map's references
    // survive insertions, so `make` may itself ask for other keys.
    MeshPtr& m = meshes[key];
    if (!m) {
        auto made = std::make_shared<Mesh>(make());
        made->name = key;
        m = made;
    }
    return m;
}

GameObject* piece(const std::string& name, Transform* parent, const MeshPtr& mesh,
                  const MaterialPtr& material, Vector3 position, Quaternion rotation, Vector3 scale) {
    GameObject* go = GameObject::create(name, parent);
    go->transform()->setLocalPosition(position);
    go->transform()->setLocalRotation(rotation);
    go->transform()->setLocalScale(scale);
    go->addComponent<MeshFilter>()->mesh = mesh;
    go->addComponent<MeshRenderer>()->setSharedMaterial(material);
    return go;
}

GameObject* piece(const std::string& name, Transform* parent, const MeshPtr& mesh, Color color,
                  Vector3 position, Quaternion rotation, Vector3 scale) {
    return piece(name, parent, mesh, Material::create(name, color), position, rotation, scale);
}

Mesh tube(float radius, const std::vector<Vector3>& path, int sides) {
    // Clockwise round the path, so that the sweep's normals face outwards.
    std::vector<Vector2> circle;
    for (int k = 0; k < sides; ++k) {
        const float a = -2 * Mathf::PI * static_cast<float>(k) / static_cast<float>(sides);
        circle.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    std::vector<SweepPoint> points;
    // Up is kept across the path where it can be, so the ring does not twist.
    Vector3 up = Vector3::up();
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The direction from the previous point to the next; at either end the point itself stands
        // in for the missing neighbour.
        Vector3 along = path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0];
        // An up nearly parallel to the path, within about 18 degrees, gives no usable sideways
        // axis. Forward then takes over for the rest of the path: the snorkel's pipe switches at
        // its fourth point, where the path is almost vertical.
        if (std::fabs(Vector3::dot(along.normalized(), up)) > 0.95f) up = Vector3::forward();
        points.push_back({path[i], up, 0});
    }
    SweepOptions options;
    options.closedProfile = true;
    return MeshBuilder::sweep(circle, points, options);
}

std::vector<Vector3> arc(Vector3 centre, float radius, float fromDeg, float toDeg, int steps) {
    std::vector<Vector3> p;
    for (int i = 0; i <= steps; ++i) {
        // `steps` must be at least 1, as it divides. From 0 to 90 degrees in 2 steps at radius 1,
        // the offsets in x and z are (0, 1), (0.71, 0.71) and (1, 0).
        const float a =
            Mathf::Lerp(fromDeg, toDeg, static_cast<float>(i) / static_cast<float>(steps)) * Mathf::Deg2Rad;
        p.push_back(centre + Vector3{std::sin(a), 0, std::cos(a)} * radius);
    }
    return p;
}

Mesh dome(float radius, int segments, int rings) {
    Mesh m;
    for (int r = 0; r <= rings; ++r) {
        const float theta = 0.5f * Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            vertex(m, n * radius, n);
        }
    }
    // Each ring holds one vertex more than it has segments, because the seam is stored twice;
    // stepping by this goes one ring down.
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            triangle(m, a, b, d);
            triangle(m, a, d, c);
        }
    // The disc brings its own rim vertices facing down; sharing the equator's would shade the edge
    // as if it were round.
    underside(m, radius, 0, segments);
    return m;
}

Mesh cone(float radius, float height, int segments) {
    Mesh m;
    // Makes the normal square to the side, which runs inwards by `radius` while it rises by
    // `height`. For radius 0.03 and height 0.075 it is 0.4.
    const float slope = radius / height;
    for (int s = 0; s < segments; ++s) {
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        const float a0 = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        const float a1 = 2 * Mathf::PI * static_cast<float>(s + 1) / static_cast<float>(segments);
        const float am = (a0 + a1) / 2;
        auto normal = [&](float a) { return Vector3{std::cos(a), slope, std::sin(a)}; };
        vertex(m, {radius * std::cos(a0), 0, radius * std::sin(a0)}, normal(a0));
        vertex(m, {radius * std::cos(a1), 0, radius * std::sin(a1)}, normal(a1));
        // The tip has no single normal, so each segment has its own tip vertex, facing the middle
        // of that segment.
        vertex(m, {0, height, 0}, normal(am));
        triangle(m, base, base + 1, base + 2);
    }
    underside(m, radius, 0, segments);
    return m;
}

}  // namespace flume::model
