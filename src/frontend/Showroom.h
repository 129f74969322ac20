#pragma once
// The steps the two vehicle-store forms (StoreManager and JetSelection) share: the camera glide to
// the vehicle on show, the button states after a browse, and fitting a store's browse range to the
// vehicles it has.
#include <cstddef>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"

namespace flume::showroom {

// One frame of the glide: the goal stands 15 units behind `itemPos` along the camera's current view
// direction, raised by `offset`; the camera covers 5 × dt of the way (at most all of it). Only the
// position moves, never the orientation. A missing camera does nothing.
void glideCamera(const Ref<Camera>& camera, Vector3 itemPos, Vector3 offset, float dt);
// One frame of the glide's approach from `from` towards `goal`: 5 × dt of the way, at most all of it.
Vector3 glideStep(Vector3 from, Vector3 goal, float dt);
// How far the camera stands from the vehicle it frames, along its view direction.
inline constexpr float kCameraDistance = 15;

// The four buttons after browsing onto vehicle k. Not owned: buy shown, the rest hidden. Owned and
// not the vehicle of "EquipedItem": select shown, the rest hidden. Owned and selected: buy hidden,
// select shown, the marker and Play left as they are. With `lookAtSelection` false every owned
// vehicle is treated as the selected one.
struct Buttons {
    const Ref<GameObject>& buy;
    const Ref<GameObject>& select;
    const Ref<GameObject>& selected;
    const Ref<Button>& play;
};
void showBrowsed(int k, const Buttons& b, bool lookAtSelection = true);

// What did not fit a store's configuration: faults mended by clamping (they are gone after the
// report) and faults the store has to live with (too few bars, no vehicles), each a text or empty.
struct Faults {
    std::string mended;
    std::string lasting;
    void addMended(const std::string& what);
    void addLasting(const std::string& what);
};

// Brings `Items` into [0, count] and `arrayIndex` into [0, count - 1], so that every index the store
// browses to names a vehicle. With no vehicles at all `arrayIndex` is left alone and the store
// shows none.
void fitRange(int& arrayIndex, int& Items, std::size_t count, Faults& faults);

// One error line "<who>: <faults>" when something was mended now, or when the lasting faults differ
// from `lastLasting`, the ones already reported; so a lasting fault is not repeated at every showing
// of the screen.
void reportFaults(const std::string& who, const Faults& faults, std::string& lastLasting);

}  // namespace flume::showroom
