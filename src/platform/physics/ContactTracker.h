#pragma once
// Trigger and contact enter events. After each step the touching pairs are read from Bullet's
// manifolds and keyed by the pair of objects the two colliders sit on (never by shape or triangle,
// so the seam between two sections of a mesh does not repeat an enter); pairs new since the last
// step are entered, trigger pairs gone since are exited. Events hold references only, and are
// delivered after collection, so a handler may destroy or deactivate anything.
#include <cstdint>
#include <map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace flume {
class Collider;
class Rigidbody;
}  // namespace flume

namespace flume::detail {

class PhysicsBody;

class ContactTracker {
public:
    // A collision contact counts from this separation down; Bullet keeps points a little further
    // out, which are not touching yet. Triggers need real overlap (separation below zero).
    static constexpr float kContactOffset = 0.01f;

    void collect(btCollisionDispatcher& dispatcher);
    void dispatch();
    void clear();

private:
    struct Key {
        std::uint64_t a, b;  // instance ids of the colliders' objects, a < b
        bool trigger;
        auto operator<=>(const Key&) const = default;
    };
    struct Point {
        Vector3 point, normal;  // normal towards side a
        float separation;
        Ref<Collider> a, b;
    };
    struct Side {
        Ref<Collider> collider;
        Ref<Rigidbody> body;
    };
    struct Touch {
        Key key;
        Side a, b;
        std::vector<Point> points;
        Vector3 relativeVelocity;  // of b relative to a, at the first point
    };
    std::vector<Touch> current_;
    std::map<Key, std::size_t> index_;
    std::vector<Touch> previous_;  // sorted by key
    std::vector<Touch> enters_;
    std::vector<Touch> exits_;
};

}  // namespace flume::detail
