#pragma once
// A ball-and-socket joint with limits, as a ragdoll's neck, shoulder or knee, between the Rigidbody
// on this object and `connectedBody`. The two bodies keep the point `anchor` (in this object's
// space) together; this body may swing up to `swingLimit` degrees away from its rest direction
// `axis` (in this object's space) and twist up to `twistLimit` degrees about it. The rest pose is
// the one the two bodies have when the joint first holds them, so place them before.
//
// The joint holds while it is enabled and both bodies are in the world (enabled, on active
// objects); it lets go when either leaves and holds again, at the same rest, when both are back.
// The two joined bodies do not collide with each other.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace flume {

class Rigidbody;

class CharacterJoint final : public Behaviour {
public:
    ~CharacterJoint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    Vector3 axis{0, 1, 0};
    float swingLimit = 45;  // degrees
    float twistLimit = 20;  // degrees

    // Whether the joint holds the two bodies now (it is taken up at the next physics step).
    bool isHolding() const;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace flume
