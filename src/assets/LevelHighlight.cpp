/*
 * Drives the highlight's fill from the animator's clock. The controller's single looping state
 * carries a hook that, on entry and on each update, turns the state's progress into seconds and
 * writes fillAt() of them to the image beside the animator; without an image it does nothing.
 */
#include "assets/LevelHighlight.h"

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/ui/Image.h"

namespace flume {

namespace {

class HighlightSweep : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int) override { apply(animator, info); }
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info, int) override { apply(animator, info); }

private:
    static void apply(Animator& animator, const AnimatorStateInfo& info) {
        if (auto* fill = animator.gameObject()->getComponent<Image>())
            fill->setFillAmount(LevelHighlight::fillAt(info.normalizedTime * info.length));
    }
};

}  // namespace

float LevelHighlight::fillAt(float seconds) {
    // At 0.3 s, rise is 0.5 and the fill 0.15 + 0.85 * 0.5 = 0.575; at 0.6 s it is full. The
    // period equals the state's length, so the loop has no jump.
    const float half = kSweepSeconds / 2;
    const float rise = Mathf::PingPong(seconds, half) / half;  // 0 → 1 → 0 over one sweep
    return kIdleFill + (1 - kIdleFill) * Mathf::SmoothStep01(rise);
}

const AnimatorControllerPtr& LevelHighlight::animation() {
    static const AnimatorControllerPtr controller = [] {
        auto c = AnimatorController::create("LevelHighlight");
        AnimatorStateMachine& m = c->baseMachine();
        int chosen = m.addState("Chosen", {}, kSweepSeconds, true);
        m.states[static_cast<std::size_t>(chosen)].behaviours.push_back(std::make_shared<HighlightSweep>());
        c->layers.front().iKPass = false;
        return c;
    }();
    return controller;
}

}  // namespace flume
