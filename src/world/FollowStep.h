#pragma once
// The follow step both follow cameras share: keep `camera` `distance` behind `target`
// horizontally along a damped heading, at a damped height above it, looking at the target raised
// by `lookHeight`. Heading and height are read back from the camera every call, so the camera's
// own placement is the only state.
#include "platform/core/Transform.h"

namespace flume {

struct FollowSettings {
    float distance = 0;
    float height = 0;
    float rotationDamping = 0;  // per second, drives the heading
    float heightDamping = 0;    // per second, drives the height
    float lookHeight = 0;       // world units above the target the camera looks at
};

// Each damping is turned into a share of this frame, damping × frame time clamped to [0, 1];
// no other correction for frame rate is made.
void followStep(Transform& camera, const Transform& target, const FollowSettings& s);

}  // namespace flume
