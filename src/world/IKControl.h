#pragma once
// Pins the hands and feet of the animated character `player` to the goal placements of
// `IKPoints`, fully in position and orientation, in the animation system's IK pass. With
// `ikActive` off only the right hand is released. It must sit on the character's own object, where
// the animation system asks for limb goals; its other callbacks do nothing.
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/FirstComponent.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "world/IKPointsClass.h"

namespace flume {

class IKControl : public Behaviour {
protected:
    Ref<Animator> animator;  // the animator on `player`, found on creation

public:
    bool ikActive = false;
    float RestTime = 5;  // not read
    IKPointsClass IKPoints;
    Ref<Transform> player;

    // Does nothing, whatever it is passed.
    void DisableRagdoll(bool active);

private:
    // Kept from the rider rig this component came with; no operation uses them.
    Ref<Rigidbody> rb;
    [[maybe_unused]] float timer = 0;
    [[maybe_unused]] float steer = 0;
    [[maybe_unused]] float speed = 0;
    [[maybe_unused]] float groundedTime = 0;
    [[maybe_unused]] bool grounded = true;
    Ref<Transform> chest;
    FirstComponent<Animator> playerAnimator_;  // the animator on `player`'s object, as the pass finds it

protected:
    void awake() override;
    void onAnimatorIK(int layerIndex) override;
};

}  // namespace flume
