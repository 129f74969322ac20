#pragma once
// The engine's physics world (one per Engine: Engine::current().service<PhysicsWorld>()).
// Each fixed step, after the fixed updates:
//   1. colliders and bodies added, removed or changed since the last step are brought into Bullet;
//      objects moved from code move their bodies there (dynamic ones keep their velocity);
//   2. Bullet steps once by exactly the fixed step;
//   3. dynamic bodies write their pose to their objects;
//   4. trigger and contact pairs are compared with the last step's and the enter (and trigger exit)
//      callbacks run; a handler may destroy or deactivate either side, or anything else.
// The same world with the same inputs follows the same trajectory, bit for bit, in one build.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Physics.h"

namespace flume {

namespace detail {
class PhysicsWorldImpl;
}

class PhysicsWorld final : public EngineService {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    int order() const override { return 100; }
    void fixedStep(float dt) override;

    // Bullet collision objects in the world: bodies, static colliders, triggers and character
    // controllers. Pending additions and removals are applied first. For leak checks.
    std::size_t bodyCount();
    std::uint64_t stepCount() const;
    // Grows whenever a body comes, goes, moves or changes shape: a query's answer kept from an
    // earlier count may have changed since; one kept at the same count has not.
    std::uint64_t changeCount() const;

    Vector3 gravity() const;
    void setGravity(Vector3 g);
    bool queriesHitTriggers = true;

    void ignoreCollision(Collider* a, Collider* b, bool ignore);
    bool getIgnoreCollision(Collider* a, Collider* b) const;
    void ignoreLayerCollision(int a, int b, bool ignore);
    bool getIgnoreLayerCollision(int a, int b) const;
    bool raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction q);
    // `startsTouching`, when given, tells whether the sphere touches a collider the cast would report
    // where it starts (a cast reports nothing it starts in).
    bool sphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit, float maxDistance,
                    int layerMask, QueryTriggerInteraction q, bool* startsTouching = nullptr);
    std::vector<Collider*> overlapSphere(Vector3 position, float radius, int layerMask,
                                         QueryTriggerInteraction q);

    detail::PhysicsWorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<detail::PhysicsWorldImpl> impl_;
};

}  // namespace flume
