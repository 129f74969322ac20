/*
 * Turns stored unlock keys into pressable buttons and carries the chosen level to the gameplay
 * scene through PlayerPrefs. At start the keys of the stored scene number decide which buttons
 * react, and the next button is locked until levelSetting has recorded a choice. Level numbers
 * count from 1 in "Level_Number" and in levelSetting, while buttons, hints and unlock keys count
 * from 0, so each crossing between them shifts by one.
 */
#include "frontend/levelManager1.h"

#include "ads/AdsManager.h"
#include "frontend/MainMenuController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "platform/ui/Image.h"
#include "world/flasher.h"

namespace flume {

namespace {

constexpr float kIdleHighlightFill = 0.15f;

// The selection highlight of a level button: its first child.
GameObject* highlightOf(const Ref<Button>& button) {
    Button* b = button.get();
    if (!b) return nullptr;
    // A button without a child yields null, which setAnimating and the loop in levelSetting both
    // skip.
    Transform* child = b->transform()->getChild(0);
    return child ? child->gameObject() : nullptr;
}

void setAnimating(GameObject* highlight, bool on) {
    if (!highlight) return;
    if (auto* animator = highlight->getComponent<Animator>()) animator->setEnabled(on);
}

}  // namespace

void levelManager1::start() { LevelsUnlocking(); }

void levelManager1::LevelsUnlocking() {
    const int S = PlayerPrefs::getInt(PrefKeys::SceneNumber);
    // The first level of the stored scene number is always open. The key is written before the
    // loop, which then reads it like any other.
    PlayerPrefs::setInt(PrefKeys::levelUnlockKey(S, 0), 1);
    for (std::size_t i = 0; i < levelButton.size(); ++i) {
        const bool unlocked = PlayerPrefs::getInt(PrefKeys::levelUnlockKey(S, static_cast<int>(i))) == 1;
        if (Button* b = levelButton[i].get()) b->setInteractable(unlocked);
    }
    if (Button* next = NextBtn.get()) next->setInteractable(false);
}

void levelManager1::buttonClick() {
    if (MainMenuController* menu = MainMenuController::instance.get()) menu->buttonClick();
}

void levelManager1::levelSetting(int levelNum) {
    // Checked before anything is stored, so a bad number leaves the previous choice in place. The
    // lower bound matters for 0, which would pass the upper test and then index the element before
    // the first.
    if (levelNum < 1 || static_cast<std::size_t>(levelNum) > levelButton.size()) {
        Log::error("levelManager1: levelSetting(" + std::to_string(levelNum) + ") is outside the " +
                   std::to_string(levelButton.size()) + " level buttons");
        return;
    }
    buttonClick();
    PlayerPrefs::setInt(PrefKeys::Level_Number, levelNum);
    for (const auto& button : levelButton) {
        GameObject* highlight = highlightOf(button);
        if (!highlight) continue;
        // All highlights are put to rest before one is started, so the previous choice need not be
        // remembered. The animator goes off before the fill is set, so that it does not go on
        // driving the value.
        setAnimating(highlight, false);
        if (auto* fill = highlight->getComponent<Image>()) fill->setFillAmount(kIdleHighlightFill);
    }
    // Level 3 is element 2.
    setAnimating(highlightOf(levelButton[static_cast<std::size_t>(levelNum - 1)]), true);
    if (Button* next = NextBtn.get()) {
        next->setInteractable(true);
        if (auto* pulse = next->getComponent<flasher>()) pulse->setEnabled(true);
    }
    IsLevelSelected = true;
}

void levelManager1::Next() {
    buttonClick();
    // A missing ads object does not hold up the level: the load below runs regardless.
    if (AdsManager* ads = AdsManager::instance.get()) ads->showAd(adLocation::Loading);
    if (LoadingScreenLoader* loader = Loading.get()) loader->LoadScene("GamePlay");
}

void levelManager1::LevelsHintSettings() {
    const int n = PlayerPrefs::getInt(PrefKeys::Level_Number);
    // Hints are counted separately from buttons: with 10 buttons and 8 hints, level 9 can be
    // chosen but ends here with a log line, leaving IsLevelSelected as it was.
    if (n < 1 || static_cast<std::size_t>(n) > LevelsHint.size()) {
        Log::error("levelManager1: no hint for level " + std::to_string(n) + " among the " +
                   std::to_string(LevelsHint.size()) + " hints");
        return;
    }
    if (Text* label = LevelHintTxt.get()) label->setText(LevelsHint[static_cast<std::size_t>(n - 1)]);
    IsLevelSelected = false;
}

}  // namespace flume
