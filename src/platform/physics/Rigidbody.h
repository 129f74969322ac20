#pragma once
// A simulated body. With the colliders on its object and children (down to the next Rigidbody) it
// makes one Bullet body; it writes its pose to its object after every physics step. Moving or
// turning the object from code moves the body there and keeps its velocity.
//
// Added at run time to an object with colliders, it becomes a dynamic body at once, so forces given
// right after addComponent take effect.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace flume {

namespace detail {
class PhysicsBody;
class PhysicsWorldImpl;
class JointSet;
}  // namespace detail

enum class ForceMode {
    Force,          // newtons, spread over the next physics step
    Acceleration,   // m/s², over the next step, whatever the mass
    Impulse,        // N·s, at once
    VelocityChange  // m/s, at once, whatever the mass
};

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) | std::uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) & std::uint32_t(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return RigidbodyConstraints(~std::uint32_t(a) & std::uint32_t(RigidbodyConstraints::FreezeAll));
}
constexpr bool hasFlag(RigidbodyConstraints set, RigidbodyConstraints f) { return (set & f) == f; }

// Continuous: a fast body is swept against the world each step so that it cannot pass through thin
// geometry. It works for a body made of one convex collider (box, sphere, capsule, convex mesh).
enum class CollisionDetectionMode { Discrete, Continuous };

class Rigidbody final : public Behaviour {
public:
    ~Rigidbody() override;

    // Read at every physics step; changes take effect there.
    float mass = 1.0f;          // kg
    float drag = 0.0f;          // linear damping: v *= 1 / (1 + drag * dt) each step
    float angularDrag = 0.05f;  // the same for angular velocity
    bool useGravity = true;
    // Frozen axes are world axes.
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    // Kinematic: held, moved only by code (its object's transform or movePosition); it pushes
    // dynamic bodies but nothing moves it. Switching back to dynamic starts it at rest.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);

    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // rad/s, world axes
    void setAngularVelocity(Vector3 w);

    // Pose of the body (equal to its object's after a step).
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const;
    Vector3 getPointVelocity(Vector3 worldPoint) const;

    // For kinematic bodies: move to the pose over the next step, pushing what is in the way.
    void movePosition(Vector3 p);
    void moveRotation(Quaternion q);

    void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // A push away from `position` along the line from it to the centre of mass, of strength `force`
    // at the centre falling off linearly to zero at `radius` (radius 0: no fall-off). A positive
    // upwardsModifier moves the centre down by that much, which lifts the body. Nothing happens to
    // a body beyond the radius or exactly at the centre.
    void addExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void sleep();
    void wakeUp();

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool isKinematic_ = false;
    // Kept while the body is out of the world (inactive object), given to it when it enters.
    Vector3 velocity_, angularVelocity_;
    detail::PhysicsBody* body_ = nullptr;  // owned by the world
    friend class PhysicsWorld;
    friend class detail::PhysicsBody;
    friend class detail::PhysicsWorldImpl;
    friend class detail::JointSet;
};

}  // namespace flume
