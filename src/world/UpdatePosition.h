#pragma once
// Pins its object to `Anchor`: every frame it moves to the anchor's position and turns the anchor
// about the anchor's own axes by a few hundredths of a degree (the quaternion components taken as
// degrees, per frame, not scaled by the frame time). At start it lets the two objects' colliders
// pass through each other.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace flume {

class UpdatePosition : public Behaviour {
private:
    Ref<Transform> pos;  // not used

public:
    Ref<Transform> Anchor;

protected:
    // Without an anchor, or without a collider on either object, it logs one error line and
    // turns itself off.
    void start() override;
    void update() override;
};

}  // namespace flume
