/*
 * Moves the player between screens by hiding one group of objects and showing the next; a screen
 * step writes both groups, so it does not depend on what was visible before. Two flags guard the
 * frame tick: while isback or Isprivacy is set, Escape does not open the quit panel. Accepting the
 * policy and opening its page both store the Privacy key as 1, while declining stores nothing.
 */
#include "frontend/MainMenuController.h"

#include "ads/AdsManager.h"
#include "frontend/Showing.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"

namespace flume {

Ref<MainMenuController> MainMenuController::instance;

void MainMenuController::awake() {
    Time::setTimeScale(1);  // a level left paused runs again once the menu is up
    if (instance && instance.get() != this) {
        destroy(gameObject());
        return;
    }
    instance = this;
}

void MainMenuController::start() {
    // Where an object is in MainMenu and also in a group below, it ends up hidden, because the
    // later call decides.
    setShown(MainMenu, true);
    setShown(levelsSelection, false);
    setShown(Store, false);
}

void MainMenuController::update() {
    // isback makes this fire once: holding the key or pressing it again neither reopens nor closes
    // the panel until ExitNo clears the flag.
    if (Input::GetKey(KeyCode::Escape) && !isback && !Isprivacy) {
        setShown(ExitPanel, true);
        isback = true;
    }
}

void MainMenuController::buttonClick() {
    if (AudioSource* s = btnSound.get()) s->Play();
}

void MainMenuController::mainToStoreNext() {
    buttonClick();
    // Hiding comes before showing, so an object that belongs to both screens stays visible.
    setShown(MainMenu, false);
    setShown(Store, true);
}

void MainMenuController::storeToMainBack() {
    buttonClick();
    setShown(MainMenu, true);
    setShown(Store, false);
}

void MainMenuController::StoreToLevelsNext() {
    buttonClick();
    setShown(Store, false);
    setShown(levelsSelection, true);
}

void MainMenuController::levelsToStoreBack() {
    buttonClick();
    setShown(Store, true);
    setShown(levelsSelection, false);
}

void MainMenuController::levelsToGamePlay() {
    buttonClick();
    if (AdsManager* ads = AdsManager::instance.get()) ads->LoadingAds();
    if (LoadingScreenLoader* loader = Loading.get()) loader->LoadScene("GamePlay");
}

void MainMenuController::mainToPrivacyNext() {
    buttonClick();
    setShown(PrivacyPanel, true);
    Isprivacy = true;
}

void MainMenuController::closePrivacy() {
    setShown(PrivacyPanel, false);
    // Clearing the flag belongs with hiding the panel: if it stayed set, Escape would remain dead
    // after the panel had gone.
    Isprivacy = false;
}

void MainMenuController::PrivacyToMainBack() {
    buttonClick();
    setShown(MainMenu, true);
    closePrivacy();
}

void MainMenuController::PolicyDecline() { PrivacyToMainBack(); }

void MainMenuController::PolicyAccept() {
    PlayerPrefs::setInt(PrefKeys::Privacy, 1);
    closePrivacy();
}

void MainMenuController::OpenPrivacyUrl() {
    buttonClick();
    Application::openURL(privacyPolicyUrl);
    PlayerPrefs::setInt(PrefKeys::Privacy, 1);
    closePrivacy();
}

void MainMenuController::ExitYes() { Application::quit(); }

void MainMenuController::ExitNo() {
    setShown(ExitPanel, false);
    isback = false;
}

}  // namespace flume
