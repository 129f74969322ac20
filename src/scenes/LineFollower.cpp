#include "scenes/LineFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"

namespace flume {

namespace {

// Look ahead this far along the centre line: more at speed, where the heading takes longer to
// carry the tube over.
constexpr float kLookMin = 6, kLookMax = 16, kLookPerSpeed = 0.55f;
// The heading is led past the aim by this share of the angle the velocity still lags behind it, so
// the keel has something to pull the velocity round with.
constexpr float kLead = 0.6f, kLeadMax = 25;
// Deadband: within this many degrees the controls are let go (wider once let go, so it does not
// flutter between holding and not).
constexpr float kHoldAbove = 1.5f, kReleaseBelow = 0.6f;
// Obstacles closer than this to the aim (centre to centre, across) are passed on the other side.
constexpr float kPassClearance = 2.1f;
constexpr float kObstacleLookAhead = 28;

float headingOf(Vector3 v) { return std::atan2(v.x, v.z) * Mathf::Rad2Deg; }

// Across the channel from its centre line, positive to the right.
float lateralOf(const TrackSample& s, Vector3 p) { return Vector3::dot(p - s.centre, s.right); }

}  // namespace

LineFollower::LineFollower(const TrackGeometry& track) : track_(&track) {}

float LineFollower::aimOffset(float from, float to) const {
    const float limit = std::max(0.0f, track_->at(from).width / 2 - 1.3f);
    float aim = 0;
    float nearest = 1e9f;
    for (const TrackGeometry::Obstacle& o : track_->obstacles) {
        float d = track_->project(o.position, from + 10);
        if (d < from - 2 || d > to) continue;
        if (d - from >= nearest) continue;
        float side = lateralOf(track_->at(d), o.position);
        if (std::fabs(side) >= kPassClearance) continue;
        nearest = d - from;
        aim = side > 0 ? side - kPassClearance : side + kPassClearance;
    }
    return Mathf::Clamp(aim, -limit, limit);
}

int LineFollower::steer(Vector3 position, float headingDeg, Vector3 velocity) {
    const TrackGeometry& t = *track_;
    if (t.samples.empty()) return 0;
    along_ = t.project(position, along_ > 0 ? along_ : -1);

    Vector3 flat{velocity.x, 0, velocity.z};
    const float speed = flat.magnitude();
    const float look = Mathf::Clamp(kLookMin + kLookPerSpeed * speed, kLookMin, kLookMax);
    const float ahead = std::min(along_ + look, t.length);
    Vector3 target = t.pointAt(ahead, aimOffset(along_, along_ + kObstacleLookAhead), 0);
    Vector3 toTarget = target - position;
    const float bearing = headingOf(toTarget);

    float desired = bearing;
    if (speed > 1) desired += Mathf::Clamp(kLead * Mathf::DeltaAngle(headingOf(flat), bearing), -kLeadMax, kLeadMax);

    const float error = Mathf::DeltaAngle(headingDeg, desired);
    const float band = last_ != 0 ? kReleaseBelow : kHoldAbove;
    last_ = error > band ? 1 : (error < -band ? -1 : 0);
    return last_;
}

float LineFollower::edgeDistance(const TrackGeometry& track, Vector3 position, float hint) {
    if (track.samples.empty()) return 0;
    const TrackSample& s = track.at(track.project(position, hint));
    return s.width / 2 - std::fabs(lateralOf(s, position));
}

}  // namespace flume
