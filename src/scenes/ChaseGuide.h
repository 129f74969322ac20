#pragma once
// Guides the gameplay scene's chase camera. While the rider rides, it keeps the camera's guide on
// the level's road some way ahead of the rider (farther the faster it goes), facing along the road
// where the rider is: the camera trails the rider down the slide, whichever way the tube points,
// and keeps the next bend in view. Once the rider has fallen it turns the camera onto the wipe-out:
// the ragdoll and the tube together, from the side the camera was on, drawing back as they part,
// framed above the fail panel. At the finish it holds the view along the slide's end, behind and
// above the tube as it drifts into the pool, the tube low in the picture (under the completion
// panel) and the confetti over it.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/FirstComponent.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace flume {

struct GameContent;
class Transform;
class VehicleCamera;
class PlayerControl;

class ChaseGuide : public Behaviour {
public:
    std::shared_ptr<const GameContent> content;
    Ref<VehicleCamera> chase;
    float aheadSeconds = 1.5f;           // how far ahead the guide goes, in seconds of the rider's speed
    float aheadMin = 16, aheadMax = 40;  // metres

protected:
    void awake() override;
    void lateUpdate() override;

private:
    void followRoad(VehicleCamera& cam, Transform& rider);
    void frameFall(VehicleCamera& cam, Transform& rider);
    void frameFinish(VehicleCamera& cam, Transform& rider);

    Ref<Transform> marker_;   // the road ahead, the camera's guide
    Ref<Transform> wipeOut_;  // what the camera follows after a fall
    Ref<Transform> finish_;   // and after the finish
    int level_ = -1;          // the level index this ride is on, taken when the ride is first seen
    float along_ = 0;
    FirstComponent<PlayerControl> control_;  // the rider's
    // The marker's turn along the road: worked out again only when the road's direction there changes.
    Vector3 roadForward_;
    Quaternion roadTurn_;
    bool roadTurnKnown_ = false;
    bool falling_ = false;
    Vector3 fallSide_;  // flat, from the camera towards the wipe-out when it began
    bool finishing_ = false;
};

}  // namespace flume
