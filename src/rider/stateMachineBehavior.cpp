#include "rider/stateMachineBehavior.h"

#include "platform/anim/Animator.h"
#include "platform/core/Random.h"

namespace flume {

void stateMachineBehavior::OnStateMachineEnter(Animator& animator, int /*stateMachinePathHash*/) {
    // Uniform over the four idle variants 0..3.
    animator.SetInteger("idle", Random::range(0, 4));
}

void stateMachineBehavior::OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                                        int /*layerIndex*/) {}

}  // namespace flume
