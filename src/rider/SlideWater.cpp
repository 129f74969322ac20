#include "rider/SlideWater.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "rider/PlayerControl.h"

namespace flume {

namespace {

// The water runs at 4.5 m/s where the slide is flat and at 2 m/s where it falls a quarter of a
// metre a metre or more: on a steep stretch gravity carries the tube, on a flat one the water.
constexpr float kFlowFlat = 4.5f, kFlowSteep = 2.0f, kSteepSlope = 0.25f;
// A tube slower than the water down the channel gains this share of the difference each second.
constexpr float kCarryPerSecond = 1.2f;
// The keel grips only at speed: slower than the first figure it keeps a sliver of its grip across
// the heading, from the second on all of it. A slow tube goes where the water and the slope take
// it, whichever way it points, and a tube that points across the channel drifts down it sideways.
constexpr float kKeelSlow = 3.5f, kKeelFull = 7.0f, kKeelSliver = 0.02f;
// How far above the floor at the centre line the tube is still in the channel's water.
constexpr float kAboveLip = 1.0f;
constexpr std::size_t kSearch = 40;
constexpr float kJump = 4.0f;  // metres in one step that only a tube put elsewhere covers

}  // namespace

float SlideWater::flowSpeed(float slope) {
    return Mathf::Lerp(kFlowFlat, kFlowSteep, Mathf::Clamp01(slope / kSteepSlope));
}

float SlideWater::keelShare(float speed) {
    return Mathf::Lerp(kKeelSliver, 1.0f, Mathf::SmoothStep01((speed - kKeelSlow) / (kKeelFull - kKeelSlow)));
}

const SlideWater::Point& SlideWater::nearest(Vector3 p) {
    auto search = [&](std::size_t lo, std::size_t hi) {
        float best = 1e30f;
        for (std::size_t i = lo; i < hi; ++i) {
            const float d = (line[i].centre - p).sqrMagnitude();
            if (d < best) {
                best = d;
                last_ = i;
            }
        }
        return best;
    };
    // A physics step moves the tube well under a metre; further than kJump is a tube put somewhere
    // else, for which the point near the last one means nothing: then the whole line. Otherwise the
    // window follows the tube wherever it goes, on the slide or off it.
    const bool jumped = !searched_ || (p - lastAt_).sqrMagnitude() > kJump * kJump;
    lastAt_ = p;
    searched_ = true;
    if (jumped) {
        search(0, line.size());
    } else {
        const std::size_t lo = last_ > kSearch ? last_ - kSearch : 0;
        const std::size_t hi = std::min(line.size(), last_ + kSearch);
        search(lo, hi);
    }
    return line[last_];
}

void SlideWater::setKeel(float share) {
    if (!keel_) return;
    keel_->anisotropicFriction.x = keelAcross_ * share;
    if (share >= 1) keel_.reset();
}

void SlideWater::fixedUpdate() {
    PlayerControl* rider = PlayerControl::instance.get();
    Rigidbody* body = rider ? body_.of(*rider->gameObject()) : nullptr;
    if (line.empty() || !body || body->isKinematic()) return setKeel(1);
    const Vector3 p = body->position();
    const Point& at = nearest(p);
    const Vector3 off = p - at.centre;
    const bool inWater = std::fabs(Vector3::dot(off, at.right)) <= at.halfWidth &&
                         Vector3::dot(off, at.up) <= at.depth + kAboveLip && off.sqrMagnitude() < 8 * 8;
    if (!inWater) return setKeel(1);

    const Vector3 v = body->velocity();
    const float flow = flowSpeed(at.slope);
    const float behind = flow - Vector3::dot(v, at.forward);
    if (behind > 0) body->addForce(at.forward * (kCarryPerSecond * behind), ForceMode::Acceleration);

    if (!keel_) {
        auto* hull = rider->getComponent<MeshCollider>();
        if (!hull || !hull->material) return;
        keel_ = hull->material;
        keelAcross_ = keel_->anisotropicFriction.x;
    }
    setKeel(keelShare(v.magnitude()));
}

void SlideWater::onDisable() { setKeel(1); }

}  // namespace flume
