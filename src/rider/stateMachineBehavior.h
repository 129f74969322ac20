#pragma once
// Picks one of the rider's four idle variants whenever its animation enters the state machine.
#include "platform/anim/StateMachineBehaviour.h"

namespace flume {

class stateMachineBehavior : public StateMachineBehaviour {
public:
    void OnStateMachineEnter(Animator& animator, int stateMachinePathHash) override;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace flume
