#pragma once
// Game code attached to a state machine or one of its states. The animator calls these during the
// animate phase of the frame. Instances are shared by every animator that uses the controller, so a
// behaviour keeps no per-animator state. A hook may set the animator's parameters; they count from
// the next evaluation on (the entry choice of a machine is made after its enter hooks ran).
#include "platform/anim/AnimatorStateInfo.h"

namespace flume {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    // Attached to a machine: the machine is entered (the animator starts, or a state exits it).
    virtual void OnStateMachineEnter(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
    virtual void OnStateMachineExit(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
    // Attached to a state, or to the machine (then called for each of its states).
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layerIndex*/) {
    }
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*info*/,
                               int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*info*/, int /*layerIndex*/) {}
};

}  // namespace flume
