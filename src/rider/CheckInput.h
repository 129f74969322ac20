#pragma once
// Bridges one on-screen control to the virtual input layer: its press and release events call these
// handlers, which set the virtual button or axis `Name`. The axis handlers also set the rider's lean
// request, so that the rider's animation follows the control (positive axis: left drag).
#include <string>

#include "platform/core/Behaviour.h"

namespace flume {

class CheckInput : public Behaviour {
public:
    std::string Name;

    void SetDownState();
    void SetUpState();
    void SetAxisPositiveState();
    void SetAxisNeutralState();
    void SetAxisNegativeState();
};

}  // namespace flume
