#include "app/bot/NoviceHands.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"

namespace flume {

namespace {

// What the eyes take in is this old (seconds), drawn afresh at every look.
constexpr double kReactionMin = 0.25, kReactionMax = 0.45;
// The track's direction read this far ahead, in seconds of travel: less than a good player reads.
constexpr float kPreviewSeconds = 0.25f;
// Errors of the heading smaller than this go unanswered.
constexpr float kLetBe = 3;
// A press lasts at least a tap; between two looks at the ride pass from the first to the second
// figure; a hold is let go once the turn looks done, give or take the last figure in degrees.
constexpr double kTap = 0.12;
constexpr double kLookMin = 0.08, kLookMax = 0.15;
constexpr double kReleaseSpread = 3;

}  // namespace

// A newcomer does not fight the channel's pull to the middle beside an obstacle.
NoviceHands::NoviceHands(const TrackGeometry& track, unsigned seed) : follower_(track, kPreviewSeconds, 1), rng_(seed) {}

double NoviceHands::between(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

int NoviceHands::steer(double time, Vector3 position, float headingDeg, Vector3 velocity) {
    seen_.push_back({time, position, headingDeg, velocity});
    while (seen_.size() > 2 && seen_[1].time <= time - kReactionMax) seen_.pop_front();
    if (nextLook_ < 0) nextLook_ = time + between(kReactionMin, kReactionMax);  // the first look
    if (time < nextLook_) return holding_;

    // The ride as the eyes took it in a moment ago; the turn made since then the hands know.
    const double delay = between(kReactionMin, kReactionMax);
    const Seen* then = &seen_.front();
    for (const Seen& s : seen_) {
        if (s.time > time - delay) break;
        then = &s;
    }
    const float error = follower_.headingError(then->position, then->heading, then->velocity) -
                        Mathf::DeltaAngle(then->heading, headingDeg);
    if (holding_ != 0) {
        if (error * static_cast<float>(holding_) < between(-kReleaseSpread, kReleaseSpread)) holding_ = 0;
        nextLook_ = time + between(kLookMin, kLookMax);
    } else if (std::fabs(error) > kLetBe) {
        holding_ = error > 0 ? 1 : -1;
        nextLook_ = time + kTap + between(0, kLookMin);
    } else {
        nextLook_ = time + between(kLookMin, kLookMax);
    }
    return holding_;
}

}  // namespace flume
