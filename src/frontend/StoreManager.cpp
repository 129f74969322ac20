/*
 * Runs a vehicle shop whose buttons and frame tick all work on one index, arrayIndex, into
 * ModelSpecs. Activation must come first, because it fits that index and the browse range to the
 * vehicles before browsing moves them. A purchase takes two presses: Buy compares cash with price
 * and opens a panel, and Yes stores the item and the new cash. Ownership, selection and cash live
 * in PlayerPrefs and are read afresh when needed, so the object keeps no copy to fall out of step.
 * The frame tick eases the bars and the camera towards whichever vehicle the index names.
 */
#include "frontend/StoreManager.h"

#include <string>

#include "ads/MobAdsNetwork.h"
#include "frontend/MainMenuController.h"
#include "frontend/Ownership.h"
#include "frontend/Showing.h"
#include "frontend/Showroom.h"
#include "platform/core/Saturating.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "platform/prefs/PrefTransaction.h"

namespace flume {

namespace {
constexpr int kVideoReward = 1000;
constexpr std::size_t kBars = 3;
}  // namespace

// The pointer leads into ModelSpecs itself, so use it at once and don't keep it across a change to
// that vector.
const ModelCharacteristics* StoreManager::shown() const {
    if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) >= ModelSpecs.size()) return nullptr;
    return &ModelSpecs[static_cast<std::size_t>(arrayIndex)];
}

void StoreManager::showCash() {
    if (Text* t = totalCashText.get()) t->setText(std::to_string(PlayerPrefs::getInt(PrefKeys::Cash)));
}

// With no vehicle at arrayIndex the label keeps its previous text.
void StoreManager::showPrice() {
    const ModelCharacteristics* v = shown();
    if (Text* t = PriceText.get(); t && v) t->setText(std::to_string(v->Price));
}

// Goes by Items, not by the size of ModelSpecs: with Items 3 the next button goes at index 2, and
// with Items 1 both buttons are hidden.
void StoreManager::setBrowseButtons() {
    setShown(nextButton, arrayIndex != Items - 1);
    setShown(previousButton, arrayIndex != 0);
}

void StoreManager::BtnSoundControl() {
    if (MainMenuController* menu = MainMenuController::instance.get()) menu->buttonClick();
}

void StoreManager::onEnable() {
    showroom::Faults faults;
    // Comes before anything that reads arrayIndex or Items, since both may be changed here.
    showroom::fitRange(arrayIndex, Items, ModelSpecs.size(), faults);
    if (specsSlider.size() < kBars)
        faults.addLasting("specsSlider holds " + std::to_string(specsSlider.size()) +
                          " of the 3 bars, the others are not shown");
    showroom::reportFaults("StoreManager", faults, reportedFault_);

    Time::setTimeScale(1);
    showCash();
    // Must precede the isOwned test below, or vehicle 0 would count as not owned on a first run.
    PlayerPrefs::setInt(PrefKeys::buyItemKey(0), 1);
    setShown(Play, false);
    if (arrayIndex >= 0 && arrayIndex < Items) showPrice();
    if (isOwned(arrayIndex)) {
        setShown(buyButton, false);
        setShown(selectButton, true);
    }
    setBrowseButtons();
}

void StoreManager::update() {
    // The video button can be pressed only while a video is ready to pay for: offline, or before
    // one has loaded, it stands dimmed instead of doing nothing under the finger.
    if (GameObject* go = videoButton.get())
        if (Button* b = go->getComponent<Button>())
            b->setInteractable(MobAdsNetwork::rewardedAd && MobAdsNetwork::rewardedAd->isLoaded());
    // The video button is handled above this exit, so it keeps following the ad state even when
    // there is no vehicle to show.
    const ModelCharacteristics* v = shown();
    if (!v) return;
    const float dt = Time::deltaTime();
    const float values[kBars] = {v->EngineRPM, v->Speed, v->Stability};
    // The share of the remaining gap closed this frame; the clamp stops a frame longer than one
    // second from overshooting. With dt 0.02, a bar at 0.5 and a value of 80, the fill becomes 0.5
    // + (0.8 - 0.5) × 0.02 = 0.506.
    const float t = Mathf::Clamp01(dt);
    for (std::size_t b = 0; b < kBars && b < specsSlider.size(); ++b) {
        if (Image* bar = specsSlider[b].get()) {
            const float fill = bar->fillAmount();
            bar->setFillAmount(fill + (values[b] / 100 - fill) * t);
        }
    }
    showroom::glideCamera(StoreCamera, v->itemPos, cameraOffset, dt);
}

void StoreManager::Next() {
    BtnSoundControl();
    Log::info("Next");
    if (arrayIndex < Items - 1) {
        // The index moves before showPrice and showBrowsed, which must both describe the new
        // vehicle.
        ++arrayIndex;
        showPrice();
        showroom::showBrowsed(arrayIndex, {buyButton, selectButton, selectedButton, Play});
    }
    setBrowseButtons();
}

void StoreManager::Previous() {
    BtnSoundControl();
    if (arrayIndex > 0) {
        --arrayIndex;
        showPrice();
        showroom::showBrowsed(arrayIndex, {buyButton, selectButton, selectedButton, Play});
    }
    setBrowseButtons();
}

void StoreManager::Buy() {
    BtnSoundControl();
    const ModelCharacteristics* v = shown();
    if (!v) return;
    // Cash equal to the price is enough. Nothing is stored here; the charge waits for Yes.
    if (PlayerPrefs::getInt(PrefKeys::Cash) >= v->Price)
        setShown(ConfirmBuy, true);
    else
        setShown(NECMessage, true);
}

void StoreManager::Yes() {
    BtnSoundControl();
    if (const ModelCharacteristics* v = shown()) {
        // The inner block ends the transaction before showCash reads the balance back. With 2500
        // coins and a price of 1500, the label then shows 1000.
        showPrice();
        {
            PrefTransaction purchase;  // the item and its charge, stored together
            PlayerPrefs::setInt(PrefKeys::buyItemKey(arrayIndex), 1);
            PlayerPrefs::setInt(PrefKeys::Cash, saturatingAdd(PlayerPrefs::getInt(PrefKeys::Cash), -v->Price));
        }
        showCash();
        setShown(buyButton, false);
        setShown(selectButton, true);
        setShown(selectedButton, false);
    }
    setShown(ConfirmBuy, false);
}

void StoreManager::No() {
    BtnSoundControl();
    setShown(ConfirmBuy, false);
}

void StoreManager::OKButton() {
    BtnSoundControl();
    setShown(NECMessage, false);
}

void StoreManager::Select() {
    BtnSoundControl();
    // Play appears only after an owned vehicle has been stored as the selection.
    if (isOwned(arrayIndex)) {
        PlayerPrefs::setInt(PrefKeys::EquipedItem, arrayIndex);
        setShown(Play, true);
    }
    if (MainMenuController* menu = MainMenuController::instance.get()) menu->StoreToLevelsNext();
}

void StoreManager::WatchVideo() {}

// Nothing else in this class shows the video button again after a reward; update only changes
// whether it can be pressed.
void StoreManager::adReward() {
    PlayerPrefs::setInt(PrefKeys::Cash, saturatingAdd(PlayerPrefs::getInt(PrefKeys::Cash), kVideoReward));
    showCash();
    setShown(videoButton, false);
}

void StoreManager::WatchVideoForCoins() {
    BtnSoundControl();
    MobAdsNetwork* net = MobAdsNetwork::instance.get();
    if (!net) return;
    // The wrapper keeps the success action until the next request replaces it, and may run it
    // after this store is gone: the action checks that the store is still there.
    Ref<StoreManager> self(this);
    // The reward action is handed over before the video is shown, so it is in place when the video
    // pays out.
    net->ShowRewardedAd(
        [self] {
            if (StoreManager* store = self.get()) store->adReward();
        },
        [] {});
    if (MobAdsNetwork::rewardedAd && MobAdsNetwork::rewardedAd->isLoaded()) net->ShowRewardedVideo();
}

}  // namespace flume
