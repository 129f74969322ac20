#pragma once
// Shows a volume slider's value as the player reads it: whole decibels ("-12 dB"), and "OFF" at
// the slider's left end, where the mixer is silent. It follows the slider every frame, whoever
// moved it (a finger, the restored settings, a script).
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace flume {

class SliderReadout : public Behaviour {
public:
    Ref<Slider> slider;
    Ref<Text> label;

    static std::string textFor(float value, float minValue);

protected:
    void start() override { show(); }
    void update() override { show(); }

private:
    void show();
};

}  // namespace flume
