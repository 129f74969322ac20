#include "scenes/GamePlayCameras.h"

#include <string>

#include "assets/Effects.h"
#include "assets/Layers.h"
#include "scenes/ChaseGuide.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleCamera.h"
#include "scenes/glue/LooseObstacleFade.h"
#include "scenes/glue/RiderCameraLink.h"
#include "world/CameraFollowScript.h"
#include "world/CameraIndexChange.h"
#include "world/SmoothFollowCamera.h"

namespace flume {

namespace {

// A rig named "<name> Rig" whose child `name` carries the camera, and the camera's first child the
// confetti of the finish.
Camera* rigged(const std::string& name, GameObject*& rig) {
    rig = GameObject::create(name + " Rig");
    GameObject* go = GameObject::create(name, rig->transform());
    go->setTag("MainCamera");
    auto* cam = go->addComponent<Camera>();
    cam->backgroundColor = Color{0.5f, 0.8f, 1, 1};
    cam->farClipPlane = 600;
    GameObject* confetti = Effects::confetti().instantiate(go->transform());
    confetti->transform()->setLocalPosition({0, 0.5f, 5});
    confetti->setActive(false);
    return cam;
}

}  // namespace

CameraIndexChange* addGamePlayCameras(std::shared_ptr<const GameContent> content) {
    GameObject* rig = nullptr;
    Camera* chaseView = rigged("Main Camera", rig);
    auto* chase = rig->addComponent<VehicleCamera>();
    chase->height = 3.2f;  // high enough to see the next curve over the rider
    chase->distance = 8;
    chase->lookAhead = 0.25f;
    chase->obstacleLayers = layers::kCameraObstacles;
    auto* guide = rig->addComponent<ChaseGuide>();
    guide->content = std::move(content);
    guide->chase = chase;

    // High and wide: the slide's curves ahead and the park round them.
    Camera* followView = rigged("Follow Camera", rig);
    auto* follow = rig->addComponent<SmoothFollowCamera>();
    follow->distance = 12;
    follow->height = 7;

    // Low and close behind the tube, over the channel's walls, looking past the rider down the
    // slide; it swings with the tube's heading.
    Camera* tubeView = rigged("Tube Camera", rig);
    auto* tube = rig->addComponent<CameraFollowScript>();
    tube->distance = 5;
    tube->height = 2.5f;
    tube->rotationDamping = 4;
    tube->heightDamping = 4;
    tube->changeAngle = 1.5f;

    GameObject* cameras = GameObject::create("Cameras");
    auto* link = cameras->addComponent<RiderCameraLink>();
    link->chase = chase;
    link->smoothFollow = follow;
    link->followScript = tube;
    cameras->addComponent<LooseObstacleFade>();
    auto* switcher = cameras->addComponent<CameraIndexChange>();
    switcher->cameras = {chaseView, followView, tubeView};
    return switcher;
}

}  // namespace flume
