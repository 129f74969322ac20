#pragma once
// Frames of one fixed time, a given number of them or without end, the bot's hands on the controls
// before each when a bot is given: the headless runner's plain run, and the stepping of the tests
// and benchmarks that play the game in their own process.
#include "app/host/FrameSource.h"

namespace flume {

class AutoplayBot;

class FixedFrames : public FrameSource {
public:
    // `count` < 0: without end.
    explicit FixedFrames(float dt, long long count = -1, AutoplayBot* bot = nullptr) : dt_(dt), count_(count), bot_(bot) {}

    std::optional<float> beginFrame() override;
    bool finished() const override { return count_ >= 0 && given_ >= count_; }

private:
    float dt_;
    long long count_, given_ = 0;
    AutoplayBot* bot_;
};

}  // namespace flume
