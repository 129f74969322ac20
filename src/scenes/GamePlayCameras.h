#pragma once
// The cameras of the gameplay scene and their switcher. Each camera sits on a rig of its own that
// follows the rider all the time, so a camera switched on is already where it belongs: the chase
// camera (the platform's), a follow camera high behind the rider and one low and close behind the
// tube. The switcher keeps one of them live, stepping on with the C key and the HUD's camera
// button (bound to CameraIndexChange.changeCamera).
//
// What the finish does to them: it sets the chase camera's height and distance (found on its rig,
// which is never switched off, so even an idle chase camera gets them), and it shows and plays the
// first child of the main camera. Every camera is tagged "MainCamera", so the live one is the
// main camera, and every one carries the finish's confetti as its first child.
#include <memory>

namespace flume {

class CameraIndexChange;
struct GameContent;

// The chase camera is guided along the level's road of `content` (ChaseGuide) and keeps clear of
// the slide, the ground and the scenery.
CameraIndexChange* addGamePlayCameras(std::shared_ptr<const GameContent> content);

}  // namespace flume
