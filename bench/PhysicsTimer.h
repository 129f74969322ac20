#pragma once
// Times the physics world's steps inside engine frames: two services ordered just before and just
// after PhysicsWorld (order 100) mark the start and end of each fixed step's physics.
#include <chrono>

#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"

namespace flume::bench {

class PhysicsTimer {
public:
    explicit PhysicsTimer(Engine& engine) {
        engine.service<Start>().timer = this;
        engine.service<End>().timer = this;
    }
    // Seconds of physics stepping since the last reset.
    double seconds() const { return seconds_; }
    void reset() { seconds_ = 0; }

private:
    using Clock = std::chrono::steady_clock;
    struct Start : EngineService {
        PhysicsTimer* timer = nullptr;
        int order() const override { return 99; }
        void fixedStep(float) override {
            if (timer) timer->start_ = Clock::now();
        }
    };
    struct End : EngineService {
        PhysicsTimer* timer = nullptr;
        int order() const override { return 101; }
        void fixedStep(float) override {
            if (timer) timer->seconds_ += std::chrono::duration<double>(Clock::now() - timer->start_).count();
        }
    };
    Clock::time_point start_;
    double seconds_ = 0;
};

}  // namespace flume::bench
