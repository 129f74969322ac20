#pragma once
// What the test ads look like in the player, drawn over the game from the ad network's state, and
// how they answer a finger:
//
//   banner         a strip across the top of the screen while a banner is seen; a tap on it is a
//                  tap on the banner
//   interstitial   covers the screen; its close control appears kCloseDelay seconds after it
//                  opened (a countdown shows until then)
//   rewarded       covers the screen with a kRewardSeconds countdown; when it runs out the video
//                  counts as watched (the reward is paid and the ad closes); its close control,
//                  there after kCloseDelay as on the interstitial, closes it early without the reward
//
// A full-screen ad takes every touch that begins while it is open, and acts on taps: a tap (down
// and up on the same part of the same ad) on the close control closes it, anywhere else on an
// interstitial it is a click on the ad. A touch that began before the ad opened is never the ad's
// (AdTouchGuard cancels it in the game), and a tap begun within kTapGrace of the ad opening does
// nothing: it was meant for the panel the ad came over. Escape (the back key), Return and gamepad
// A/B work the close control once it shows. Times are the engine's real seconds, the clock the
// network opens ads on.
#include <vector>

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
    static constexpr double kCloseDelay = 2.0;
    static constexpr double kRewardSeconds = 5.0;
    static constexpr double kTapGrace = 0.5;

    // After each engine frame: ends a rewarded video whose countdown has run out.
    void update(AdNetwork& ads, double now);

    // A pointer (any id the caller keeps for it) going down at a screen point (pixels, y up) on a
    // `width` × `height` screen. True when the overlay takes it, with everything it does until it
    // lifts: a full-screen ad is open, or it went down on the banner.
    bool pointerDown(long long pointer, Vector2 point, int width, int height, const AdNetwork& ads, double now);
    // Its lift; true when the pointer was the overlay's. A tap then acts as the top of the file says.
    bool pointerUp(long long pointer, Vector2 point, int width, int height, AdNetwork& ads, double now);
    // Forgets the pointers it holds (the window lost focus: their lifts will not come).
    void releaseAll() { presses_.clear(); }
    // A key; true when the overlay took it.
    bool key(KeyCode k, AdNetwork& ads, double now);

    void draw(gl::GlCanvas& canvas, gl::GlFont& font, int width, int height, const AdNetwork& ads, double now) const;

    // The banner's strip and the close control, sized for a phone held upright whatever the
    // screen's shape (a unit is a 360th of the width of the upright phone the screen holds).
    static Rect bannerRect(int width, int height);
    static Rect closeRect(int width, int height);
    // Whether what the overlay draws hides the whole screen (a full-screen ad is open), so that
    // the game under it need not be drawn.
    static bool coversScreen(const AdNetwork& ads);
    // Whether the open ad shows its close control.
    static bool closeShown(const AdNetwork& ads, double now);
    // Seconds until the open ad's close control shows (0 once it does, or with no ad open).
    static double closeShownIn(const AdNetwork& ads, double now);

private:
    enum class Target { None, Close, Ad, Banner };
    struct Press {
        long long pointer;
        Target target;
        double openedAt;  // of the ad it went down on
    };
    Target targetAt(Vector2 point, int width, int height, const AdNetwork& ads) const;
    bool close(AdNetwork& ads, double now);

    std::vector<Press> presses_;
};

}  // namespace flume
