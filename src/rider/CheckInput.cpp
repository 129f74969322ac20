/*
 * Each handler writes the virtual input layer first, and the axis handlers then leave a lean
 * request on PlayerControl::instance, which PlayerControl::fixedUpdate() turns into animator
 * flags.
 */
#include "rider/CheckInput.h"

#include "platform/input/VirtualInput.h"
#include "rider/PlayerControl.h"

namespace flume {

namespace {

// Exactly one lean request is true after an axis handler, written in this order.
void setLean(bool left, bool right, bool idle) {
    PlayerControl* rider = PlayerControl::instance.get();
    // Without a live rider the axis is still set and only the lean request is dropped.
    if (!rider) return;
    rider->IsLeftDrag = left;
    rider->IsRightDrag = right;
    rider->IsIdle = idle;
}

}  // namespace

void CheckInput::SetDownState() { VirtualInput::SetButtonDown(Name); }

void CheckInput::SetUpState() { VirtualInput::SetButtonUp(Name); }

void CheckInput::SetAxisPositiveState() {
    VirtualInput::SetAxisPositive(Name);
    setLean(true, false, false);
}

void CheckInput::SetAxisNeutralState() {
    VirtualInput::SetAxisZero(Name);
    setLean(false, false, true);
}

void CheckInput::SetAxisNegativeState() {
    VirtualInput::SetAxisNegative(Name);
    setLean(false, true, false);
}

}  // namespace flume
