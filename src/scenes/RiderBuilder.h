#pragma once
// One rider model: the tube with its rider, as the level controller picks it by vehicle index.
//
//   root      Rigidbody (held kinematic until the level releases it; continuous collision; no
//             rotation of its own: only PlayerControl turns it), a convex tube collider with a
//             keel-like material (it glides along its heading and grips across it), PlayerControl
//   child 0   "EffectPoint", where pick-up and hit effects appear
//   child 1   "Tube", the tube's look in the vehicle's colour
//   child 2   "Figure", the Animator (lean and idle states, the idle-variant hook) and the rider's
//             look; its "Head" carries the Precipitated fall sensor
//
// The vehicles differ in colour and a little in how the tube rides (glide, grip, drag), all within
// what every level allows.
#include "platform/core/Prefab.h"
#include "content/Content.h"

namespace flume {

class GameObject;
class Transform;

// How a vehicle's tube rides; derived from its characteristics.
struct RiderPhysics {
    float mass = 70;       // kg, tube and rider
    float drag = 0.02f;    // linear damping of the body (air and water): it caps the speed
    float grip = 8;        // friction of the tube across its heading, times the slide's own
    float glide = 0.005f;  // share of the grip left along the heading
};

RiderPhysics riderPhysics(const VehicleDef& vehicle);

// Rider model `vehicleIndex` under `parent`, inactive unless `active`.
GameObject* buildRider(const VehicleDef& vehicle, int vehicleIndex, Transform* parent, bool active = false);

// The ragdoll spawned when the rider falls: the figure's pieces as separate bodies, in its colours.
Prefab riderRagdoll(const VehicleDef& vehicle);

}  // namespace flume
