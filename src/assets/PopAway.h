#pragma once
// Makes its object pop: over `seconds` it springs up `rise` metres, spinning about its own up axis,
// swells a little and then shrinks to nothing, and hides itself at the end. The pop of a coin taken.
#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace flume {

class PopAway : public Behaviour {
public:
    float seconds = 0.45f;
    float rise = 1.2f;
    float spin = 900;    // degrees per second
    float swell = 1.5f;  // largest scale, a quarter of the way through

protected:
    void start() override;
    void update() override;

private:
    float age_ = 0;
    Vector3 from_;
};

}  // namespace flume
