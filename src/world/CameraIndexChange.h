#pragma once
// Keeps exactly one camera of its list live and steps to the next one (back to the first after
// the last) when the C key goes down or `changeCamera` is called from an on-screen button. A
// camera is made live or idle by activating or deactivating its object; every switch logs two lines.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace flume {

class CameraIndexChange : public Behaviour {
public:
    std::vector<Ref<Camera>> cameras;

    // With an empty list a switch does nothing.
    void changeCamera();

protected:
    void start() override;
    void update() override;

private:
    int currentCameraIndex = 0;

    // The live camera at a place of the list; null for an empty or dead entry, or past the end.
    Camera* cameraAt(int index) const;
    void setCameraActive(int index, bool on) const;
    void logEnabled(int index) const;
};

}  // namespace flume
