#pragma once
// The chase camera: put on the camera's object, it keeps the camera `distance` behind the target and
// `height` above it, looking at a point `lookHeight` above the target (led by the target's motion
// for `lookAhead` seconds). Position and view close on their goals exponentially at
// `positionDamping` and `lookDamping` per second, so the chase is the same at any frame rate; damping
// 0 or below snaps. It runs in late update, after the target has moved, on scaled time (it holds
// still while the game is paused). The first late update with a target snaps to the goal.
//
// Behind is along the target's heading, unless the scene gives a `guide`: a marker it keeps on the
// target's road some way ahead, its forward along the road where the target is. The camera then
// trails the target back along the road, whichever way the target points, and turns its view
// `guideShare` of the way towards the marker, so that the bend ahead is in view.
//
// It never goes into solid colliders of `obstacleLayers`: it keeps `clearance` from them, coming in
// along the line from the point it looks from (`lookHeight` above the target) when something stands
// between, and easing back out once it has passed. Triggers never block it.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Physics.h"

namespace flume {

class PhysicsWorld;

class VehicleCamera : public Behaviour {
public:
    Ref<Transform> target;
    float height = 2.5f;   // third-person height above the target
    float distance = 7;    // third-person distance behind the target
    float lookHeight = 1;  // look at this far above the target
    float lookAhead = 0;   // seconds of the target's velocity added to the look point
    float lookDrop = 0;    // the view aims this far below its look point: the target shows higher up
    float positionDamping = 4;
    float lookDamping = 6;
    Ref<Transform> guide;
    float guideShare = 0.35f;
    float clearance = 0.4f;
    int obstacleLayers = Physics::DefaultRaycastLayers;

    // The first chase camera on an active object of the loaded scenes (the active scene first), or null.
    static VehicleCamera* findInScene();

    // Places the camera at its goal at once (after a teleport of the target, a scene start).
    void snap();
    // Where the camera is heading and what it looks at this frame (the goal before any collider
    // brings it in).
    Vector3 goalPosition() const;
    Vector3 lookPoint() const;
    // The target's velocity as seen from frame to frame.
    Vector3 targetVelocity() const { return velocity_; }

protected:
    void lateUpdate() override;

private:
    Vector3 pivot() const;  // where the camera's line of sight starts: lookHeight above the target
    // How far along the line from the pivot to `wanted` the camera keeps clear of colliders (1: all
    // the way). Probed again only when an end of the line has moved since the last probe, or
    // anything in the physics world has (PhysicsWorld::changeCount).
    float clearShare(Vector3 wanted);
    float probe(PhysicsWorld& world, Vector3 from, Vector3 wanted) const;
    // Puts the camera on the line from the pivot to free_, as far out as it keeps clear, and turns
    // its view `turn` of the way to the look point.
    void place(float turn, float dt);

    bool placed_ = false;
    bool hasLast_ = false;
    Vector3 lastTargetPosition_;
    Vector3 velocity_;
    Vector3 free_;     // the position the chase eases along, before colliders bring it in
    float reach_ = 1;  // how far out along the line from the pivot to free_ the camera stands
    bool probed_ = false;
    Vector3 probedFrom_, probedTo_;  // the line last probed
    std::uint64_t probedWorld_ = 0;  // the physics world's change count then
    float probedShare_ = 1;
};

}  // namespace flume
