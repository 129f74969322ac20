/*
 * Runs a vehicle store screen: browsing moves arrayIndex, update glides the camera to that entry,
 * and ownership and the equipped choice live in PlayerPrefs. Buy hides the hud and opens either a
 * confirmation or a refusal; Yes, No and OKButton close these and bring the hud back. Yes records
 * the purchase, and Select stores the choice and hands over to the main menu.
 */
#include "frontend/JetSelection.h"

#include <string>

#include "frontend/MainMenuController.h"
#include "frontend/Ownership.h"
#include "frontend/Showing.h"
#include "frontend/Showroom.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"

namespace flume {

namespace {

// Compared with >=, so a stored Level_Number of 4 gets the refusal and 5 the confirmation.
constexpr int kLevelToBuy = 5;

void setInteractable(const Ref<GameObject>& holder, bool on) {
    GameObject* go = holder.get();
    if (!go) return;
    if (auto* button = go->getComponent<Button>()) button->setInteractable(on);
}

}  // namespace

void JetSelection::setBrowseButtons() {
    // With three Items, index 0 leaves only the next button active, index 2 only the previous one.
    setInteractable(nextButton, arrayIndex != Items - 1);
    setInteractable(previousButton, arrayIndex != 0);
}

void JetSelection::BtnSoundControl() {
    if (MainMenuController* menu = MainMenuController::instance.get()) menu->buttonClick();
}

void JetSelection::onEnable() {
    showroom::Faults faults;
    // Comes before isOwned and setBrowseButtons, which both depend on arrayIndex.
    showroom::fitRange(arrayIndex, Items, ModelSpecs.size(), faults);
    showroom::reportFaults("JetSelection", faults, reportedFault_);

    Time::setTimeScale(1);
    // Marks vehicle 0 as bought at every activation, ahead of the ownership check, so a new player
    // already has one.
    PlayerPrefs::setInt(PrefKeys::buyItemKey(0), 1);
    setShown(Play, false);
    if (isOwned(arrayIndex)) {
        setShown(buyButton, false);
        setShown(selectButton, true);
    }
    setBrowseButtons();
}

bool JetSelection::hasVehicle() const {
    // False for every index while ModelSpecs is empty, so update can index the list without a
    // check of its own.
    return arrayIndex >= 0 && static_cast<std::size_t>(arrayIndex) < ModelSpecs.size();
}

void JetSelection::update() {
    if (!hasVehicle()) return;
    showroom::glideCamera(StoreCamera, ModelSpecs[static_cast<std::size_t>(arrayIndex)].itemPos, cameraOffset,
                          Time::deltaTime());
}

void JetSelection::Next() {
    BtnSoundControl();
    Log::info("Next" + std::to_string(PlayerPrefs::getInt(PrefKeys::Level_Number)));
    // At the last vehicle the click still sounds, but the index and the shown buttons stay as they
    // are.
    if (arrayIndex < Items - 1) {
        ++arrayIndex;
        showroom::showBrowsed(arrayIndex, {buyButton, selectButton, selectedButton, Play});
    }
    setBrowseButtons();
}

void JetSelection::Previous() {
    BtnSoundControl();
    if (arrayIndex > 0) {
        --arrayIndex;
        // Going back does not look at the selection: every owned vehicle keeps marker and Play.
        showroom::showBrowsed(arrayIndex, {buyButton, selectButton, selectedButton, Play}, false);
    }
    setBrowseButtons();
}

void JetSelection::Buy() {
    BtnSoundControl();
    if (PlayerPrefs::getInt(PrefKeys::Level_Number) >= kLevelToBuy)
        setShown(ConfirmBuy, true);
    else
        setShown(NECMessage, true);
    setShown(hud, false);
}

void JetSelection::Yes() {
    BtnSoundControl();
    if (hasVehicle()) {
        // Saved under this vehicle's own key; the buttons are swapped here because the index does
        // not change and no browse step refreshes them.
        PlayerPrefs::setInt(PrefKeys::buyItemKey(arrayIndex), 1);
        setShown(buyButton, false);
        setShown(selectButton, true);
        setShown(selectedButton, false);
    }
    setShown(ConfirmBuy, false);
    setShown(hud, true);
}

void JetSelection::No() {
    BtnSoundControl();
    setShown(hud, true);
    setShown(ConfirmBuy, false);
}

void JetSelection::OKButton() {
    BtnSoundControl();
    setShown(NECMessage, false);
    setShown(hud, true);
}

void JetSelection::Select() {
    BtnSoundControl();
    // An index that is not owned leaves the stored choice untouched; the menu moves on either way.
    if (isOwned(arrayIndex)) PlayerPrefs::setInt(PrefKeys::EquipedItem, arrayIndex);
    if (MainMenuController* menu = MainMenuController::instance.get()) menu->StoreToLevelsNext();
}

}  // namespace flume
