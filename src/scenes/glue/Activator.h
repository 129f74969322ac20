#pragma once
// A button's way to bring an object to life: activating it runs its components' start, once.
// The ad test scene keeps a component that acts on its own start (it stores consent) on an
// inactive object, so that it acts only when a tester asks for it.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace flume {

class Activator : public Behaviour {
public:
    Ref<GameObject> target;
    void Activate();
};

}  // namespace flume
