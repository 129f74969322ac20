#include <gtest/gtest.h>

#include <memory>

#include "app/player/AdOverlay.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/core/Time.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "support/OffscreenGl.h"

namespace flume {
namespace {

using test::Frame;
using test::OffscreenGl;

constexpr int W = OffscreenGl::kWidth, H = OffscreenGl::kHeight;

class AdOverlayTest : public test::EngineFixture {
protected:
    AdNetwork& net = engine->service<AdNetwork>();
    AdOverlay overlay;
    double now() const { return Time::realtimeAsDouble(); }
    AdRequest request() { return AdRequest::Builder().addKeyword("game").build(); }

    // Loads and shows a full-screen ad of type T, open after this.
    template <class T>
    std::shared_ptr<T> open(int& rewards) {
        auto ad = std::make_shared<T>("unit");
        if constexpr (std::is_same_v<T, RewardedAd>) ad->onUserEarnedReward.add([&rewards](const Reward&) { ++rewards; });
        ad->loadAd(request());
        tick();
        ad->show();
        tick();
        return ad;
    }
    Frame draw(OffscreenGl& gl) {
        UiSystem::current().setScreenSize(W, H);
        gl.renderer.draw(W, H);
        overlay.draw(gl.renderer.canvas(), gl.renderer.font(), W, H, net, now());
        gl.renderer.finish();
        Frame f;
        f.rgba = gl.read(f.width, f.height);
        return f;
    }
};

bool paleGrey(const std::uint8_t* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; }

TEST_F(AdOverlayTest, BannerStripIsDrawnAcrossTheTopWhileTheBannerIsSeen) {
    FLUME_NEED_GL(gl);
    auto banner = std::make_shared<BannerView>("banner-unit", AdSize::SmartBanner, AdPosition::Top);
    banner->loadAd(request());
    tick();
    ASSERT_TRUE(net.bannerShowing());
    Frame f = draw(*gl);
    Rect strip = AdOverlay::bannerRect(W, H);
    EXPECT_EQ(strip.yMax(), float(H));
    int stripPixels = int(strip.width * strip.height);
    // Mostly the strip's pale grey (the badge and the text take the rest), and nothing below it.
    EXPECT_GT(f.count(0, int(strip.y) + 1, W, H, paleGrey), stripPixels * 6 / 10);
    EXPECT_EQ(f.count(0, 0, W, int(strip.y) - 1, paleGrey), 0);

    banner->hide();
    ASSERT_FALSE(net.bannerShowing());
    f = draw(*gl);
    EXPECT_EQ(f.count(0, 0, W, H, paleGrey), 0);
}

TEST_F(AdOverlayTest, InterstitialTapsCloseOnlyOnceTheControlShowsAndNeverInTheFirstMoment) {
    int rewards = 0;
    auto ad = open<InterstitialAd>(rewards);
    int leaving = 0;
    ad->onAdLeavingApplication.add([&leaving] { ++leaving; });
    ASSERT_TRUE(net.openFullScreenAd());
    const Vector2 close = AdOverlay::closeRect(W, H).center(), body{W / 2.0f, H / 2.0f};
    long long finger = 7;
    auto tap = [&](Vector2 down, Vector2 up) {
        ++finger;
        EXPECT_TRUE(overlay.pointerDown(finger, down, W, H, net, now()));
        EXPECT_TRUE(overlay.pointerUp(finger, up, W, H, net, now()));
        tick(2);
    };
    // Just opened: taps are the ad's, but were meant for what it covered; nothing happens.
    tap(body, body);
    EXPECT_EQ(leaving, 0);
    // Before the close control shows: its place does nothing, nor does Escape; the body is a click.
    runFor(float(AdOverlay::kTapGrace));
    EXPECT_FALSE(AdOverlay::closeShown(net, now()));
    EXPECT_GT(AdOverlay::closeShownIn(net, now()), 0.0);
    tap(close, close);
    EXPECT_TRUE(overlay.key(KeyCode::Escape, net, now()));
    EXPECT_TRUE(net.openFullScreenAd());
    tap(body, body);
    EXPECT_EQ(leaving, 1);
    // Shown: a tap that leaves the control before lifting does nothing; a real tap closes.
    runFor(float(AdOverlay::kCloseDelay));
    EXPECT_TRUE(AdOverlay::closeShown(net, now()));
    tap(close, body);
    EXPECT_TRUE(net.openFullScreenAd());
    tap(close, close);
    EXPECT_FALSE(net.openFullScreenAd());
    EXPECT_EQ(leaving, 1);
    // With no ad open, touches away from the banner belong to the game, and so do lifts of
    // touches the overlay never took.
    EXPECT_FALSE(overlay.pointerDown(1, body, W, H, net, now()));
    EXPECT_FALSE(overlay.pointerUp(1, body, W, H, net, now()));
}

TEST_F(AdOverlayTest, RewardedVideoPaysAfterItsCountdownOrClosesEarlyWithoutPaying) {
    int rewards = 0;
    auto early = open<RewardedAd>(rewards);
    EXPECT_FALSE(AdOverlay::closeShown(net, now()));
    EXPECT_TRUE(overlay.key(KeyCode::Escape, net, now()));
    EXPECT_TRUE(net.openFullScreenAd()) << "no close before the control shows";
    runFor(float(AdOverlay::kCloseDelay));
    EXPECT_TRUE(overlay.key(KeyCode::Escape, net, now()));
    tick();
    EXPECT_FALSE(net.openFullScreenAd());
    EXPECT_EQ(rewards, 0);

    auto full = open<RewardedAd>(rewards);
    for (int i = 0; i < 290 && net.openFullScreenAd(); ++i) {
        overlay.update(net, now());
        tick();
    }
    EXPECT_TRUE(net.openFullScreenAd()) << "still counting down just before five seconds";
    runFor(0.2f);
    overlay.update(net, now());
    tick();
    EXPECT_FALSE(net.openFullScreenAd());
    EXPECT_EQ(rewards, 1);
}

}  // namespace
}  // namespace flume
