#pragma once
// A view of the scene. The main camera is the most recently enabled live camera tagged "MainCamera",
// or, when no live camera carries that tag, the most recently enabled live camera; so activating a
// camera's object (as camera switching does) makes it the one that is drawn.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

namespace flume {

class Camera : public Behaviour {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float depth = 0;

    // Where a world point appears on a screen of `width` × `height` pixels, as this camera draws it:
    // x and y in pixels from the lower-left corner, z the distance in front of the camera (a point
    // behind it has z <= 0, and its x and y mean nothing).
    Vector3 worldToScreenPoint(Vector3 world, float width, float height) const;

    // Null when no camera is live.
    static Camera* main();
    // Live (enabled, active) cameras, oldest enable first.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace flume
