#pragma once
// The back key (Escape, a phone's back button) in a level: it presses the first of its buttons
// that a finger could press now, so during a ride it pauses, and on the pause panel it resumes.
// While none of them is up (the objective, the countdown, an outcome panel) it does nothing.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace flume {

class BackKey : public Behaviour {
public:
    std::vector<Ref<Button>> buttons;  // in order of preference

protected:
    void update() override;
};

}  // namespace flume
