#pragma once
// Makes its object pulse: every frame it moves the colour of the sprite renderer, the mesh renderer
// and the light on its own object, and the transparency of its canvas group, back and forth along a
// fixed range. The phase comes from the scaled game clock, so every flasher with the same speed
// pulses in step, and a time scale of 0 freezes it. Disabling it leaves the last colour in place.
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace flume {

class flasher : public Behaviour {
public:
    float speed = 0;  // phase per scaled second; one pulse there and back takes 2 / speed seconds
    Color col1;       // kept for the scene; the pulse uses its own fixed colours
    Color col2;

protected:
    void update() override;  // looks the four parts up afresh every frame; none of them is required
};

}  // namespace flume
