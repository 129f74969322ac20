#pragma once
// A newcomer's hands on the turn controls: the line follower's judgement, seen late and carried
// out roughly. The novice sees the ride as it was a reaction time ago (a quarter to half a second,
// drawn afresh each time it looks), reads the track only a short way ahead, lets small errors be,
// and answers a larger one with a tap or a hold of the control the follower would want, held as
// long as it guesses the turn needs, give or take a good share; then it takes a reaction time
// before it looks again. Seeded, so a seed rides the same ride every time. One per ride.
#include <deque>
#include <random>

#include "app/bot/LineFollower.h"

namespace flume {

class NoviceHands {
public:
    // The track must outlive the hands.
    NoviceHands(const TrackGeometry& track, unsigned seed);

    // The control held for the frame at game time `time` (seconds): -1 left, 0 none, +1 right.
    int steer(double time, Vector3 position, float headingDeg, Vector3 velocity);

private:
    struct Seen {
        double time;
        Vector3 position;
        float heading;
        Vector3 velocity;
    };
    double between(double lo, double hi);  // uniformly drawn

    LineFollower follower_;
    std::mt19937 rng_;
    std::deque<Seen> seen_;
    int holding_ = 0;
    double nextLook_ = -1;
};

}  // namespace flume
