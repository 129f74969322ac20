#pragma once
// Scene glue of a loose obstacle: the rider's knock gives it a physics body of the platform's
// default mass; before that body's first step this puts on it the mass of the obstacle's kind, so
// that a heavy kind is knocked less far, and hands the obstacle to the cameras' LooseObstacleFade.
// Until something touches the obstacle it rests (no work each step, however many obstacles a slide
// has): a knock comes with a contact, and the contact wakes it.
#include "platform/core/Behaviour.h"

namespace flume {

class KnockedMass : public Behaviour {
public:
    float mass = 1;  // kg

protected:
    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    // Puts the kind's mass on a body the knock gave the obstacle, once; false while it has none.
    bool takeBody();
    bool taken_ = false;
};

}  // namespace flume
