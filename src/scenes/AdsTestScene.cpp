// "AdsTest": the testers' ad bench, reached from the main menu's tester panel. The ad test panel
// drives the ad wrapper directly and counts the rewarded videos paid and failed; the stand-alone
// rewarded loader shows the one video it loads a second after the scene first starts; the second
// consent dialog asks while no answer is stored and offers its privacy panel; and a control
// agrees to personalised ads on the player's behalf, only when pressed, as that stores consent.
#include <string>

#include "ads/AdsCallingScript.h"
#include "ads/ConcentAndPolicy.h"
#include "ads/MobAdsNetwork.h"
#include "ads/NewBehaviourScript.h"
#include "ads/RewardedVideo.h"
#include "assets/SceneAssets.h"
#include "platform/core/GameObject.h"
#include "scenes/PersistentManagers.h"
#include "scenes/SceneBuilders.h"
#include "scenes/glue/Activator.h"
#include "scenes/glue/SceneLink.h"
#include "scenes/kit/SceneKit.h"

namespace flume {

namespace {

constexpr Vector2 kButton{420, 120};
constexpr float kLeft = -225, kRight = 225;

}  // namespace

void buildAdsTestScene(const SceneAssets& assets) {
    addPersistentManagers(assets);
    addMenuCamera();
    Canvas* canvas = kit::canvas("AdsTestCanvas");
    Transform* c = canvas->transform();
    kit::panel("AdsTestBackground", c, Color{0.1f, 0.2f, 0.35f, 1}, true);
    kit::label("AdsTestTitle", c, {0, 720}, {900, 120}, "AD TEST", 80);
    Button* back = kit::button("AdsTestBack", c, {-360, 580}, {280, 120}, "BACK", kit::palette::button);
    back->onClick.bind(canvas->gameObject()->addComponent<SceneLink>(), "SceneLink.LoadScene", &SceneLink::LoadScene,
                       std::string("MainMenu"));

    // The ad test panel: straight to the wrapper. A rewarded video is offered with REWARDED and
    // played with WATCH, as a level's offer would; the counters show what the wrapper paid back.
    GameObject* panel = GameObject::create("AdsCallingScript", c);
    panel->addComponent<RectTransform>()->stretch();
    auto* calls = panel->addComponent<AdsCallingScript>();
    Transform* p = panel->transform();
    kit::button("AdsInitialize", p, {kLeft, 420}, kButton, "INIT", calls, "AdsCallingScript.InitializeAds",
                &AdsCallingScript::InitializeAds);
    kit::button("AdsInterstitial", p, {kRight, 420}, kButton, "INTERSTITIAL", calls, "AdsCallingScript.ShowIntersitial",
                &AdsCallingScript::ShowIntersitial);
    kit::button("AdsBannerOn", p, {kLeft, 270}, kButton, "BANNER ON", calls, "AdsCallingScript.ShowBanner",
                &AdsCallingScript::ShowBanner);
    kit::button("AdsBannerOff", p, {kRight, 270}, kButton, "BANNER OFF", calls, "AdsCallingScript.HideBanner",
                &AdsCallingScript::HideBanner);
    kit::button("AdsRewarded", p, {kLeft, 120}, kButton, "REWARDED", calls, "AdsCallingScript.ShowRewardedAd",
                &AdsCallingScript::ShowRewardedAd);
    Button* watch = kit::button("AdsWatch", p, {kRight, 120}, kButton, "WATCH", kit::palette::buttonAlt);
    watch->onClick.add("MobAdsNetwork.ShowRewardedVideo", [] {
        if (MobAdsNetwork* net = MobAdsNetwork::instance.get()) net->ShowRewardedVideo();
    });
    kit::label("SuccessCaption", p, {kLeft, -10}, {420, 70}, "PAID", 44);
    calls->successCount = kit::label("successCount", p, {kLeft, -80}, {420, 90}, "0", 72, Color{1, 0.85f, 0.2f, 1});
    kit::label("FailCaption", p, {kRight, -10}, {420, 70}, "FAILED", 44);
    calls->failCOunt = kit::label("failCOunt", p, {kRight, -80}, {420, 90}, "0", 72, kit::palette::danger);

    // The stand-alone rewarded loader, tagged as a main-menu screen in its log line.
    GameObject* loader = GameObject::create("RewardedVideo", c);
    loader->addComponent<RectTransform>()->stretch();
    auto* video = loader->addComponent<RewardedVideo>();
    video->activeScene = ActiveScene::MainMenu;
    kit::button("StandAloneVideo", loader->transform(), {0, -240}, {870, 120}, "STAND-ALONE VIDEO", video,
                "RewardedVideo.ShowRewardedAd", &RewardedVideo::ShowRewardedAd);

    // Consent: the second dialog, with its privacy panel, and the control that agrees for the player.
    GameObject* dialogObject = GameObject::create("ConcentAndPolicy", c);
    dialogObject->addComponent<RectTransform>()->stretch();
    auto* dialog = dialogObject->addComponent<ConcentAndPolicy>();
    kit::button("AdsPrivacy", dialogObject->transform(), {kLeft, -400}, kButton, "PRIVACY", dialog, "ConcentAndPolicy.ShowPrivacy",
                &ConcentAndPolicy::ShowPrivacy);
    GameObject* agreeing = GameObject::create("NewBehaviourScript");
    agreeing->addComponent<NewBehaviourScript>();
    agreeing->setActive(false);
    auto* agree = dialogObject->addComponent<Activator>();
    agree->target = agreeing;
    kit::button("AgreeForPlayer", dialogObject->transform(), {kRight, -400}, kButton, "AUTO YES", agree, "Activator.Activate",
                &Activator::Activate);
    kit::label("AdsTestHelp", c, {0, -690}, {1000, 160}, "AUTO YES agrees to personalised ads\nfor the player and starts the ads", 40);

    GameObject* consent = kit::messagePanel("AdsTestConsentPanel", c, "May we show you ads\nthat match your interests?");
    kit::button("AdsTestAccept", kit::boxOf(consent), {-170, -100}, {280, 120}, "ACCEPT", dialog, "ConcentAndPolicy.Accept",
                &ConcentAndPolicy::Accept);
    kit::button("AdsTestDecline", kit::boxOf(consent), {170, -100}, {280, 120}, "DECLINE", dialog, "ConcentAndPolicy.Decline",
                &ConcentAndPolicy::Decline);
    kit::button("AdsTestReadPrivacy", kit::boxOf(consent), {0, -240}, {400, 100}, "PRIVACY", dialog, "ConcentAndPolicy.ShowPrivacy",
                &ConcentAndPolicy::ShowPrivacy);
    GameObject* privacy = kit::messagePanel("AdsTestPrivacyPanel", c,
                                            "Your progress stays on this device.\nAds may use data to personalise\nunless you decline.");
    kit::button("AdsTestPrivacyOk", kit::boxOf(privacy), {0, -150}, {280, 130}, "OK", dialog, "ConcentAndPolicy.PrivacyOkay",
                &ConcentAndPolicy::PrivacyOkay);
    dialog->consentPanel = consent;
    dialog->privacyPanel = privacy;
}

}  // namespace flume
