#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace flume {

AnimationSystem& AnimationSystem::get() { return Engine::current().service<AnimationSystem>(); }

void AnimationSystem::add(Animator* animator) {
    for (auto& a : animators_)
        if (a.get() == animator) return;
    animators_.emplace_back(animator);
}

void AnimationSystem::remove(Animator* animator) {
    // Entries whose animator is gone are swept out in the same pass.
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                    [animator](const Ref<Animator>& a) { return !a || a.get() == animator; }),
                     animators_.end());
}

// Dead entries can stay listed until the next remove(), so only live ones are counted.
std::size_t AnimationSystem::animatorCount() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](auto& a) { return a.alive(); }));
}

void AnimationSystem::animate() {
    // Hooks and IK callbacks are game code: they may disable or destroy animators, so work on a
    // snapshot and re-check each one before every step.
    // The snapshot's buffer is kept between frames (a pass within a pass starts a list of its own).
    std::vector<Ref<Animator>> local;
    std::vector<Ref<Animator>>& snapshot = animating_ ? local : snapshot_;
    const bool outer = !animating_;
    animating_ = true;
    snapshot.assign(animators_.begin(), animators_.end());
    auto live = [](const Ref<Animator>& r) {
        Animator* a = r.get();
        return a && !a->isPendingDestroy() && a->isActiveAndEnabled() ? a : nullptr;
    };
    float dt = Time::deltaTime();
    for (auto& r : snapshot)
        if (Animator* a = live(r)) a->stepStateMachines(dt);
    for (auto& r : snapshot) {
        if (Animator* a = live(r)) a->runIKPass();
        if (Animator* a = live(r)) a->evaluatePose();
    }
    if (outer) animating_ = false;
}

}  // namespace flume
