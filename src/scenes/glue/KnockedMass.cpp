#include "scenes/glue/KnockedMass.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/glue/LooseObstacleFade.h"

namespace flume {

// Fixed updates run before each physics step and the knock lands in a contact callback after one,
// so the mass is on the body before the knock's force moves it.
void KnockedMass::fixedUpdate() {
    Rigidbody* body = getComponent<Rigidbody>();
    if (!body) return;
    body->mass = mass;
    if (LooseObstacleFade* fade = LooseObstacleFade::instance.get()) fade->watch(gameObject());
    setEnabled(false);
}

}  // namespace flume
