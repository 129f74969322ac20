/*
 * Forwards the static calls to the PhysicsWorld service of the current engine. No state is kept
 * here: settings such as gravity and queriesHitTriggers live in that world, so they belong to one
 * engine and change with it. Queries pass their arguments on unchanged, including the direction's
 * length and the trigger choice.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace flume {

namespace {
// Looked up afresh on each call, so an engine must be current whenever a Physics function runs; do
// not cache the reference across engines.
PhysicsWorld& world() { return Engine::current().service<PhysicsWorld>(); }
}  // namespace

Vector3 Physics::gravity() { return world().gravity(); }
void Physics::setGravity(Vector3 g) { world().setGravity(g); }
bool Physics::queriesHitTriggers() { return world().queriesHitTriggers; }
void Physics::setQueriesHitTriggers(bool on) { world().queriesHitTriggers = on; }

void Physics::ignoreCollision(Collider* a, Collider* b, bool ignore) {
    world().ignoreCollision(a, b, ignore);
}
bool Physics::getIgnoreCollision(Collider* a, Collider* b) { return world().getIgnoreCollision(a, b); }
void Physics::ignoreLayerCollision(int a, int b, bool ignore) { world().ignoreLayerCollision(a, b, ignore); }
bool Physics::getIgnoreLayerCollision(int a, int b) { return world().getIgnoreLayerCollision(a, b); }

// Passes null where the overload below passes the caller's hit record; both share one query.
bool Physics::raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    return world().raycast(origin, direction, nullptr, maxDistance, layerMask, q);
}

bool Physics::raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    return world().raycast(origin, direction, &hit, maxDistance, layerMask, q);
}

bool Physics::sphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction q) {
    return world().sphereCast(origin, radius, direction, &hit, maxDistance, layerMask, q);
}

std::vector<Collider*> Physics::overlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    return world().overlapSphere(position, radius, layerMask, q);
}

}  // namespace flume
