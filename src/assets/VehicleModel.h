#pragma once
// The look of each vehicle: a tube or float of its own shape ("model" in the vehicles' content) in
// its colour. Every one is built round the same ring, so that all ride alike and carry the rider
// the same way, and every one has the four grips the rider's hands and feet are held to.
#include "content/Content.h"

namespace flume {

class GameObject;
class Transform;

class VehicleModel {
public:
    // The ring every vehicle is built round: its centre radius and its tube's radius (about 1.5 m
    // across and 0.44 m thick), lying flat round the origin.
    static constexpr float kRingRadius = 0.53f;
    static constexpr float kRingTube = 0.22f;

    // The model of `vehicle` under `parent`, named "Tube", facing +z, at the parent's origin. Its
    // children "Handle.L", "Handle.R", "FootRest.L" and "FootRest.R" mark where the rider's hands
    // and feet hold on. An unknown model name builds the plain ring.
    static GameObject* build(const VehicleDef& vehicle, Transform* parent);
};

}  // namespace flume
