#pragma once
// Keeps its camera behind a target at a damped heading and height, looking at a point
// `changeAngle` above the target. Runs on the late tick, so it sees the target where this frame's
// ticks left it. With `findBikeTarget`, the target is taken from `bikeObject` before the first frame.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace flume {

class CameraFollowScript : public Behaviour {
public:
    Ref<Transform> target;
    float distance = 10;
    float height = 5;
    float rotationDamping = 0;
    float heightDamping = 0;
    float changeAngle = 0;
    bool findBikeTarget = false;

    // For scene building only: nothing in the game's own code assigns the bike object.
    void setBikeObject(GameObject* bike) { bikeObject = bike; }

protected:
    void start() override;
    void lateUpdate() override;  // a missing or destroyed target makes it a no-op

private:
    Ref<GameObject> bikeObject;
};

}  // namespace flume
