#pragma once
// The animation of a level button's selection highlight: one looping state, "Chosen", whose state
// hook sweeps the fill of the image on the animator's object from the idle strip up to full and
// back, eased at both ends. An enabled animator plays it; disabling the animator leaves the fill
// where the sweep had got to, for the level list to set.
#include "platform/anim/AnimatorController.h"

namespace flume {

struct LevelHighlight {
    static constexpr float kIdleFill = 0.15f;  // the strip a highlight shows while its level is not chosen
    static constexpr float kSweepSeconds = 1.2f;  // up and down again

    // One controller for every highlight of the run: the hook keeps no state of its own.
    static const AnimatorControllerPtr& animation();
    // The fill the sweep shows at `seconds` into the state.
    static float fillAt(float seconds);
};

}  // namespace flume
