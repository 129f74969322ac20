#include <gtest/gtest.h>

#include "ads/MobAdsNetwork.h"
#include "app/host/GameSession.h"
#include "platform/ads/AdNetwork.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UiFinger.h"
#include "platform/ui/UiSystem.h"

namespace flume {
namespace {

// The consent answer given in the main menu's dialog, and changed later through the settings
// panel's privacy choices, reaches the ad requests the game makes afterwards.
TEST(ConsentInRequests, TheAnswerReachesEveryLaterRequest) {
    Options options;
    options.headless = true;
    options.prefs = ":memory:";
    GameSession session(options);
    ASSERT_EQ(session.start(), "");
    session.enterFirstScene();
    Engine& engine = session.engine();
    for (int i = 0; i < 700 && engine.scenes().activeScene().name() != "MainMenu"; ++i) engine.tick(1.0f / 60);
    engine.tick(1.0f / 60);
    AdNetwork& net = engine.service<AdNetwork>();
    UiFinger& ui = engine.service<UiFinger>();

    // Before any answer: non-personalised.
    ASSERT_FALSE(net.requests().empty());
    EXPECT_TRUE(net.requests().back().hasExtra("npa", "1"));

    auto lastInterstitialAfterReload = [&] {
        MobAdsNetwork::instance->LoadInterstitial();
        auto list = net.requests(AdFormat::Interstitial);
        EXPECT_FALSE(list.empty());
        return list.back();
    };
    ASSERT_TRUE(ui.clickButton("Experience.I_Agree")) << "consent dialog";
    EXPECT_EQ(PlayerPrefs::getInt("ConsentSet"), 1);
    AdRequestRecord agreed = lastInterstitialAfterReload();
    EXPECT_EQ(agreed.extras.count("npa"), 0u);
    EXPECT_EQ(agreed.keywords, std::vector<std::string>{"game"});

    // Taken back later from the settings panel.
    ASSERT_TRUE(ui.clickButton("SoundsManager.SettingsPanel"));
    ASSERT_TRUE(ui.clickButton("Experience.ShowPrivacyChoices"));
    ASSERT_TRUE(ui.clickButton("Experience.Not_Agree"));
    ASSERT_TRUE(ui.clickButton("SoundsManager.SettingsPanelOk"));
    EXPECT_EQ(PlayerPrefs::getInt("ConsentSet"), 0);
    EXPECT_TRUE(lastInterstitialAfterReload().hasExtra("npa", "1"));
}

}  // namespace
}  // namespace flume
