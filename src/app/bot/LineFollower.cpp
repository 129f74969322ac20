#include "app/bot/LineFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"

namespace flume {

namespace {

// The track's direction is read at least this many metres ahead (and the follower's preview seconds
// of travel), so the heading starts into a curve just before the curve starts.
constexpr float kPreviewMin = 3;
// An offset from the aim is closed over this many metres (at least; more at speed).
constexpr float kCloseOver = 5, kCloseOverPerSpeed = 0.5f;
// The heading is led past the wanted direction of travel by the angle the velocity still lags
// behind it, so the keel pulls the velocity round; capped, since a large slip only brakes.
constexpr float kLead = 1.0f, kLeadMax = 12;
// A control is taken once the heading is this many degrees off, and held until it is within the
// second figure, so that the choice does not flutter from frame to frame.
constexpr float kHoldAbove = 1.0f, kReleaseBelow = 0.4f;
// Obstacles closer than this to the aim (centre to centre, across) are passed on the other side,
// this far from them; but the aim keeps the tube (radius 0.75 m) at least this far from the rim.
constexpr float kPassClearance = 2.1f;
constexpr float kAimFromRim = 1.3f;
constexpr float kObstacleLookAhead = 28;
// Farther than this from the centre line found near the last place, the rider is looked for afresh.
constexpr float kLostSquared = 8 * 8;

float headingOf(Vector3 v) { return std::atan2(v.x, v.z) * Mathf::Rad2Deg; }

// Across the channel from its centre line, positive to the right.
float lateralOf(const TrackSample& s, Vector3 p) { return Vector3::dot(p - s.centre, s.right); }

}  // namespace

LineFollower::LineFollower(const TrackGeometry& track, float previewSeconds, float asideCloseOver)
    : track_(&track), previewSeconds_(previewSeconds), asideCloseOver_(asideCloseOver) {
    // Searched along the whole track: a track that winds back under itself must not lend an
    // obstacle of a later stretch to an earlier one.
    for (const TrackGeometry::Obstacle& o : track.obstacles) {
        float d = track.project(o.position);
        obstacles_.push_back({d, lateralOf(track.at(d), o.position)});
    }
}

float LineFollower::aimOffset(float from, float to) const {
    const float limit = std::max(0.0f, track_->at(from).width / 2 - kAimFromRim);
    float aim = 0;
    float nearest = 1e9f;
    for (const Mark& o : obstacles_) {
        if (o.along < from - 2 || o.along > to || o.along - from >= nearest) continue;
        if (std::fabs(o.side) >= kPassClearance) continue;
        nearest = o.along - from;
        aim = o.side > 0 ? o.side - kPassClearance : o.side + kPassClearance;
    }
    return Mathf::Clamp(aim, -limit, limit);
}

int LineFollower::steer(Vector3 position, float headingDeg, Vector3 velocity) {
    if (track_->samples.empty()) return 0;
    const float error = headingError(position, headingDeg, velocity);
    const float band = last_ != 0 ? kReleaseBelow : kHoldAbove;
    last_ = error > band ? 1 : (error < -band ? -1 : 0);
    return last_;
}

float LineFollower::headingError(Vector3 position, float headingDeg, Vector3 velocity) {
    const TrackGeometry& t = *track_;
    if (t.samples.empty()) return 0;
    // Near the last place seen, unless the rider is nowhere near it (placed at the start after the
    // follower was made, or put back for a retry): then along the whole track.
    along_ = t.project(position, along_);
    if ((t.at(along_).centre - position).sqrMagnitude() > kLostSquared) along_ = t.project(position);

    Vector3 flat{velocity.x, 0, velocity.z};
    const float speed = flat.magnitude();
    const float preview = std::min(along_ + std::max(kPreviewMin, previewSeconds_ * speed), t.length);
    const TrackSample& here = t.at(along_);
    const float aim = aimOffset(along_, along_ + kObstacleLookAhead);
    const float offset = lateralOf(here, position) - aim;
    const float closeOver = std::max(kCloseOver, kCloseOverPerSpeed * speed) * (aim != 0 ? asideCloseOver_ : 1);
    const float travel = headingOf(t.at(preview).forward) - std::atan2(offset, closeOver) * Mathf::Rad2Deg;

    float desired = travel;
    if (speed > 1) desired += Mathf::Clamp(kLead * Mathf::DeltaAngle(headingOf(flat), travel), -kLeadMax, kLeadMax);

    return Mathf::DeltaAngle(headingDeg, desired);
}

float LineFollower::edgeDistance(const TrackGeometry& track, Vector3 position, float hint) {
    if (track.samples.empty()) return 0;
    const TrackSample& s = track.at(track.project(position, hint));
    return s.width / 2 - std::fabs(lateralOf(s, position));
}

}  // namespace flume
