#pragma once
// The water running down a slide. It carries the tube in use (PlayerControl's) along the channel
// towards the finish whenever the tube is slower than the water, strongest where the slide is
// flattest, and it lifts a slow tube's keel: the keel grips across the tube's heading only once the
// tube has speed through the water. So a tube never comes to rest on a slide, whichever way it
// points: from a standstill the water and the slope take it on, sideways if need be, and the
// player's steering decides the rest. It acts only on a released (dynamic) tube within the channel.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/FirstComponent.h"
#include "platform/core/Vector3.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"

namespace flume {

class Rigidbody;

class SlideWater : public Behaviour {
public:
    // The channel's centre line, a point a metre: where the water runs and how fast.
    struct Point {
        Vector3 centre;  // on the floor
        Vector3 forward, right, up;  // down the channel, across it (right), off its floor
        float halfWidth;  // of the channel, lip included
        float depth;      // from the floor to the lip
        float slope;      // height lost per metre
    };
    std::vector<Point> line;

    // How fast the water runs where the slide loses `slope` metres a metre.
    static float flowSpeed(float slope);
    // The share of the keel's grip across the heading left at `speed` through the water.
    static float keelShare(float speed);

protected:
    void fixedUpdate() override;
    void onDisable() override;

private:
    // The line point nearest `p`, searched near the last one found; the whole line only when the
    // tube has jumped (put somewhere else), so a tube away from the channel costs no more on a long
    // slide than on a short one.
    const Point& nearest(Vector3 p);
    void setKeel(float share);

    std::size_t last_ = 0;
    Vector3 lastAt_{};       // where the tube was when last_ was found
    bool searched_ = false;  // whether last_ was found at all yet
    FirstComponent<Rigidbody> body_;  // the rider's
    PhysicMaterialPtr keel_;  // the tube's material while the water holds its keel
    float keelAcross_ = 1;    // the keel's own grip across, restored when the tube leaves
};

}  // namespace flume
