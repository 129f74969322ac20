#pragma once
// One Bullet collision object and the colliders it is made of:
//  - Rigid: a Rigidbody and the solid colliders at or below its object (down to the next body);
//  - Static: one solid collider with no body above it;
//  - Trigger: one trigger collider (a ghost object), moving with the body above it if any;
//  - Controller: one character controller's capsule.
// The body's pose follows `frame` (the Rigidbody's or the collider's transform) through `offset`,
// the body frame in the frame object's space.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeMatch.h"
#include "platform/physics/ShapeBuilder.h"

namespace flume {
class Transform;
}

namespace flume::detail {

class PhysicsWorldImpl;

enum class BodyKind { Rigid, Static, Trigger, Controller };

// Broadphase groups; each mask lists the groups a group meets (the table is symmetric).
enum FilterGroup : int {
    kDynamic = 1 << 6,
    kKinematic = 1 << 7,
    kStatic = 1 << 8,
    kTriggerStatic = 1 << 9,
    kTriggerMoving = 1 << 10,
    kController = 1 << 11,
};
int maskFor(int group);

// A static or trigger body of one collider as its checks last left it. While it still holds,
// checkChanges() would find no field to act on, so the step's sync can pass the body by with a look
// at the collider alone; its moves reach it through the world's watch on its transforms. Empty
// (never holding) for other bodies.
struct SyncSnapshot {
    const Collider* collider = nullptr;
    Vector3 anisotropy;
    ShapeDesc desc;
    bool trigger = false;

    bool holds() const {
        if (!collider || collider->isTrigger != trigger) return false;
        const PhysicMaterial* m = collider->material.get();
        if (!((m ? m->anisotropicFriction : Vector3{1, 1, 1}) == anisotropy)) return false;
        return sameShape(*collider, desc);
    }
};

class PhysicsBody {
public:
    PhysicsBody(PhysicsWorldImpl& world, BodyKind kind, Transform* frame, Rigidbody* rigidbody);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    const BodyKind kind;
    Transform* const frame;
    // Rigid: the body. Trigger: the body the trigger moves with, or null.
    Rigidbody* rigidbody;

    void attach(Collider* c);  // rebuilds
    void detach(Collider* c);  // rebuilds
    std::size_t colliderCount() const { return children_.size(); }
    Collider* collider(std::size_t i) const { return children_[i].collider; }
    // The collider of a Bullet child index as reported in contacts and query results.
    Collider* colliderAt(int bulletIndex) const;

    // Shapes from the colliders' current fields and poses; keeps a rigid body's velocity.
    void rebuild();
    // Colliders on child objects moved against the body: their shapes move, nothing is rebuilt.
    void relayout();
    // Fields, scales or relative poses of the colliders changed since the last build: rebuilds.
    // A collider whose isTrigger changed is returned for re-placing (it belongs elsewhere now).
    Collider* checkChanges();
    // This body as its checks left it, for a static or trigger body of one collider; else empty.
    SyncSnapshot snapshot() const;
    // Rigidbody settings (mass, drag, gravity, constraints, continuous collision) into Bullet.
    void applySettings(bool force);
    void setKinematic(bool on);

    // Moves from code: the frame moved since the last sync, so the body goes there.
    void pullPose() {
        if (frameMoved()) pullMovedPose();
    }
    // After a step: a moving body writes its pose to its frame.
    void pushPose();
    void markSynced();  // the frame's and children's current change counts are ours
    bool frameMoved() const { return frame->changeCount() != frameSeen_; }
    // The body's pose from its frame: frame pose times offset (upright for a controller).
    btTransform worldPose() const;
    const btTransform& offsetInverse() const { return offsetInverse_; }
    bool colliderBounds(const Collider* c, btVector3& lo, btVector3& hi) const;
    // The first collider's material's anisotropic friction into Bullet, when it changed (or forced).
    void applyMaterial(bool force) {
        const PhysicMaterial* m = children_.empty() ? nullptr : children_.front().collider->material.get();
        const Vector3 a = m ? m->anisotropicFriction : Vector3{1, 1, 1};
        if (force || !(a == applied_.anisotropy)) setAnisotropy(a);
    }

    btCollisionObject* object() const { return object_.get(); }
    btRigidBody* rigid() const {
        return kind == BodyKind::Rigid ? static_cast<btRigidBody*>(object_.get()) : nullptr;
    }
    bool inWorld() const { return inWorld_; }
    bool isDynamic() const { return kind == BodyKind::Rigid && !rigidbody->isKinematic(); }
    const btTransform& offset() const { return offset_; }
    btTransform framePose() const;
    int group() const;
    int depth() const;
    // The Rigidbody whose colliders and triggers never meet each other, or null.
    const void* ownerKey() const { return rigidbody; }

    // Velocities at the start of the current step, for the relative velocity of new contacts.
    btVector3 preLinear{0, 0, 0}, preAngular{0, 0, 0}, preCenter{0, 0, 0};
    bool movePending = false;  // a kinematic movePosition/moveRotation waits for the step

private:
    // What every step's check reads comes first, close together.
    struct Child {
        Collider* collider;
        Transform* transform;  // the collider's, kept to spare a lookup in every step's check
        std::uint64_t seen;    // its change count when last looked at
        std::uint64_t parentSeen;  // its parent change count then
        bool trigger;
        ShapeDesc desc;
        Vector3 scale;
        btTransform pose;  // in the frame object's space, centre included
        BuiltShape built;
    };
    btTransform childPose(const Child& c) const;
    void pullMovedPose();
    void setAnisotropy(Vector3 a);
    void addToWorld();
    void removeFromWorld();
    void createObject();

    struct Applied {
        float mass = -1, drag = -1, angularDrag = -1, dt = -1;
        bool useGravity = true;
        RigidbodyConstraints constraints = RigidbodyConstraints::None;
        CollisionDetectionMode ccd = CollisionDetectionMode::Discrete;
        Vector3 anisotropy{1, 1, 1};
    };

    PhysicsWorldImpl& world_;
    std::vector<Child> children_;
    std::vector<int> bulletChild_;  // Bullet child index -> index into children_
    std::unique_ptr<btCollisionObject> object_;
    std::unique_ptr<btCompoundShape> compound_;
    btCollisionShape* root_ = nullptr;
    btTransform offset_ = btTransform::getIdentity();
    btTransform offsetInverse_ = btTransform::getIdentity();
    float minHalfExtent_ = 0;  // of a single convex shape, else 0
    std::uint64_t frameSeen_ = ~0ull;
    bool inWorld_ = false;
    Applied applied_;
};

}  // namespace flume::detail
