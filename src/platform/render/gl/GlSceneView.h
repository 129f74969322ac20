#pragma once
// What one frame of the scene is seen and lit with, shared by the passes of the scene renderer.
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/gl/GlMath.h"

namespace flume::gl {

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

}  // namespace flume::gl
