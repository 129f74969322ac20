#pragma once
// Scene glue on the ragdoll template: when a ragdoll appears where the rider sat, it keeps clear of
// the rider's tube (it was seated inside the ring, so their contacts are ignored) and is thrown up
// and forward off it, tumbling, so that a fall reads as a wipe-out.
#include "platform/core/Behaviour.h"

namespace flume {

class WipeOut : public Behaviour {
public:
    float throwUp = 3.5f;     // m/s
    float throwAhead = 2.0f;  // m/s along the ragdoll's forward
    float tumble = 4.0f;      // rad/s about its right axis

protected:
    void start() override;
};

}  // namespace flume
