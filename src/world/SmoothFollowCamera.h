#pragma once
// Keeps its camera behind a moving target at a damped heading and height, looking at the target.
// Runs on the frame tick, in no fixed order with the target's own tick.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace flume {

class SmoothFollowCamera : public Behaviour {
public:
    Ref<Transform> target;
    float distance = 15;
    float height = 5;
    float heightDamping = 3;
    float rotationDamping = 3;

protected:
    void update() override;  // a missing or destroyed target makes it a no-op
};

}  // namespace flume
