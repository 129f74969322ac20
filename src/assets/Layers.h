#pragma once
// The physics layers of the game's objects (GameObject::layer; 0 is everything else).
#include "platform/physics/Physics.h"

namespace flume::layers {

// The rider: its tube, its figure and the ragdoll of a fall. The chase camera looks past them.
inline constexpr int kRider = 8;
// Stand-ins for the park's solid scenery (pillars, palms, the poolside): no body touches them, so
// the ride is the same with or without them, but the chase camera keeps clear of them.
inline constexpr int kScenery = 9;

// What the chase camera keeps clear of, and what the rider's shadow falls on: everything solid but
// the rider.
inline constexpr int kCameraObstacles = Physics::DefaultRaycastLayers & ~(1 << kRider);
inline constexpr int kShadowGround = kCameraObstacles;

}  // namespace flume::layers
