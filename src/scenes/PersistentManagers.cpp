/*
 * Builds a fresh set of managers for the scene being made and tells the caller which ones will
 * serve it. Each helper makes a root object, adds the manager component to it and fills that
 * component's fields. For ads and sound it also hangs a canvas under the root, with controls bound
 * to the component just made. The fields can be filled after the component is added because awake
 * runs at the end of the build. A full set is made even when live managers exist, so the pointers
 * returned may belong to an earlier scene's set.
 */
#include "scenes/PersistentManagers.h"

#include "ads/AdsManager.h"
#include "ads/Experience.h"
#include "ads/MobAdsNetwork.h"
#include "audio/SoundsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "assets/SceneAssets.h"
#include "scenes/kit/SceneKit.h"

namespace flume {

namespace {

// Returns the copy it has just made, even if another instance is live; choosing between the two is
// left to addPersistentManagers.
AdsManager* addAdsManager() {
    GameObject* root = GameObject::create("AdsManager");
    auto* ads = root->addComponent<AdsManager>();
    Canvas* canvas = kit::canvas("AdsCanvas", 500);
    // Under the root, so the popups stay with the manager their buttons call.
    canvas->transform()->setParent(root->transform(), false);
    Transform* c = canvas->transform();

    // The offer and the reward come up over the fail panel, which sits low under the wipe-out: their
    // boxes cover it whole, so that none of its buttons show beside theirs.
    const Vector2 overFailAt{0, -430}, overFailSize{920, 920};
    Image* offer = kit::panel("UnlockLevelPopup", c, kit::palette::dim);
    Image* offerBox = kit::image("UnlockLevelBox", offer->transform(), overFailAt, overFailSize, kit::palette::panel);
    // Positions inside the box count from its centre, and its height of 920 leaves 460 each way.
    // The lowest button, at -360 and 120 tall, ends at -420, so 40 units remain below it.
    kit::label("UnlockLevelTitle", offerBox->transform(), {0, 320}, {820, 140}, "SKIP THIS LEVEL?", 78);
    kit::label("UnlockLevelText", offerBox->transform(), {0, 170}, {820, 160}, "Watch a short video\nto unlock the next level", 50);
    kit::button("WatchVideoButton", offerBox->transform(), {0, -20}, {600, 150}, "WATCH VIDEO", ads, "AdsManager.RewardedVideo",
                &AdsManager::RewardedVideo);
    Button* retry = kit::button("RetryLevelButton", offerBox->transform(), {0, -200}, {600, 150}, "RETRY", kit::palette::buttonAlt);
    retry->onClick.bind(ads, "AdsManager.RewardedVideoRetry", &AdsManager::RewardedVideoRetry);
    Button* cancel = kit::button("CancelVideoButton", offerBox->transform(), {0, -360}, {420, 120}, "NO, THANKS",
                                 kit::palette::danger);
    cancel->onClick.bind(ads, "AdsManager.RewardedVideoCancel", &AdsManager::RewardedVideoCancel);

    Image* reward = kit::panel("YourRewardIsHere", c, kit::palette::dim);
    Image* rewardBox = kit::image("RewardBox", reward->transform(), overFailAt, overFailSize, kit::palette::panel);
    kit::label("RewardTitle", rewardBox->transform(), {0, 170}, {820, 140}, "YOUR REWARD IS HERE!", 70);
    kit::label("RewardText", rewardBox->transform(), {0, 30}, {820, 120}, "The next level is unlocked", 50);
    kit::button("ClaimButton", rewardBox->transform(), {0, -170}, {520, 150}, "CLAIM", ads, "AdsManager.Claim", &AdsManager::Claim);

    // The manager gets the dim panels, not the boxes inside them, so switching one on or off takes
    // its backdrop, box and buttons together.
    ads->UnlockLevelPopup = offer->gameObject();
    ads->YourRewardIsHere = reward->gameObject();
    return ads;
}

void addAdNetwork(const SceneAssets& assets) {
    GameObject* root = GameObject::create("MobAdsNetwork");
    auto* net = root->addComponent<MobAdsNetwork>();
    // Needs `assets.content` to be loaded already, since the package name is read from it here.
    net->PackageName = assets.content->data.settings.packageName;
    // The published test interstitial unit, twice with a video variant, so the rotation turns.
    net->InterstitialIds = {"ca-app-pub-3940256099942544/1033173712", "ca-app-pub-3940256099942544/8691691433"};
}

// The privacy control lives on the surviving settings panel while the consent dialog belongs to
// the main menu: it finds the dialog of the scene it is pressed in.
void showPrivacyChoices() {
    // The lookup by name runs at each press. In a scene with no such object, or where it lacks an
    // Experience, the press does nothing.
    for (GameObject* go : {GameObject::find("ConsentController")})
        if (go)
            if (auto* e = go->getComponent<Experience>()) e->ShowPrivacyChoices();
}

SoundsManager* addSoundsManager(const SceneAssets& assets) {
    GameObject* root = GameObject::create("SoundsManager");
    auto* sm = root->addComponent<SoundsManager>();
    sm->Audio_Mixer = assets.mixer;
    // Gives each sound a child object and source of its own, so ButtonSound and Pause_DS stay
    // separate though both use "click". The two flags are music, then loop: the four music tracks
    // set both, the effects neither.
    auto source = [&](const char* name, const char* clip, bool music, bool loop) {
        GameObject* go = GameObject::create(name, root->transform());
        return Ref<AudioSource>(assets.source(go, clip, music, loop));
    };
    sm->MainMenuMusic = source("MainMenuMusic", "music_menu", true, true);
    sm->MainMenuSounds = source("MainMenuSounds", "splash", false, false);
    sm->GamePlayMusic = source("GamePlayMusic", "music_level", true, true);
    sm->LevelSelectionMusic = source("LevelSelectionMusic", "music_levels", true, true);
    sm->StoreMusic = source("StoreMusic", "music_store", true, true);
    sm->ButtonSound = source("ButtonSound", "click", false, false);
    sm->Pause_DS = source("Pause_DS", "click", false, false);
    sm->LevelComplete_DS = source("LevelComplete_DS", "complete", false, false);
    sm->LevelFail_DS = source("LevelFail_DS", "fail", false, false);
    sm->PickupSound = source("PickupSound", "coin", false, false);

    Canvas* canvas = kit::canvas("SettingsCanvas", 400);
    canvas->transform()->setParent(root->transform(), false);
    Image* settings = kit::panel("SettingsPanel", canvas->transform(), kit::palette::dim);
    Image* box = kit::image("SettingsBox", settings->transform(), {0, 0}, {920, 1000}, kit::palette::panel);
    kit::label("SettingsTitle", box->transform(), {0, 380}, {820, 130}, "SETTINGS", 84);
    // 150 canvas units: the finger's target stays 50 pixels tall on a 360-pixel-wide phone.
    kit::label("SoundsLabel", box->transform(), {0, 240}, {820, 90}, "SOUNDS", 52);
    sm->SoundsSlider = kit::volumeSlider("SoundsSlider", box->transform(), {0, 140}, {760, 150}, SceneAssets::kVolumeFloorDb);
    // Bound once the slider is built, so nothing done while making it reaches the manager.
    sm->SoundsSlider->onValueChanged.bind(sm, "SoundsManager.SetSoundsLevel", &SoundsManager::SetSoundsLevel);
    kit::label("MusicLabel", box->transform(), {0, 20}, {820, 90}, "MUSIC", 52);
    sm->MusicSlider = kit::volumeSlider("MusicSlider", box->transform(), {0, -80}, {760, 150}, SceneAssets::kVolumeFloorDb);
    sm->MusicSlider->onValueChanged.bind(sm, "SoundsManager.SetMusicLevel", &SoundsManager::SetMusicLevel);
    Button* privacy = kit::button("PrivacyChoicesButton", box->transform(), {0, -220}, {620, 120}, "PRIVACY CHOICES",
                                  kit::palette::buttonAlt);
    // Captures nothing: a pointer to the dialog kept here would dangle once the main menu is
    // unloaded, while this panel lives on.
    privacy->onClick.add("Experience.ShowPrivacyChoices", [] { showPrivacyChoices(); });
    kit::button("SettingsOkButton", box->transform(), {0, -380}, {420, 130}, "OK", sm, "SoundsManager.SettingsPanelOk",
                &SoundsManager::SettingsPanelOk);
    sm->Settings = settings->gameObject();
    return sm;
}

}  // namespace

LiveManagers addPersistentManagers(const SceneAssets& assets) {
    // Read before the copies exist: their awake, at the end of the build, registers or removes them.
    AdsManager* liveAds = AdsManager::instance.get();
    SoundsManager* liveSounds = SoundsManager::instance.get();
    AdsManager* ads = addAdsManager();
    addAdNetwork(assets);
    SoundsManager* sounds = addSoundsManager(assets);
    // Ads and sound are chosen separately. In the first scene both live pointers are null and the
    // new pair is returned; in a later one the survivors are, and the new pair is left to remove
    // itself. Callers should bind to this result, as a lookup by name during the build could find
    // the copy that is about to go.
    return {liveAds ? liveAds : ads, liveSounds ? liveSounds : sounds};
}

}  // namespace flume
