#include "scenes/glue/KnockedMass.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace flume {

// Fixed updates run before each physics step and the knock lands in a contact callback after one,
// so the mass is on the body before the knock's force moves it.
void KnockedMass::fixedUpdate() {
    Rigidbody* body = getComponent<Rigidbody>();
    if (!body) return;
    body->mass = mass;
    setEnabled(false);
}

}  // namespace flume
