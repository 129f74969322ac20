/*
 * Turns an obstacle kind into a scene object. The collider comes from the kind's shape and the
 * drawn mesh from its separate mesh field, so the two may differ. Each builder keeps the looks it
 * has made by kind name, while the bouncy surface is one for the whole program.
 */
#include "scenes/ObstacleBuilder.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/glue/KnockedMass.h"

namespace flume {

namespace {

// Springy and a little grippy, whatever the kind: a knocked obstacle bounces off the walls.
PhysicMaterialPtr bouncy() {
    // Made on the first call and shared from then on, so changing it changes every obstacle's
    // surface.
    static const PhysicMaterialPtr m = [] {
        auto p = std::make_shared<PhysicMaterial>();
        p->name = "Obstacle";
        p->friction = 0.4f;
        p->frictionCombine = PhysicMaterialCombine::Average;
        p->bounciness = 0.5f;
        return p;
    }();
    return m;
}

// The primitive drawn for a kind: as tall as its shape, as wide as the shape's narrower side.
Mesh meshOf(const ObstacleKind& kind) {
    const Vector3 e = kind.extents();
    // Extents of 2 x 3 x 1 give a radius of 0.5, which keeps the round shapes within the narrower
    // side.
    const float r = std::min(e.x, e.z) / 2;
    switch (kind.mesh) {
        // A sphere goes by height alone: a height of 3 gives radius 1.5, whatever the width.
        case ObstacleMesh::Sphere: return MeshBuilder::sphere(e.y / 2, 16, 12);
        case ObstacleMesh::Capsule: return MeshBuilder::capsule(r, e.y, 16, 6);
        case ObstacleMesh::Box: return MeshBuilder::box(e);
        case ObstacleMesh::Cylinder: return MeshBuilder::cylinder(r, e.y, 16);
    }
    // Reached only when the mesh value is none of the four above; the kind is then drawn as a box.
    return MeshBuilder::box(e);
}

void addCollider(GameObject* go, const ObstacleKind& kind) {
    Collider* c = nullptr;
    switch (kind.shape) {
        case ObstacleShape::Sphere: {
            auto* s = go->addComponent<SphereCollider>();
            s->radius = kind.radius;
            c = s;
            break;
        }
        case ObstacleShape::Capsule: {
            auto* s = go->addComponent<CapsuleCollider>();
            s->radius = kind.radius;
            s->height = kind.height;
            c = s;
            break;
        }
        case ObstacleShape::Box: {
            auto* s = go->addComponent<BoxCollider>();
            s->size = kind.size;
            c = s;
            break;
        }
    }
    c->material = bouncy();
}

}  // namespace

GameObject* ObstacleBuilder::build(const ObstacleKind& kind, const std::string& name, Vector3 position,
                                   Transform* parent) {
    GameObject* go = GameObject::create(name, parent);
    go->transform()->setPosition(position);
    go->setTag("Physics");
    addCollider(go, kind);
    // Inserts an empty look only if the name is new, so ten obstacles of one kind build one mesh
    // and one material. The name alone decides: a second kind with the same name would get the
    // first one's look.
    auto [it, first] = looks_.try_emplace(kind.name);
    if (first) it->second = {std::make_shared<Mesh>(meshOf(kind)), Material::create("Obstacle " + kind.name, kind.color)};
    go->addComponent<MeshFilter>()->mesh = it->second.mesh;
    go->addComponent<MeshRenderer>()->setSharedMaterial(it->second.material);
    go->addComponent<KnockedMass>()->mass = kind.mass;
    return go;
}

}  // namespace flume
