#pragma once
// A way in for testers that players do not stumble on: five taps on the same control within two
// seconds show a panel (the main menu's title opens the one with the playground and the ad test).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace flume {

class TesterGate : public Behaviour {
public:
    Ref<GameObject> panel;
    int taps = 5;
    float within = 2;  // real seconds from the first tap of a run

    void Tap();
    void Close();

private:
    int count_ = 0;
    double firstAt_ = 0;
};

}  // namespace flume
