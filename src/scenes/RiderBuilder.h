#pragma once
// One rider model: the tube with its rider, as the level controller picks it by vehicle index.
//
//   root      Rigidbody (held kinematic until the level releases it; continuous collision; no
//             rotation of its own: only PlayerControl turns it), a convex tube collider with a
//             keel-like material (it glides along its heading and grips across it), PlayerControl
//   child 0   "EffectPoint", where pick-up and hit effects appear
//   child 1   "Tube", the vehicle's model with the grips the rider holds (VehicleModel)
//   child 2   "Figure", the Animator (lean and idle states, the idle-variant hook), the IKControl
//             that holds the hands and feet to the tube's grips, and the rider's pieces
//             (RiderFigure); its "Head" carries the Precipitated fall sensor, its "WornItem" the
//             item store's models, the equipped one shown (WornItem)
//
// The vehicles differ in their model and colours and a little in how the tube rides (glide, grip,
// drag), all within what every level allows; they all ride on the same hull.
#include <vector>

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

// Rider model `vehicleIndex` under `parent`, inactive unless `active`, able to wear `items`.
GameObject* buildRider(const VehicleDef& vehicle, int vehicleIndex, Transform* parent, bool active = false,
                       const std::vector<ItemDef>& items = {});

// The ragdoll spawned when the rider falls: the figure's parts as bodies held together at the rig's
// joints, in its colours, wearing the item equipped when it is spawned.
Prefab riderRagdoll(const VehicleDef& vehicle, const std::vector<ItemDef>& items = {});

}  // namespace flume
