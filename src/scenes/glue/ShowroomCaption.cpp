/*
 * Each frame turns the vehicle on show into a name and a standing, and leaves the old words when
 * there is no such vehicle.
 */
#include "scenes/glue/ShowroomCaption.h"

#include "frontend/Ownership.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "scenes/glue/ShownVehicle.h"

namespace flume {

namespace {
// Sets the text only when it differs, so an unchanged caption costs just a comparison.
void show(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get(); t && t->textUtf8() != text) t->setText(text);
}
}  // namespace

void ShowroomCaption::update() {
    const ShownVehicle v = shownVehicle(coins, jets);
    if (v.index < 0) return;
    const auto k = static_cast<std::size_t>(v.index);
    show(name, k < names.size() ? names[k] : std::string());
    std::string state;
    // Ownership is tested first, so an equipped index counts as "YOUR TUBE" only if that vehicle
    // is owned.
    if (!isOwned(v.index))
        state = v.coinStore ? "" : "LOCKED";
    else if (PlayerPrefs::getInt(PrefKeys::EquipedItem) == v.index)
        state = "YOUR TUBE";
    else
        state = "OWNED";
    show(status, state);
}

}  // namespace flume
