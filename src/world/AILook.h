#pragma once
// Turns its object smoothly towards the nearest active object carrying a tag of `TargetTag`,
// choosing afresh once more than 3 scaled seconds have passed since the choice (or at once when
// the target is gone). Each tag's search starts afresh, so the choice is the nearest object of the
// last tag in the list that has any. Searching and turning never happen in the same frame.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace flume {

class AILook : public Behaviour {
public:
    std::vector<std::string> TargetTag{"Enemy"};

private:
    int indexWeapon = 0;  // not used
    Ref<GameObject> target;
    float timeAIattack = 0;  // scaled time at which `target` was chosen

protected:
    void update() override;

    friend struct AILookProbe;
};

}  // namespace flume
