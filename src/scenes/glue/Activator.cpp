/*
 * Switches its target object on, and does nothing when the reference is empty.
 */
#include "scenes/glue/Activator.h"

namespace flume {

void Activator::Activate() {
    if (GameObject* go = target.get()) go->setActive(true);
}

}  // namespace flume
