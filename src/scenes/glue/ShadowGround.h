#pragma once
// Finds the ground under its object once a frame, after the figures have moved (late update), and
// gives it to the object's BlobShadow: the first surface of `groundLayers` straight below that
// belongs to another object than its own (a rider looks past its own tube). Nothing below within
// reach: no shadow. A rider's figure leaves its own layer out, so one ray a frame finds its ground.
#include "platform/core/Behaviour.h"
#include "platform/physics/Physics.h"

namespace flume {

class ShadowGround : public Behaviour {
public:
    static constexpr float kReach = 30;  // metres below the object
    int groundLayers = Physics::DefaultRaycastLayers;

protected:
    void lateUpdate() override;
};

}  // namespace flume
