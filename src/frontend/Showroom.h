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

// Brings `Items` into [0, count] and `arrayIndex` into [0, count - 1], so that every index the store
// browses to names a vehicle. Returns what did not fit, for the store's one error line; empty when
// everything fitted. With no vehicles at all `arrayIndex` is left alone and the store shows none.
std::string fitRange(int& arrayIndex, int& Items, std::size_t count);

}  // namespace flume::showroom
