#pragma once
// Scene glue of a loose obstacle: the rider's knock gives it a physics body of the platform's
// default mass; before that body's first step this puts on it the mass of the obstacle's kind, so
// that a heavy kind is knocked less far, hands the obstacle to the cameras' LooseObstacleFade, and
// then rests.
#include "platform/core/Behaviour.h"

namespace flume {

class KnockedMass : public Behaviour {
public:
    float mass = 1;  // kg

protected:
    void fixedUpdate() override;
};

}  // namespace flume
