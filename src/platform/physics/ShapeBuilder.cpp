/*
 * Turns a collider's description and world scale into a Bullet shape, with its scaled centre and
 * thinnest half-size. Boxes, spheres and capsules are made anew on each call, while the two mesh
 * kinds are checked by validMesh and then go through triangleMesh or convexHull. Those two ask
 * their cache first, and on a miss build the shape and store it under the mesh's address and
 * scale. A cached shape is handed to several colliders at once, so changing it for one would
 * change it for the others.
 */
#include "platform/physics/ShapeBuilder.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"

namespace flume::detail {

namespace {
// Bullet's default margin; thin boxes get a smaller one so that the margin stays inside them.
constexpr float kMargin = 0.04f;
// Hull margins lie outside the vertices; a small one keeps the hull close to the mesh.
constexpr float kHullMargin = 0.01f;

Vector3 absScale(Vector3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }
}  // namespace

// Writes `why` only on failure. With 4 vertices the indices 0 to 3 pass and 4 fails. A mesh with
// no indices passes too, so build looks for that case itself.
bool validMesh(const Mesh& m, std::string* why) {
    if (m.indices.size() % 3 != 0) {
        *why = "its index count is not a multiple of 3";
        return false;
    }
    for (std::uint32_t i : m.indices)
        if (i >= m.vertices.size()) {
            *why = "index " + std::to_string(i) + " is beyond its " + std::to_string(m.vertices.size()) +
                   " vertices";
            return false;
        }
    return true;
}

// The order of the members matters: the array holds raw pointers into the two vectors, and the
// shape holds raw pointers to the array and the edge table. Members are destroyed from the last to
// the first, so the shape goes before the array and vectors it reads. The vectors must not grow
// once the array is made.
struct ShapeBuilder::TriangleMeshData {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    std::unique_ptr<btTriangleInfoMap> edges;
};

template <class V>
const V* ShapeBuilder::MeshCache<V>::find(const MeshPtr& mesh, Vector3 scale) {
    const Key key{mesh.get(), scale.x, scale.y, scale.z};
    if (auto it = entries_.find(key); it != entries_.end()) {
        // A dead mesh locks to null, which differs from the caller's live mesh, so an entry left
        // at a reused address is erased rather than returned.
        if (it->second.mesh.lock() == mesh) return &it->second.value;
        entries_.erase(it);
    }
    std::erase_if(entries_, [](const auto& entry) { return entry.second.mesh.expired(); });
    return nullptr;
}

template <class V>
const V& ShapeBuilder::MeshCache<V>::put(const MeshPtr& mesh, Vector3 scale, V value) {
    Entry& e = entries_[Key{mesh.get(), scale.x, scale.y, scale.z}];
    // Map nodes stay in place when others are added, so the reference returned holds until this
    // entry is erased by a later find.
    e = {mesh, std::move(value)};
    return e.value;
}

BuiltShape ShapeBuilder::convexHull(const MeshPtr& mesh, Vector3 scale) {
    if (const BuiltShape* known = hulls_.find(mesh, scale)) return *known;
    auto hull = std::make_shared<btConvexHullShape>();
    // The false puts off the bounds, which are worked out once after the loop instead of for each
    // point.
    for (Vector3 v : mesh->vertices) hull->addPoint(toBt(Vector3::scale(v, scale)), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    btVector3 lo, hi;
    hull->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    BuiltShape out;
    out.shape = hull;
    out.convex = true;
    out.minHalfExtent = float(std::min({half.x(), half.y(), half.z()}));
    return hulls_.put(mesh, scale, out);
}

std::shared_ptr<btCollisionShape> ShapeBuilder::triangleMesh(const MeshPtr& mesh, Vector3 scale) {
    // The pointer handed out aims at the shape but owns the whole TriangleMeshData, so a collider
    // keeps the vertices, indices and edge table alive even after the cache drops its entry.
    auto shared = [](const std::shared_ptr<TriangleMeshData>& d) {
        return std::shared_ptr<btCollisionShape>(d, d->shape.get());
    };
    if (const auto* known = meshes_.find(mesh, scale)) return shared(*known);
    auto d = std::make_shared<TriangleMeshData>();
    d->vertices.reserve(mesh->vertices.size() * 3);
    for (Vector3 v : mesh->vertices) {
        d->vertices.push_back(v.x * scale.x);
        d->vertices.push_back(v.y * scale.y);
        d->vertices.push_back(v.z * scale.z);
    }
    d->indices.assign(mesh->indices.begin(), mesh->indices.end());
    d->array = std::make_unique<btTriangleIndexVertexArray>(int(mesh->triangleCount()), d->indices.data(),
                                                            int(3 * sizeof(int)), int(mesh->vertices.size()),
                                                            d->vertices.data(), int(3 * sizeof(btScalar)));
    // The constructor builds the tree from the vertices and indices, so both must be filled before
    // this.
    d->shape = std::make_unique<btBvhTriangleMeshShape>(d->array.get(), true);
    // Contacts on the edges shared by two triangles are turned to the surface's normal, so that a
    // body sliding across them does not catch and bounce.
    d->edges = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(d->shape.get(), d->edges.get());
    return shared(meshes_.put(mesh, scale, d));
}

BuiltShape ShapeBuilder::build(const ShapeDesc& desc, Vector3 scale, const std::string& owner) {
    using Kind = ShapeDesc::Kind;
    BuiltShape out;
    Vector3 s = absScale(scale);
    // The centre takes the signed scale and the sizes its absolute value: at x scale -2, a centre
    // at x = 1 moves to -2 while a box 1 wide becomes 2 wide. The mesh kinds also get the signed
    // scale, so a mirrored mesh has a cache entry of its own.
    out.center = toBt(Vector3::scale(desc.center, scale));
    switch (desc.kind) {
        case Kind::Box: {
            btVector3 half(std::max(1e-4f, std::fabs(desc.size.x) * 0.5f * s.x),
                           std::max(1e-4f, std::fabs(desc.size.y) * 0.5f * s.y),
                           std::max(1e-4f, std::fabs(desc.size.z) * 0.5f * s.z));
            auto box = std::make_shared<btBoxShape>(half);
            float minHalf = float(std::min({half.x(), half.y(), half.z()}));
            // A box 0.04 thick has a thinnest half of 0.02 and so a margin of 0.01; from a half of
            // 0.08 up, the margin is kMargin.
            box->setMargin(std::min(kMargin, minHalf * 0.5f));
            out.shape = box;
            out.convex = true;
            out.minHalfExtent = minHalf;
            break;
        }
        case Kind::Sphere: {
            float r = std::max(1e-4f, std::fabs(desc.size.x) * std::max({s.x, s.y, s.z}));
            out.shape = std::make_shared<btSphereShape>(r);
            out.convex = true;
            out.minHalfExtent = r;
            break;
        }
        case Kind::Capsule:
        case Kind::Controller: {
            int axis = desc.kind == Kind::Controller ? 1 : std::clamp(int(desc.size.z), 0, 2);
            float axisScale = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
            float across =
                axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            float r = std::max(1e-4f, std::fabs(desc.size.x) * across);
            float h = std::fabs(desc.size.y) * axisScale;
            // Bullet's capsule height leaves out the round caps, so both radii come off. Radius
            // 0.5 and height 2 at scale (2, 3, 1) along y give r = 1, h = 6 and cyl = 4. A height
            // below 2r gives cyl = 0, a sphere of radius r.
            float cyl = std::max(0.0f, h - 2 * r);
            if (axis == 0)
                out.shape = std::make_shared<btCapsuleShapeX>(r, cyl);
            else if (axis == 1)
                out.shape = std::make_shared<btCapsuleShape>(r, cyl);
            else
                out.shape = std::make_shared<btCapsuleShapeZ>(r, cyl);
            out.convex = true;
            out.minHalfExtent = r;
            break;
        }
        case Kind::ConvexMesh:
        case Kind::TriangleMesh: {
            if (!desc.mesh || desc.mesh->vertices.empty()) break;  // nothing yet: no error, no shape
            std::string why;
            if (!validMesh(*desc.mesh, &why)) {
                Log::error("MeshCollider on '" + owner + "': mesh '" + desc.mesh->name +
                           "' cannot be used, " + why + "; the collider is left out of the world");
                break;
            }
            if (desc.kind == Kind::TriangleMesh) {
                // Only the triangle kind needs indices; a hull is made from the vertices alone.
                if (desc.mesh->indices.empty()) break;
                out.shape = triangleMesh(desc.mesh, scale);
                out.triangleMesh = true;
                break;
            }
            // The cached hull is shared by colliders with different centres and carries a zero
            // one, so this collider's centre is saved before the assignment overwrites it.
            const btVector3 center = out.center;
            out = convexHull(desc.mesh, scale);
            out.center = center;
            break;
        }
    }
    return out;
}

}  // namespace flume::detail
