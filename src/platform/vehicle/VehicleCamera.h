#pragma once
// The chase camera: put on the camera's object, it keeps the camera `distance` behind the target's
// heading and `height` above it, looking at a point `lookHeight` above the target (led by the
// target's motion for `lookAhead` seconds). Position and view close on their goals exponentially at
// `positionDamping` and `lookDamping` per second, so the chase is the same at any frame rate; damping
// 0 or below snaps. It runs in late update, after the target has moved, on scaled time (it holds
// still while the game is paused). The first late update with a target snaps to the goal.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

namespace flume {

class VehicleCamera : public Behaviour {
public:
    Ref<Transform> target;
    float height = 2.5f;   // third-person height above the target
    float distance = 7;    // third-person distance behind the target
    float lookHeight = 1;  // look at this far above the target
    float lookAhead = 0;   // seconds of the target's velocity added to the look point
    float positionDamping = 4;
    float lookDamping = 6;

    // The first chase camera on an active object of the loaded scenes (the active scene first), or null.
    static VehicleCamera* findInScene();

    // Places the camera at its goal at once (after a teleport of the target, a scene start).
    void snap();
    // Where the camera is heading and what it looks at this frame.
    Vector3 goalPosition() const;
    Vector3 lookPoint() const;
    // The target's velocity as seen from frame to frame.
    Vector3 targetVelocity() const { return velocity_; }

protected:
    void lateUpdate() override;

private:
    bool placed_ = false;
    bool hasLast_ = false;
    Vector3 lastTargetPosition_;
    Vector3 velocity_;
};

}  // namespace flume
