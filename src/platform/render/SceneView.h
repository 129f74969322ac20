#pragma once
// What one frame of the scene is seen and lit with: the camera, the sun, the sky's colours and the fog.
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/Mat4.h"

namespace flume {

struct SceneView {
    Mat4 view, projection, viewProjection;
    Vector3 cameraPosition, cameraRight, cameraUp, cameraForward;
    float tanHalfFov = 1, aspect = 1;  // the vertical field of view's half-angle tangent; width / height
    Vector3 sunDirection{0.3f, -0.8f, 0.5f};  // the way the light travels (unit)
    Color sunColor{1, 1, 1, 1};
    Color skyAmbient, groundAmbient, horizon, zenith;
    float fogDensity = 0;
    float time = 0;  // scaled seconds, wrapped to keep shader precision
};

}  // namespace flume
