#pragma once
// Walks a character driven by the CharacterController on its object. On the ground it runs along
// the "Horizontal"/"Vertical" axes at `moveSpeed`, faces where it runs and jumps on "Jump"; gravity
// acts every frame. While the last "Wall" it touched is steeper than the controller's slope limit,
// a slide down that wall's surface is added each frame (sticky until another "Wall" contact).
// Touching the "Wall" object named "Step3" shows `healFX` under the child "FXPos" for 1.9 s.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/physics/CharacterController.h"

namespace flume {

class Controller : public Behaviour {
public:
    float moveSpeed = 6;
    float slideSpeed = 3;  // world units per second on a vertical wall
    Prefab healFX;

private:
    Ref<CharacterController> con;
    Vector3 moveDirection;
    float jumpSpeed = 8;
    float gravity = 20;
    bool isHealing = false;
    Ref<GameObject> fx;
    bool isOnSlope = false;
    Vector3 hitNormal;
    Vector3 hitPoint;  // recorded, not used by the motion

    // Ends the healing effect; run by name once, 1.9 scaled seconds after it starts.
    void RemoveHealFX();

protected:
    void start() override;
    void update() override;  // without a character controller it does nothing
    void onControllerColliderHit(const ControllerColliderHit& hit) override;

    friend struct ControllerProbe;
};

}  // namespace flume
