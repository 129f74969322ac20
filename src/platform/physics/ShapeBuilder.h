#pragma once
// Builds the Bullet shape of one collider from its ShapeDesc and world scale. Mesh shapes are
// shared: colliders on the same mesh at the same scale use one bounding-volume tree and one table
// of internal edges, or one convex hull, kept as long as the mesh itself lives (so a scene loaded
// again over the same shared mesh, or a body rebuilt when it turns kinematic or back, does not
// build them again) or any collider uses them.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"

namespace flume::detail {

struct BuiltShape {
    std::shared_ptr<btCollisionShape> shape;  // null: nothing to collide with (no mesh, bad mesh)
    btVector3 center{0, 0, 0};                // shape centre in the collider object's space, scaled
    bool convex = false;
    bool triangleMesh = false;
    float minHalfExtent = 0;  // thinnest half-size, for continuous collision
};

class ShapeBuilder {
public:
    // `owner` names the collider's object in error lines.
    BuiltShape build(const ShapeDesc& desc, Vector3 scale, const std::string& owner);

private:
    struct TriangleMeshData;
    std::shared_ptr<btCollisionShape> triangleMesh(const MeshPtr& mesh, Vector3 scale);
    BuiltShape convexHull(const MeshPtr& mesh, Vector3 scale);
    // What was built from each mesh at each scale, held while that mesh lives and only for it.
    template <class V>
    class MeshCache {
    public:
        // The value kept for this very mesh at this scale, or null (a mesh that died may have left
        // its address to another). Entries of meshes gone are dropped on a miss; colliders still
        // using what was built from them keep it alive.
        const V* find(const MeshPtr& mesh, Vector3 scale);
        const V& put(const MeshPtr& mesh, Vector3 scale, V value);

    private:
        using Key = std::tuple<const Mesh*, float, float, float>;
        struct Entry {
            std::weak_ptr<const Mesh> mesh;
            V value;
        };
        std::map<Key, Entry> entries_;
    };
    MeshCache<std::shared_ptr<TriangleMeshData>> meshes_;
    MeshCache<BuiltShape> hulls_;
};

// The mesh's triangles are usable: whole triangles, indices in range.
bool validMesh(const Mesh& m, std::string* why);

}  // namespace flume::detail
