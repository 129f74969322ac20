#pragma once
// Sways its object to and fro about its position at creation along the chosen world axes, on one
// sine wave of phase rate `speed` (radians per second): two axes sway along a straight diagonal.
// The position is overwritten every frame.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

namespace flume {

class MovementController : public Behaviour {
public:
    bool moveX = false;
    bool moveY = false;
    bool moveZ = false;
    float speed = 1.2f;
    Vector3 amplitude{1, 1, 1};

private:
    Ref<Transform> myTransform;
    float counter = 0;  // the phase, radians; grows without bound
    Vector3 initialOffsets;

protected:
    void awake() override;
    void update() override;
};

}  // namespace flume
