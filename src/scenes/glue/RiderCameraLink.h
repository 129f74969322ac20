#pragma once
// Scene glue of the gameplay scene: points the chase camera at the rider model the level
// controller picked (it picks it in its first-frame step, after the scene is built).
#include "platform/core/Behaviour.h"

namespace flume {

class RiderCameraLink : public Behaviour {
protected:
    void lateUpdate() override;
};

}  // namespace flume
