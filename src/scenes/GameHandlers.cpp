/*
 * Builds the lookup table through which a handler can be called from its text, such as
 * "gameManager.Pause". build() pairs each name with a pointer to the function, one line at a time
 * or in loops over lists, and table() runs it on first use and then hands out that same table. A
 * name is the class, a dot and the method, and it has to match letter for letter the text given
 * where a control is bound. The compiler checks the pointers but not the strings, so renaming a
 * method calls for changing its text here and at every binding.
 */
#include "scenes/GameHandlers.h"

#include "ads/AdsCallingScript.h"
#include "ads/AdsManager.h"
#include "ads/ConcentAndPolicy.h"
#include "ads/Experience.h"
#include "ads/MobAdsNetwork.h"
#include "ads/RewardedVideo.h"
#include "audio/SoundsManager.h"
#include "frontend/JetSelection.h"
#include "frontend/MainMenuController.h"
#include "frontend/StoreManager.h"
#include "frontend/levelManager1.h"
#include "frontend/playerStoreManager.h"
#include "playflow/gameManager.h"
#include "rider/CheckInput.h"
#include "rider/PlayerControl.h"
#include "scenes/glue/Activator.h"
#include "scenes/glue/SceneLink.h"
#include "scenes/glue/StoreTabs.h"
#include "scenes/glue/TesterGate.h"
#include "screens/UI_SlideIn.h"
#include "world/CameraIndexChange.h"
#include "world/IKControl.h"

namespace flume {

// Adding to the table only records what can be called; no handler runs here and no component needs
// to exist yet. A class whose methods share one signature can be listed in a loop, while single
// lines leave each method free to take its own parameters. Access is checked here, where an
// address is taken, so a method its class keeps private could be listed only if that class lets
// GameHandlers in; whoever calls it later by name needs no such access.
HandlerTable GameHandlers::build() {
    HandlerTable t;
    // Level play.
    t.add("gameManager.OK_Objective", &gameManager::OK_Objective);
    // The gameplay overlay binds no button to this one or the next three; their names are for
    // callers that want these steps of a level directly.
    t.add("gameManager.StartObjective", &gameManager::StartObjective);
    t.add("gameManager.OnLevelComplete", &gameManager::OnLevelComplete);
    t.add("gameManager.OnLevelFail", &gameManager::OnLevelFail);
    t.add("gameManager.OnFailAndRewardComplete", &gameManager::OnFailAndRewardComplete);
    // The two answers of the rating panel, RATE NOW and NOT NOW.
    t.add("gameManager.rate", &gameManager::rate);
    t.add("gameManager.RateNotNow", &gameManager::RateNotNow);
    t.add("gameManager.Pause", &gameManager::Pause);
    t.add("gameManager.Resume", &gameManager::Resume);
    // One entry serves several buttons: the pause, completion and fail panels all bind Retry and
    // Menu under these same names.
    t.add("gameManager.Retry", &gameManager::Retry);
    t.add("gameManager.Next", &gameManager::Next);
    t.add("gameManager.Menu", &gameManager::Menu);
    t.add("gameManager.buttonClick", &gameManager::buttonClick);
    // This and the left turn take a bool: the overlay's turn controls pass true when pressed and
    // false when released. The lists further down could not hold them next to methods without
    // parameters.
    t.add("gameManager.RotationPlayer", &gameManager::RotationPlayer);
    t.add("gameManager.RotationPlayerLeft", &gameManager::RotationPlayerLeft);
    t.add("gameManager.OpenUrl", &gameManager::OpenUrl);
    t.add("gameManager.GameTimer", &gameManager::GameTimer);

    // The rider.
    t.add("CheckInput.SetDownState", &CheckInput::SetDownState);
    t.add("CheckInput.SetUpState", &CheckInput::SetUpState);
    // The left turn control binds the positive state and the right one the negative, and letting
    // go of either binds the neutral one. A scenario that imitates a touch therefore calls one of
    // the two and then the neutral state.
    t.add("CheckInput.SetAxisPositiveState", &CheckInput::SetAxisPositiveState);
    t.add("CheckInput.SetAxisNeutralState", &CheckInput::SetAxisNeutralState);
    t.add("CheckInput.SetAxisNegativeState", &CheckInput::SetAxisNegativeState);
    t.add("PlayerControl.OnPrecipitated", &PlayerControl::OnPrecipitated);

    // Cameras and world motion.
    t.add("CameraIndexChange.changeCamera", &CameraIndexChange::changeCamera);
    t.add("IKControl.DisableRagdoll", &IKControl::DisableRagdoll);

    // Front end.
    for (auto [name, op] : {std::pair{"mainToStoreNext", &MainMenuController::mainToStoreNext},
                            {"storeToMainBack", &MainMenuController::storeToMainBack},
                            {"StoreToLevelsNext", &MainMenuController::StoreToLevelsNext},
                            {"levelsToStoreBack", &MainMenuController::levelsToStoreBack},
                            {"levelsToGamePlay", &MainMenuController::levelsToGamePlay},
                            {"mainToPrivacyNext", &MainMenuController::mainToPrivacyNext},
                            {"PrivacyToMainBack", &MainMenuController::PrivacyToMainBack},
                            {"OpenPrivacyUrl", &MainMenuController::OpenPrivacyUrl},
                            {"PolicyAccept", &MainMenuController::PolicyAccept},
                            {"PolicyDecline", &MainMenuController::PolicyDecline},
                            {"ExitYes", &MainMenuController::ExitYes},
                            {"ExitNo", &MainMenuController::ExitNo},
                            {"buttonClick", &MainMenuController::buttonClick}})
        t.add(std::string("MainMenuController.") + name, op);
    // Method names repeat between classes: Next is also in gameManager, StoreManager and
    // JetSelection, and buttonClick in gameManager and MainMenuController. The class in front of
    // the dot is what keeps their keys apart.
    t.add("levelManager1.levelSetting", &levelManager1::levelSetting);
    t.add("levelManager1.Next", &levelManager1::Next);
    t.add("levelManager1.buttonClick", &levelManager1::buttonClick);
    t.add("levelManager1.LevelsHintSettings", &levelManager1::LevelsHintSettings);
    t.add("levelManager1.LevelsUnlocking", &levelManager1::LevelsUnlocking);
    // The first entry, written out as std::pair, fixes the type for the whole list: a C string and
    // a pointer to a StoreManager method of one signature. The entries after it are converted to
    // that type, so a method with other parameters does not compile here and needs a line of its
    // own. The key is then joined from the two parts: "StoreManager." and "Buy" give
    // "StoreManager.Buy". The prefix is made a std::string first because two C strings cannot be
    // added.
    for (auto [name, op] : {std::pair{"Next", &StoreManager::Next}, {"Previous", &StoreManager::Previous},
                            {"Buy", &StoreManager::Buy}, {"Yes", &StoreManager::Yes}, {"No", &StoreManager::No},
                            {"OKButton", &StoreManager::OKButton}, {"Select", &StoreManager::Select},
                            {"WatchVideo", &StoreManager::WatchVideo}, {"adReward", &StoreManager::adReward},
                            {"WatchVideoForCoins", &StoreManager::WatchVideoForCoins},
                            {"BtnSoundControl", &StoreManager::BtnSoundControl}})
        t.add(std::string("StoreManager.") + name, op);
    for (auto [name, op] : {std::pair{"Next", &JetSelection::Next}, {"Previous", &JetSelection::Previous},
                            {"Buy", &JetSelection::Buy}, {"Yes", &JetSelection::Yes}, {"No", &JetSelection::No},
                            {"OKButton", &JetSelection::OKButton}, {"Select", &JetSelection::Select},
                            {"BtnSoundControl", &JetSelection::BtnSoundControl}})
        t.add(std::string("JetSelection.") + name, op);
    t.add("playerStoreManager.BtnController", &playerStoreManager::BtnController);
    t.add("playerStoreManager.YNButton", &playerStoreManager::YNButton);
    t.add("playerStoreManager.OKButton", &playerStoreManager::OKButton);
    t.add("playerStoreManager.BtnSoundControl", &playerStoreManager::BtnSoundControl);

    // Start-up screens and text effects.
    t.add("UI_SlideIn.OpenWindow", &UI_SlideIn::OpenWindow);
    t.add("UI_SlideIn.CloseWindow", &UI_SlideIn::CloseWindow);

    // Audio.
    t.add("SoundsManager.SetSoundsLevel", &SoundsManager::SetSoundsLevel);
    t.add("SoundsManager.SetMusicLevel", &SoundsManager::SetMusicLevel);
    // The gameplay overlay binds this with a SoundsLocation argument, Pause on the pause button
    // and Resume on the resume button, so one name covers both sounds.
    t.add("SoundsManager.Play_Sound", &SoundsManager::Play_Sound);
    t.add("SoundsManager.SettingsPanel", &SoundsManager::SettingsPanel);
    t.add("SoundsManager.SettingsPanelOk", &SoundsManager::SettingsPanelOk);

    // Advertising and consent.
    t.add("AdsManager.showAd", &AdsManager::showAd);
    // RewardSuccessfull is spelled in the key as it is in the method; a caller has to use that
    // spelling to find it.
    for (auto [name, op] : {std::pair{"LoadingAds", &AdsManager::LoadingAds},
                            {"ShowRewardedAd", &AdsManager::ShowRewardedAd},
                            {"RewardedVideo", &AdsManager::RewardedVideo},
                            {"RewardedVideoCancel", &AdsManager::RewardedVideoCancel},
                            {"RewardedVideoRetry", &AdsManager::RewardedVideoRetry}, {"Claim", &AdsManager::Claim},
                            {"RewardSuccessfull", &AdsManager::RewardSuccessfull},
                            {"RewardFailed", &AdsManager::RewardFailed}, {"MainMenuAds", &AdsManager::MainMenuAds},
                            {"Mode_Ls_Ads", &AdsManager::Mode_Ls_Ads}, {"PauseAds", &AdsManager::PauseAds},
                            {"ResumeAds", &AdsManager::ResumeAds}, {"GamePlayAds", &AdsManager::GamePlayAds},
                            {"LevelCompleteAds", &AdsManager::LevelCompleteAds},
                            {"LevelFailAds", &AdsManager::LevelFailAds}})
        t.add(std::string("AdsManager.") + name, op);
    // The ad event handlers stand among the operations because they fit the same pointer type, so
    // a scenario can raise an event such as HandleInterstitialClosed by name just as it calls
    // showBanner. Three of the names, among them HandleRewardedAdLoaded, are registered for
    // RewardedVideo too, as separate entries under that class's prefix.
    for (auto [name, op] : {std::pair{"InitializeAds", &MobAdsNetwork::InitializeAds},
                            {"loadBanner", &MobAdsNetwork::loadBanner}, {"showBanner", &MobAdsNetwork::showBanner},
                            {"HideBanner", &MobAdsNetwork::HideBanner}, {"RateUs", &MobAdsNetwork::RateUs},
                            {"HandleAdLoaded", &MobAdsNetwork::HandleAdLoaded},
                            {"HandleAdOpened", &MobAdsNetwork::HandleAdOpened},
                            {"HandleAdClosed", &MobAdsNetwork::HandleAdClosed},
                            {"HandleAdLeftApplication", &MobAdsNetwork::HandleAdLeftApplication},
                            {"ShowInterstitial", &MobAdsNetwork::ShowInterstitial},
                            {"HandleInterstitialLoaded", &MobAdsNetwork::HandleInterstitialLoaded},
                            {"HandleInterstitialOpened", &MobAdsNetwork::HandleInterstitialOpened},
                            {"HandleInterstitialClosed", &MobAdsNetwork::HandleInterstitialClosed},
                            {"HandleInterstitialLeftApplication", &MobAdsNetwork::HandleInterstitialLeftApplication},
                            {"CreateAndLoadRewardedAd", &MobAdsNetwork::CreateAndLoadRewardedAd},
                            {"ShowRewardedVideo", &MobAdsNetwork::ShowRewardedVideo},
                            {"RemoveRewardedEvents", &MobAdsNetwork::RemoveRewardedEvents},
                            {"HandleRewardedAdLoaded", &MobAdsNetwork::HandleRewardedAdLoaded},
                            {"HandleRewardedAdOpening", &MobAdsNetwork::HandleRewardedAdOpening},
                            {"HandleRewardedAdClosed", &MobAdsNetwork::HandleRewardedAdClosed}})
        t.add(std::string("MobAdsNetwork.") + name, op);
    // The failure handlers form a list of their own, so they have to agree in signature with one
    // another but not with the list above.
    for (auto [name, op] : {std::pair{"HandleAdFailedToLoad", &MobAdsNetwork::HandleAdFailedToLoad},
                            {"HandleInterstitialFailedToLoad", &MobAdsNetwork::HandleInterstitialFailedToLoad},
                            {"HandleRewardedAdFailedToLoad", &MobAdsNetwork::HandleRewardedAdFailedToLoad},
                            {"HandleRewardedAdFailedToShow", &MobAdsNetwork::HandleRewardedAdFailedToShow}})
        t.add(std::string("MobAdsNetwork.") + name, op);
    // LoadInterstitial is overloaded, and its bare address would not tell the compiler which
    // version is meant. The cast picks the one without parameters.
    t.add("MobAdsNetwork.LoadInterstitial", static_cast<void (MobAdsNetwork::*)()>(&MobAdsNetwork::LoadInterstitial));
    // The version taking an int goes in under the same name, so this key is added twice with
    // different parameters. Renaming the method means changing both lines.
    t.add("MobAdsNetwork.LoadInterstitial", static_cast<void (MobAdsNetwork::*)(int)>(&MobAdsNetwork::LoadInterstitial));
    t.add("Experience.experience", &Experience::experience);
    t.add("Experience.I_Agree", &Experience::I_Agree);
    t.add("Experience.Not_Agree", &Experience::Not_Agree);
    t.add("Experience.LearnHow", &Experience::LearnHow);
    t.add("Experience.ShowPrivacyChoices", &Experience::ShowPrivacyChoices);
    t.add("ConcentAndPolicy.Accept", &ConcentAndPolicy::Accept);
    t.add("ConcentAndPolicy.Decline", &ConcentAndPolicy::Decline);
    t.add("ConcentAndPolicy.ShowPrivacy", &ConcentAndPolicy::ShowPrivacy);
    t.add("ConcentAndPolicy.PrivacyOkay", &ConcentAndPolicy::PrivacyOkay);
    for (auto [name, op] : {std::pair{"InitializeAds", &AdsCallingScript::InitializeAds},
                            {"ShowIntersitial", &AdsCallingScript::ShowIntersitial},
                            {"ShowBanner", &AdsCallingScript::ShowBanner}, {"HideBanner", &AdsCallingScript::HideBanner},
                            {"ShowRewardedAd", &AdsCallingScript::ShowRewardedAd},
                            {"RewardSuccessfull", &AdsCallingScript::RewardSuccessfull},
                            {"RewardFailed", &AdsCallingScript::RewardFailed}})
        t.add(std::string("AdsCallingScript.") + name, op);
    t.add("RewardedVideo.ShowRewardedAd", &RewardedVideo::ShowRewardedAd);
    t.add("RewardedVideo.CreateAndLoadRewardedAd", &RewardedVideo::CreateAndLoadRewardedAd);
    // A pointer to a static method is a plain function pointer with no class in its type, so the
    // component has to be named as the template argument. The two lines above need no such help,
    // since their pointers carry RewardedVideo in their type.
    t.addStatic<RewardedVideo>("RewardedVideo.HandleRewardedAdLoaded", &RewardedVideo::HandleRewardedAdLoaded);
    t.addStatic<RewardedVideo>("RewardedVideo.HandleRewardedAdFailedToLoad", &RewardedVideo::HandleRewardedAdFailedToLoad);
    t.addStatic<RewardedVideo>("RewardedVideo.HandleRewardedAdOpening", &RewardedVideo::HandleRewardedAdOpening);
    t.addStatic<RewardedVideo>("RewardedVideo.HandleRewardedAdFailedToShow", &RewardedVideo::HandleRewardedAdFailedToShow);
    t.addStatic<RewardedVideo>("RewardedVideo.HandleRewardedAdClosed", &RewardedVideo::HandleRewardedAdClosed);

    // The scenes' own wiring.
    t.add("SceneLink.LoadScene", &SceneLink::LoadScene);
    t.add("StoreTabs.ShowTab", &StoreTabs::ShowTab);
    t.add("TesterGate.Tap", &TesterGate::Tap);
    t.add("TesterGate.Close", &TesterGate::Close);
    t.add("Activator.Activate", &Activator::Activate);
    return t;
}

// The table is a static local: it is built on the first call, even if several threads arrive at
// once, and not while the program's globals are still being set up. Later calls return the same
// object, so a caller may keep the reference, and being const it lets nobody add a handler
// afterwards.
const HandlerTable& GameHandlers::table() {
    static const HandlerTable t = build();
    return t;
}

}  // namespace flume
