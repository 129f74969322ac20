#pragma once
// What the test ads look like in the player, drawn over the game from the ad network's state:
//
//   banner         a strip across the top of the screen while a banner is seen; a tap on it is a
//                  tap on the banner
//   interstitial   covers the screen; its close button appears after kInterstitialClose seconds
//   rewarded       covers the screen with a kRewardSeconds countdown; when it runs out the video
//                  counts as watched (the reward is paid and the ad closes); its close button,
//                  there from the start, closes it early without the reward
//
// A full-screen ad takes every press; Escape (the back key), Return and gamepad A/B work its close
// button once it shows. Times are the engine's real seconds, the clock the network opens ads on.
#include "platform/core/Vector2.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Rect.h"

namespace flume {

class AdNetwork;
namespace gl {
class GlCanvas;
class GlFont;
}  // namespace gl

class AdOverlay {
public:
    static constexpr double kInterstitialClose = 2.0;
    static constexpr double kRewardSeconds = 5.0;

    // After each engine frame: ends a rewarded video whose countdown has run out.
    void update(AdNetwork& ads, double now);

    // A press at a screen point (pixels, y up) on a `width` × `height` screen. True when the
    // overlay takes it: a full-screen ad is open (its close button closes it) or it hit the banner.
    bool press(Vector2 point, int width, int height, AdNetwork& ads, double now);
    // A key; true when the overlay took it.
    bool key(KeyCode k, AdNetwork& ads, double now);

    void draw(gl::GlCanvas& canvas, gl::GlFont& font, int width, int height, const AdNetwork& ads, double now) const;

    static Rect bannerRect(int width, int height);
    static Rect closeRect(int width, int height);
    // Whether the open ad shows its close button.
    static bool closeShown(const AdNetwork& ads, double now);

private:
    bool close(AdNetwork& ads, double now);
};

}  // namespace flume
