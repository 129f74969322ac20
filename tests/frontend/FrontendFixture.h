#pragma once
// An engine with a fresh in-memory preference store, the shared instances cleared (they outlive
// each test's engine, as they outlive scenes), and a main-menu controller whose click sound the
// tests can hear.
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/MobAdsNetwork.h"
#include "frontend/MainMenuController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "platform/prefs/PrefStore.h"
#include "playflow/gameManager.h"
#include "support/EngineFixture.h"

namespace flume::test {

class FrontendFixture : public EngineFixture {
protected:
    FrontendFixture() {
        MainMenuController::instance = nullptr;
        AdsManager::instance = nullptr;
        MobAdsNetwork::instance = nullptr;
        MobAdsNetwork::bannerView.reset();
        MobAdsNetwork::interstitial.reset();
        MobAdsNetwork::rewardedAd.reset();
        gameManager::instance = nullptr;
        previousPrefs_ = PlayerPrefs::use(&prefs);
    }
    ~FrontendFixture() override { PlayerPrefs::use(previousPrefs_); }

    // Ends this engine and starts another, as the next run of the game: the preference store is
    // kept, the menu controller's and the ad manager's instances are cleared.
    void restartEngine() {
        engine.reset();
        engine = std::make_unique<Engine>();
        MainMenuController::instance = nullptr;
        AdsManager::instance = nullptr;
    }

    // A click source that stays silent until played.
    AudioSource* clickSource(GameObject* on) {
        auto* s = on->addComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = AudioClip::silence("Click", 1);
        return s;
    }
    // Whether the source played since the last call (it is stopped again, ready for the next one).
    static bool played(AudioSource* s) {
        const bool was = s->isPlaying();
        s->Stop();
        return was;
    }

    // A main-menu controller with a click sound, as the stores and the level list find it.
    MainMenuController* makeMenu() {
        GameObject* go = make("MainMenuController");
        auto* menu = go->addComponent<MainMenuController>();
        click = clickSource(go);
        menu->btnSound = click;
        return menu;
    }
    bool clicked() { return played(click); }

    GameObject* object(const std::string& name, bool active = true) {
        GameObject* go = make(name);
        go->setActive(active);
        return go;
    }
    static bool shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }
    static int cash() { return PlayerPrefs::getInt(PrefKeys::Cash); }

    PrefStore prefs;
    AudioSource* click = nullptr;

private:
    PrefStore* previousPrefs_ = nullptr;
};

}  // namespace flume::test
