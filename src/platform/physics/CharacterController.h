#pragma once
// A capsule moved by code with collide-and-slide: it stops at walls and slides along them, climbs
// steps up to stepOffset, stands on slopes up to slopeLimit and slides down steeper ones. It is not
// moved by the simulation; dynamic bodies collide with it, and it enters trigger volumes.
// Triggers never block it. It ignores Rigidbody and isTrigger settings of its own.
#include <cstdint>

#include "platform/physics/Collider.h"

namespace flume {

enum class CollisionFlags : std::uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(std::uint32_t(a) | std::uint32_t(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(std::uint32_t(a) & std::uint32_t(b));
}
constexpr bool any(CollisionFlags f) { return f != CollisionFlags::None; }

class CharacterController final : public Collider {
public:
    float height = 2.0f;  // full height of the capsule, caps included
    float radius = 0.5f;
    Vector3 center;                  // in the object's space
    float slopeLimit = 45.0f;        // degrees from level; steeper ground is a wall
    float stepOffset = 0.3f;         // highest step climbed without a jump
    float skinWidth = 0.08f;         // gap kept to surfaces; contact within it counts as touching
    float minMoveDistance = 0.001f;  // shorter moves do nothing

    // Moves the object by `motion` (world units), sliding along what it meets; reports
    // onControllerColliderHit to the object's behaviours for each collider touched. Returns where
    // it touched: Below (ground, of any slope), Sides, Above.
    CollisionFlags move(Vector3 motion);

    bool isGrounded() const { return any(collisionFlags_ & CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // Distance actually moved by the last move, over the frame time.
    Vector3 velocity() const { return velocity_; }

    detail::ShapeDesc shapeDesc() const override;

private:
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_;
};

}  // namespace flume
