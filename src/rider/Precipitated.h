#pragma once
// The rider's fall sensor: placed on a trigger volume, it reports the fall as soon as the volume
// meets the track.
#include "platform/core/Behaviour.h"

namespace flume {

class Precipitated : public Behaviour {
protected:
    void onTriggerEnter(Collider& other) override;
};

}  // namespace flume
