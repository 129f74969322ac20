/*
 * Reads the vehicle on show from whichever store counts at the moment: the free tab's while it is
 * active and enabled, else the coin store, even when that is hidden.
 */
#include "scenes/glue/ShownVehicle.h"

namespace flume {

namespace {
template <class Store>
ShownVehicle of(const Store& store, bool coinStore) {
    ShownVehicle v;
    v.coinStore = coinStore;
    v.cameraOffset = store.cameraOffset;
    // An index outside the list leaves v.index at -1, which callers test before using itemPos.
    if (store.arrayIndex >= 0 && static_cast<std::size_t>(store.arrayIndex) < store.ModelSpecs.size()) {
        v.index = store.arrayIndex;
        v.itemPos = store.ModelSpecs[static_cast<std::size_t>(store.arrayIndex)].itemPos;
    }
    return v;
}
}  // namespace

ShownVehicle shownVehicle(const Ref<StoreManager>& coins, const Ref<JetSelection>& jets) {
    if (const JetSelection* j = jets.get(); j && j->isActiveAndEnabled()) return of(*j, false);
    if (const StoreManager* c = coins.get()) return of(*c, true);
    return {};
}

}  // namespace flume
