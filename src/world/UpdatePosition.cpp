/*
 * At start checks for an anchor and two colliders, and switches itself off if one is missing;
 * afterwards each update copies the anchor's position and turns the anchor by a mix of both
 * rotations.
 */
#include "world/UpdatePosition.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace flume {

void UpdatePosition::start() {
    Transform* anchor = Anchor.get();
    Collider* own = getComponent<Collider>();
    Collider* other = anchor ? anchor->getComponent<Collider>() : nullptr;
    if (!anchor || !own || !other) {
        const char* why = !anchor ? "it has no anchor" : (!own ? "its object has no collider" : "its anchor has no collider");
        Log::error("UpdatePosition on '" + gameObject()->name() + "': " + why + "; the object is not pinned");
        setEnabled(false);
        return;
    }
    Physics::ignoreCollision(own, other);
}

void UpdatePosition::update() {
    Transform* anchor = Anchor.get();
    if (!anchor) return;
    transform()->setPosition(anchor->position());
    const Quaternion qa = anchor->rotation();
    const Quaternion qs = transform()->rotation();
    // Components of a unit quaternion lie in [-1, 1], so no axis turns by more than one degree per
    // call.
    anchor->rotate(Vector3{qa.x, qs.y, qa.z}, Space::Self);
}

}  // namespace flume
