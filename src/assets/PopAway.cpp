/*
 * Poses its object afresh each frame from its total age and its starting position, so uneven frame
 * times do not build up error.
 */
#include "assets/PopAway.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace flume {

void PopAway::start() { from_ = transform()->localPosition(); }

void PopAway::update() {
    age_ += Time::deltaTime();
    // Zero or negative `seconds` skips the division and hides the object on the first update.
    const float t = seconds > 0 ? Mathf::Clamp01(age_ / seconds) : 1;
    if (t >= 1) {
        gameObject()->setActive(false);
        return;
    }
    // Up fast and slowing; big at a quarter, then gone.
    const float up = 1 - (1 - t) * (1 - t);
    // With swell 1.5, t = 0.125 gives 1.25 and t = 0.625 gives 0.75.
    const float size =
        t < 0.25f ? Mathf::Lerp(1, swell, t / 0.25f) : Mathf::Lerp(swell, 0, (t - 0.25f) / 0.75f);
    Transform* self = transform();
    self->setLocalPosition(from_ + Vector3::up() * (rise * up));
    self->setLocalScale(Vector3::one() * size);
    self->setLocalRotation(Quaternion::euler(90, age_ * spin, 0));
}

}  // namespace flume
