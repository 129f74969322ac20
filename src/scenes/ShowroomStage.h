#pragma once
// The main menu's 3D showroom: every vehicle standing at its place on the water, the sun, and the
// camera that frames them. The store glides the camera to the vehicle on show; an orbit camera on
// the same camera turns it round that vehicle, by a finger's (or the mouse's) drag, or slowly by
// itself when left alone. Behind the main menu and the level list it keeps turning.
#include <vector>

#include "content/Content.h"

namespace flume {

class Camera;
class GameObject;
class JetSelection;
class StoreManager;

struct ShowroomStage {
    static constexpr float kOrbitPitch = 8;  // degrees above the vehicle the orbit starts at

    // The floor, the vehicles (their objects into `vehicles`, in content order) and the sun;
    // returns the camera, framing vehicle 0.
    static Camera* build(const Content& content, std::vector<GameObject*>& vehicles);
    // Puts the orbit camera on `camera`, turning round the vehicle on show in either store tab; the
    // others stay out of sight.
    static void orbit(Camera* camera, StoreManager* coins, JetSelection* jets, const std::vector<GameObject*>& vehicles);
};

}  // namespace flume
