#pragma once
// How newcomers fare on the levels: each of levels [from, to] ridden `seeds` times by the bot as a
// newcomer (NoviceHands, seeds 1 to `seeds`), each ride on a fresh "GamePlay" through the objective
// and the countdown, as a frame source at the fixed frame time. A ride ends with the completion
// panel, the fail panel, or still on the slide after a time-out (counted as stuck). One line a
// level, such as "level 3: 17/20 novices finished (85 %), 3 thrown off, 0 stuck", then the
// largest step from a level to the next.
#include <iosfwd>
#include <vector>

#include "app/host/FrameSource.h"
#include "platform/core/Ref.h"

namespace flume {

class AutoplayBot;
class GameSession;
class gameManager;

class NoviceTable : public FrameSource {
public:
    NoviceTable(GameSession& session, AutoplayBot& bot, int from, int to, int seeds, std::ostream& out);

    std::optional<float> beginFrame() override;
    void endFrame() override;
    bool finished() const override { return done_; }
    int exitCode() const override { return stuck_ == 0 ? 0 : 1; }

    // Finishes out of `seeds` per level played, in order.
    const std::vector<int>& finishes() const { return finishes_; }

private:
    void startRide();
    void endRide(int outcome);  // 0 finished, 1 thrown off, 2 stuck
    void report();

    GameSession& session_;
    AutoplayBot& bot_;
    std::ostream& out_;
    float dt_;
    int level_ = 0, last_ = 0, seed_ = 1, seeds_ = 0;
    int counts_[3] = {0, 0, 0};
    int stuck_ = 0;
    bool done_ = false;
    double rideStart_ = 0;  // game time of the ride's scene load
    Ref<gameManager> playing_;
    std::vector<int> finishes_;
};

}  // namespace flume
