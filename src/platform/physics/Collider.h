#pragma once
// Base of every collision shape on an object. The colliders on an object and its children form one
// body with the nearest Rigidbody at or above them; colliders with no Rigidbody above them are
// static. A trigger collider reports overlaps (onTriggerEnter/onTriggerExit) and blocks nothing.
//
// Fields are read at the next physics step (and, for a collider new since the last step, at the next
// query; in a world of more than 64 bodies, within a few steps): a changed size, centre, mesh or
// isTrigger rebuilds the shape then. A move from code is seen by the next query. A disabled collider, or one on an inactive object, is out of
// the world until it is enabled again.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/mesh/Mesh.h"

namespace flume {

class CharacterController;
class Rigidbody;
class PhysicsWorld;

namespace detail {
class PhysicsBody;
class PhysicsWorldImpl;

// What a collider asks of the shape builder, in the collider's own local space before scale.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, ConvexMesh, TriangleMesh, Controller };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size;  // box: full size; sphere: (radius, 0, 0); capsule: (radius, height, axis)
    MeshPtr mesh;  // mesh kinds
    bool operator==(const ShapeDesc&) const = default;
};
}  // namespace detail

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger = false;
    PhysicMaterialPtr material;  // null: friction 0.6, no bounce

    // The body this collider is part of; null when it is static or out of the world.
    Rigidbody* attachedRigidbody() const;
    // Enabled on an active object, so part of the physics world.
    bool inWorld() const { return body_ != nullptr; }

    // World-space bounds of the shape as the physics world has it (zero size when out of the world).
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;

    virtual detail::ShapeDesc shapeDesc() const = 0;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    detail::PhysicsBody* body_ = nullptr;  // owned by the world
    int childIndex_ = 0;                   // index of this collider's shape within its body
    friend class PhysicsWorld;
    friend class CharacterController;
    friend class detail::PhysicsBody;
    friend class detail::PhysicsWorldImpl;
};

}  // namespace flume
