#pragma once
// Queries and settings of the running engine's physics world (PhysicsWorld), as static calls.
// Queries see the world as of the last physics step plus colliders added or moved since.
#include <limits>
#include <vector>

#include "platform/core/Vector3.h"

namespace flume {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction {
    UseGlobal,  // as Physics::queriesHitTriggers says
    Ignore,
    Collide
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // collider's body, null when static
    Transform* transform = nullptr;  // the body's object, or the collider's when static
};

class Physics {
public:
    // Layers are GameObject::layer (0..31); a mask has bit (1 << layer) set for each layer seen.
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();  // (0, -9.81, 0) at start
    static void setGravity(Vector3 g);
    static bool queriesHitTriggers();  // true at start
    static void setQueriesHitTriggers(bool on);

    // Contacts and trigger overlaps between the two colliders stop (or resume). Colliders of one
    // body share one Bullet object, so ignoring acts between the two bodies the colliders belong to.
    // The setting lasts until either collider is destroyed, also while one is out of the world.
    static void ignoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool getIgnoreCollision(Collider* a, Collider* b);
    // Bodies on layer a and bodies on layer b never touch each other (no contacts, no trigger
    // overlaps), while queries still see both: for shapes only a camera or a query should meet. A
    // body's layer is its object's. Pairs are judged when they first come near each other, so set
    // this before such bodies meet.
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);

    // The nearest hit along the ray within maxDistance; direction need not be unit length.
    static bool raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // A sphere moved from origin along direction: the first collider it meets. Colliders the
    // sphere already overlaps at its start are not reported.
    static bool sphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, each once.
    static std::vector<Collider*> overlapSphere(
        Vector3 position, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
};

}  // namespace flume
