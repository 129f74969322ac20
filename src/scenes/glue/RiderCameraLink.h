#pragma once
// Scene glue of the gameplay scene: points its cameras at the rider model the level controller
// picked (it picks it in its first-frame step, after the scene is built): the chase camera, which
// snaps to it when it has no target yet, and the follow cameras. An empty reference is passed over.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace flume {

class CameraFollowScript;
class SmoothFollowCamera;
class VehicleCamera;

class RiderCameraLink : public Behaviour {
public:
    Ref<VehicleCamera> chase;
    Ref<SmoothFollowCamera> smoothFollow;
    Ref<CameraFollowScript> followScript;

protected:
    void lateUpdate() override;
};

}  // namespace flume
