/*
 * Start switches off the later entries and then switches on the first; after that, a key press or
 * a direct call goes through changeCamera, which advances currentCameraIndex. Switching and
 * logging both look cameras up through cameraAt, so its range and null checks cover them.
 */
#include "world/CameraIndexChange.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace flume {

Camera* CameraIndexChange::cameraAt(int index) const {
    if (index < 0 || index >= static_cast<int>(cameras.size())) return nullptr;
    return cameras[static_cast<std::size_t>(index)].get();
}

// An entry the scene left empty, or whose camera is gone, is skipped: nothing to switch on or off.
void CameraIndexChange::setCameraActive(int index, bool on) const {
    if (Camera* c = cameraAt(index)) c->gameObject()->setActive(on);
}

void CameraIndexChange::logEnabled(int index) const {
    if (Camera* c = cameraAt(index)) Log::info("Camera with name: " + c->gameObject()->name() + ", is now enabled");
}

void CameraIndexChange::start() {
    currentCameraIndex = 0;
    for (int i = 1; i < static_cast<int>(cameras.size()); ++i) setCameraActive(i, false);
    if (!cameras.empty()) {
        setCameraActive(0, true);
        logEnabled(0);
    }
}

void CameraIndexChange::update() {
    if (Input::GetKeyDown(KeyCode::C)) changeCamera();
}

void CameraIndexChange::changeCamera() {
    if (cameras.empty()) return;
    // With 3 cameras and index 2, this gives 3: entry 2 goes off, 3 is past the end, and the index
    // wraps to 0.
    ++currentCameraIndex;
    Log::info("C button has been pressed. Switching to the next camera");
    // Switching off comes first so that a single-camera list, which wraps to the same entry, ends
    // with it on.
    setCameraActive(currentCameraIndex - 1, false);
    if (currentCameraIndex < static_cast<int>(cameras.size()))
        setCameraActive(currentCameraIndex, true);
    else {
        currentCameraIndex = 0;
        setCameraActive(0, true);
    }
    logEnabled(currentCameraIndex);
}

}  // namespace flume
