#pragma once
// The rider in use. It holds the rider's physics bodies still until the level controller releases
// them, turns the rider about the vertical while a turn control is held, passes the lean requests
// of the on-screen controls to the rider's animation, and reacts to what the rider touches: coins,
// the finish line, loose obstacles, fall zones and fail surfaces. Falling off replaces the animated
// figure with a ragdoll and starts the level's fail sequence, once per level.
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/FirstComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace flume {

class PlayerControl : public Behaviour {
public:
    Ref<Animator> PlayerAnim;  // found before the first frame
    Prefab PlayerRagdol;
    Ref<GameObject> AlivePlayer;       // the object carrying PlayerAnim; hidden by a fall
    std::vector<Ref<GameObject>> RBs;  // each carries a physics body the level holds still
    bool IsLeftDrag = false;
    bool IsRightDrag = false;
    bool IsIdle = false;
    bool IsFailChecked = false;      // armed: the next fail contact is the fall
    bool IsOnce = false;             // the fall has been handled
    bool IsOnceForParticle = false;  // fail contacts no longer raise dust

private:
    float Y = 0;

public:
    static Ref<PlayerControl> instance;

    // The fall reported by the fall sensor; does nothing once a fall has been handled.
    void OnPrecipitated();

protected:
    void start() override;
    void update() override;       // writes every body's kinematic flag from the level's release
    void fixedUpdate() override;  // lean animation, then steering at 60 degrees per second
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;

private:
    Routine WaitForParticleStop(float Time);
    Transform* effectPoint() const;  // the rider's first child, where effects appear (null without one)
    std::vector<FirstComponent<Rigidbody>> bodies_;  // the body on each entry of RBs, as found
};

}  // namespace flume
