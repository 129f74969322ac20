#pragma once
// The engine's animation service: keeps the enabled animators and, in the animate phase of each
// frame, steps all their state machines, then runs their IK passes and evaluates their poses.
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"

namespace flume {

class Animator;

class AnimationSystem : public EngineService {
public:
    static AnimationSystem& get();
    void animate() override;

    void add(Animator* animator);
    void remove(Animator* animator);
    std::size_t animatorCount() const;
    // The animators in the order they were enabled (entries of destroyed ones read null).
    const std::vector<Ref<Animator>>& animators() const { return animators_; }

private:
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animator>> snapshot_;  // animate()'s working copy of animators_
    bool animating_ = false;
};

}  // namespace flume
