// With no ad to fill, the game asks again after every failure. Headless (and in a driven window)
// the stand-in network answers on the next frame, as scripts expect; a person at the window meets
// a network that takes a second to answer, as a real one does, so the game asks about once a second,
// and that fills at most one interstitial in its frequency cap.
#include <gtest/gtest.h>

#include "app/host/GameSession.h"
#include "content/GameContent.h"
#include "platform/ads/AdNetwork.h"

namespace flume {
namespace {

std::size_t failedLoadsInTenSeconds(bool window) {
    Options options;
    options.headless = !window;
    options.prefs = ":memory:";
    options.adsFill = false;
    GameSession session(options);
    EXPECT_EQ(session.start(), "");
    session.enterFirstScene();
    for (int frame = 0; frame < 120 * 10; ++frame) session.engine().tick(1.0f / 120);
    return session.engine().service<AdNetwork>().requestCount();
}

TEST(WindowAdLatency, TheWindowsNetworkAnswersAfterASecondAndHeadlessOnTheNextFrame) {
    const std::size_t window = failedLoadsInTenSeconds(true), headless = failedLoadsInTenSeconds(false);
    std::printf("ad requests in ten seconds of menus with no fill: %zu in the window, %zu headless\n", window, headless);
    EXPECT_GT(window, 0u);
    EXPECT_LE(window, 3u * 10 + 3) << "about one a second for each ad the menus keep asking for";
    EXPECT_GT(headless, 10 * window) << "headless keeps the next frame's answer";
}

// The window's network caps interstitials as the content says; headless runs and scripts fill every one.
TEST(WindowAdLatency, OnlyAPersonsWindowCapsInterstitials) {
    for (bool window : {true, false}) {
        Options options;
        options.headless = !window;
        options.prefs = ":memory:";
        GameSession session(options);
        ASSERT_EQ(session.start(), "");
        const float cap = session.engine().service<AdNetwork>().settings.interstitialCapSeconds;
        EXPECT_FLOAT_EQ(cap, window ? session.content()->data.settings.interstitialCapSeconds : 0) << window;
    }
    Options scripted;
    scripted.script = "any.scenario";
    scripted.prefs = ":memory:";
    GameSession session(scripted);
    ASSERT_EQ(session.start(), "");
    EXPECT_FLOAT_EQ(session.engine().service<AdNetwork>().settings.interstitialCapSeconds, 0) << "a driven window";
}

}  // namespace
}  // namespace flume
