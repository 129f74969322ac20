#include "scenes/glue/KnockedMass.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/glue/LooseObstacleFade.h"

namespace flume {

void KnockedMass::start() {
    if (!takeBody()) setEnabled(false);
}

// The knock lands in a contact callback after a step; whether this one's turn came before the
// knocker's or after, the mass is on the body before the next step, before the knock's force moves
// it: at once when the body is there already, else in the fixed update before that step.
void KnockedMass::onCollisionEnter(const Collision& /*collision*/) {
    if (takeBody()) return;
    if (!isPendingDestroy()) setEnabled(true);
}

void KnockedMass::fixedUpdate() {
    takeBody();
    setEnabled(false);  // knocked, or touched by something that did not knock it: rest again
}

bool KnockedMass::takeBody() {
    if (taken_) return true;
    Rigidbody* body = getComponent<Rigidbody>();
    if (!body) return false;
    body->mass = mass;
    taken_ = true;
    if (LooseObstacleFade* fade = LooseObstacleFade::instance.get()) fade->watch(gameObject());
    return true;
}

}  // namespace flume
