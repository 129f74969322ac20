/*
 * Splits each frame's time into parts and averages them. The marker services report the physics
 * steps, and the caller reports the tick, drawing and swap in start and end pairs. tickStarted
 * clears the parts and tickEnded adds them to the sums, so the other pairs must fall between the
 * two.
 */
#include "app/player/FrameProfiler.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"

namespace flume {

namespace {

// The physics world steps at order 100; these run just before and after it in every fixed step.
class PhysicsStartMarker : public EngineService {
public:
    FrameProfiler* profiler = nullptr;
    int order() const override { return 99; }
    void fixedStep(float) override {
        if (profiler) profiler->physicsStarted();
    }
};

class PhysicsEndMarker : public EngineService {
public:
    FrameProfiler* profiler = nullptr;
    int order() const override { return 101; }
    void fixedStep(float) override {
        if (profiler) profiler->physicsEnded();
    }
};

}  // namespace

FrameProfiler::FrameProfiler(Engine& engine) {
    engine.service<PhysicsStartMarker>().profiler = this;
    engine.service<PhysicsEndMarker>().profiler = this;
}

void FrameProfiler::tickStarted() {
    Clock::time_point now = Clock::now();
    // Measured from start to start, so a frame's length is known one tick later and the first tick
    // adds none.
    if (started_) sum_.frame += ms(now - tickStart_);
    started_ = true;
    tickStart_ = now;
    physics_ = render_ = swap_ = 0;
}

void FrameProfiler::tickEnded() {
    double tick = ms(Clock::now() - tickStart_);
    // Update is whatever the timed parts leave over.
    sum_.update += std::max(0.0, tick - physics_ - render_ - swap_);
    sum_.physics += physics_;
    sum_.render += render_;
    sum_.swap += swap_;
    ++frames_;
    // The first average comes as soon as a frame length is known, without waiting for 500 ms.
    if (sum_.frame >= 500 || (average_.frame == 0 && sum_.frame > 0)) {
        average_ = {sum_.frame / frames_, sum_.update / frames_, sum_.physics / frames_, sum_.render / frames_,
                    sum_.swap / frames_};
        sum_ = {};
        frames_ = 0;
    }
}

void FrameProfiler::physicsStarted() { physicsStart_ = Clock::now(); }
// Added up, since one tick may run several fixed steps.
void FrameProfiler::physicsEnded() { physics_ += ms(Clock::now() - physicsStart_); }
void FrameProfiler::renderStarted() { renderStart_ = Clock::now(); }
void FrameProfiler::renderEnded() { render_ += ms(Clock::now() - renderStart_); }
void FrameProfiler::swapStarted() { swapStart_ = Clock::now(); }
void FrameProfiler::swapEnded() { swap_ += ms(Clock::now() - swapStart_); }

}  // namespace flume
