#pragma once
// What the contact callbacks receive. Pointers are valid for the duration of the callback only;
// keep a Ref to anything needed later.
#include <vector>

#include "platform/core/Vector3.h"

namespace flume {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;   // world space, midway between the two surfaces
    Vector3 normal;  // unit, pointing from the other collider towards the receiver's
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;  // negative while the surfaces overlap
};

// onCollisionEnter: the first step in which two objects touch. All contact points of that pair of
// objects in that step are one collision.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other body's object, or the other collider's when it is static
    Rigidbody* rigidbody = nullptr;    // the other body, null when static
    Transform* transform = nullptr;    // of gameObject
    std::vector<ContactPoint> contacts;
    // Velocity of the other side relative to the receiver at the first contact point, taken before
    // the step that made the contact (so a ball landing on the ground sees an upward value).
    Vector3 relativeVelocity;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& getContact(int i) const { return contacts.at(static_cast<std::size_t>(i)); }
};

// onControllerColliderHit: one per collider touched during a CharacterController::move, delivered
// to the controller's object before move returns, with the last contact made with that collider.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // of collider
    Rigidbody* rigidbody = nullptr;    // collider's body, null when static
    Transform* transform = nullptr;    // of gameObject
    Vector3 point;                     // world space, on the touched surface
    Vector3 normal;                    // unit, the touched surface's normal towards the controller
    Vector3 moveDirection;             // unit direction of the move being made at that contact
    float moveLength = 0;              // distance travelled in this move before the contact
};

}  // namespace flume
