/*
 * On start, ignores contacts between each collider under the ragdoll and each non-trigger one
 * under the rider, then gives the ragdoll's bodies one shared linear and angular velocity.
 */
#include "scenes/glue/WipeOut.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "rider/PlayerControl.h"

namespace flume {

void WipeOut::start() {
    const std::vector<Collider*> own = getComponentsInChildren<Collider>();
    // Without a rider the pairing is skipped and the throw still happens.
    if (PlayerControl* rider = PlayerControl::instance.get())
        for (Collider* tube : rider->getComponentsInChildren<Collider>())
            if (!tube->isTrigger)
                for (Collider* c : own) Physics::ignoreCollision(c, tube);
    // For an upright ragdoll the defaults combine to about 4.03 m/s.
    const Vector3 velocity = Vector3::up() * throwUp + transform()->forward() * throwAhead;
    const Vector3 spin = transform()->right() * tumble;
    for (Rigidbody* body : getComponentsInChildren<Rigidbody>()) {
        body->setVelocity(velocity);
        body->setAngularVelocity(spin);
    }
}

}  // namespace flume
