#pragma once
// Finds the ground under its object once a frame, after the figures have moved (late update), and
// gives it to the object's BlobShadow: the first surface straight below that belongs to another
// object than its own (a rider looks past its own tube). Nothing below within reach: no shadow.
#include "platform/core/Behaviour.h"

namespace flume {

class ShadowGround : public Behaviour {
public:
    static constexpr float kReach = 30;  // metres below the object

protected:
    void lateUpdate() override;
};

}  // namespace flume
