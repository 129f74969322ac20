#pragma once
// Asks nothing: before the first frame it records agreement to personalised ads and starts the
// ad SDK. A scene carrying it overrides an earlier "no" for good.
#include "platform/core/Behaviour.h"

namespace flume {

class NewBehaviourScript : public Behaviour {
protected:
    void start() override;
};

}  // namespace flume
