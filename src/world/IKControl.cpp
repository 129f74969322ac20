/*
 * Looks up the player's animator once at creation, then in each IK pass sets goal weights and
 * placements on it. The pass goes ahead only while the animator found through playerAnimator_ is
 * present and enabled.
 */
#include "world/IKControl.h"

#include "platform/core/GameObject.h"

namespace flume {

void IKControl::awake() {
    // Nothing here repeats this lookup: if player is still empty now, animator stays empty and the
    // IK pass returns early.
    if (Transform* p = player.get()) animator = p->getComponent<Animator>();
}

void IKControl::DisableRagdoll(bool /*active*/) {}

namespace {
void reach(Animator& a, AvatarIKGoal goal, const Ref<Transform>& point) {
    // An empty point skips only the placement; that limb's weights have already been set to 1.
    if (Transform* t = point.get()) {
        a.SetIKPosition(goal, t->position());
        a.SetIKRotation(goal, t->rotation());
    }
}
}  // namespace

void IKControl::onAnimatorIK(int /*layerIndex*/) {
    Transform* p = player.get();
    Animator* onPlayer = p ? playerAnimator_.of(*p->gameObject()) : nullptr;
    Animator* a = animator.get();
    if (!onPlayer || !onPlayer->enabled() || !a) return;

    if (!ikActive) {
        a->SetIKPositionWeight(AvatarIKGoal::RightHand, 0);
        a->SetIKRotationWeight(AvatarIKGoal::RightHand, 0);
        return;
    }
    for (AvatarIKGoal g : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftFoot}) {
        a->SetIKPositionWeight(g, 1);
        a->SetIKRotationWeight(g, 1);
    }
    reach(*a, AvatarIKGoal::LeftHand, IKPoints.leftHand);
    reach(*a, AvatarIKGoal::RightHand, IKPoints.rightHand);
    reach(*a, AvatarIKGoal::RightFoot, IKPoints.rightFoot);
    reach(*a, AvatarIKGoal::LeftFoot, IKPoints.leftFoot);
}

}  // namespace flume
