#pragma once
// Switches the main-menu scene between its three screens (main menu, store, level list) and its two
// overlay panels (privacy policy, quit). Its handlers are bound to the screens' buttons; its frame
// tick turns the Escape key (the phone's back button) into the quit panel. The level list and the
// stores reach it through `instance` for the click sound and the store-to-level-list step. It lives
// and dies with the scene; a second copy created while one is alive removes its own object.
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/loading/LoadingScreenLoader.h"

namespace flume {

struct MainMenuControllerProbe;  // test access to the two flags

class MainMenuController : public Behaviour {
public:
    Ref<GameObject> ExitPanel;
    Ref<GameObject> PrivacyPanel;
    // A screen is shown or hidden element by element, element 0 first.
    std::vector<Ref<GameObject>> MainMenu;
    std::vector<Ref<GameObject>> Store;
    std::vector<Ref<GameObject>> levelsSelection;
    Ref<AudioSource> btnSound;
    Ref<LoadingScreenLoader> Loading;
    static Ref<MainMenuController> instance;

private:
    bool isback = false;     // Escape opened the quit panel and ExitNo has not closed it yet
    bool Isprivacy = false;  // the privacy panel is open; Escape does nothing meanwhile

public:
    // The privacy-policy web page (a content setting).
    std::string privacyPolicyUrl;

    void mainToStoreNext();
    void storeToMainBack();
    void StoreToLevelsNext();
    void levelsToStoreBack();
    void levelsToGamePlay();
    void mainToPrivacyNext();
    void PrivacyToMainBack();
    void OpenPrivacyUrl();
    void PolicyAccept();
    void PolicyDecline();
    void ExitYes();
    void ExitNo();

    // The click sound of every menu button.
    void buttonClick();

protected:
    void awake() override;   // time scale back to 1; registers the first live controller
    void start() override;   // only the main menu is shown
    void update() override;  // Escape opens the quit panel once until ExitNo

private:
    void closePrivacy();
    friend struct MainMenuControllerProbe;
};

}  // namespace flume
