/*
 * Answers touches, keys and passing time for the open ad or banner, and draws it. Ad state is read
 * from the network on each call; the only state kept here is the list of presses the overlay has
 * taken. pointerDown records which part of which ad was hit, and pointerUp acts only if that still
 * holds at the lift. Drawing and hit testing share bannerRect and closeRect, so what is seen and
 * what answers stay together. Taps and keys both close through close, which refuses until the
 * control shows.
 */
#include "app/player/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/render/gl/GlCanvas.h"
#include "platform/render/gl/GlText.h"

namespace flume {

namespace {

// A phone banner is 50 of 360 units of the phone's width; on a screen wider than a phone held
// upright, the upright phone it holds sets the unit.
float unit(int width, int height) { return std::min(float(width), float(height) * 9.0f / 16.0f) / 360.0f; }

// A finger-sized margin around the close control.
Rect closeHitArea(Rect c) { return {c.x - c.width * 0.3f, c.y - c.height * 0.3f, c.width * 1.6f, c.height * 1.6f}; }

void label(gl::GlCanvas& canvas, gl::GlFont& font, const std::string& text, Rect box, float px, Color c,
           TextAnchor anchor = TextAnchor::MiddleCenter) {
    gl::GlText::draw(canvas, font, gl::GlText::codepoints(std::string_view(text)), box, {px, anchor, 1, c});
}

}  // namespace

Rect AdOverlay::bannerRect(int width, int height) {
    // Whole pixels: 1080 × 1920 has a unit of 3 and a strip of 150, while 1920 × 1080 takes its
    // unit from the height, 607.5 / 360 = 1.6875, and gets 84.
    float h = std::round(50 * unit(width, height));
    return {0, float(height) - h, float(width), h};
}

Rect AdOverlay::closeRect(int width, int height) {
    // At a unit of 3 the control is 132 pixels square, 36 in from the top and right edges.
    float s = 44 * unit(width, height), m = 12 * unit(width, height);
    return {float(width) - s - m, float(height) - s - m, s, s};
}

bool AdOverlay::coversScreen(const AdNetwork& ads) { return ads.openFullScreenAd().has_value(); }

double AdOverlay::closeShownIn(const AdNetwork& ads, double now) {
    auto open = ads.openFullScreenAd();
    return open ? std::max(0.0, open->openedAt + kCloseDelay - now) : 0.0;
}

bool AdOverlay::closeShown(const AdNetwork& ads, double now) {
    // The ad is tested too, because closeShownIn also answers 0 when none is open.
    return ads.openFullScreenAd() && closeShownIn(ads, now) <= 0;
}

void AdOverlay::update(AdNetwork& ads, double now) {
    auto open = ads.openFullScreenAd();
    // Only a rewarded video ends by time; an interstitial waits for close.
    if (open && open->format == AdFormat::Rewarded && now - open->openedAt >= kRewardSeconds)
        ads.finishFullScreenAd(AdNetwork::Finish::Watched);
}

bool AdOverlay::close(AdNetwork& ads, double now) {
    auto open = ads.openFullScreenAd();
    // targetAt reports Close by position alone, so this check is what makes a tap or key during
    // the countdown do nothing.
    if (!open || !closeShown(ads, now)) return false;
    bool rewarded = open->format == AdFormat::Rewarded;
    return ads.finishFullScreenAd(rewarded ? AdNetwork::Finish::ClosedEarly : AdNetwork::Finish::Watched);
}

AdOverlay::Target AdOverlay::targetAt(Vector2 p, int width, int height, const AdNetwork& ads) const {
    // An open full-screen ad claims every point, so the banner cannot be hit while it is up.
    if (ads.openFullScreenAd()) return closeHitArea(closeRect(width, height)).contains(p) ? Target::Close : Target::Ad;
    if (ads.bannerShowing() && bannerRect(width, height).contains(p)) return Target::Banner;
    return Target::None;
}

bool AdOverlay::pointerDown(long long pointer, Vector2 p, int width, int height, const AdNetwork& ads, double now) {
    // A second down without a lift would leave two presses for one pointer, and pointerUp would
    // find the stale one first.
    std::erase_if(presses_, [pointer](const Press& q) { return q.pointer == pointer; });
    Target t = targetAt(p, width, height, ads);
    if (t == Target::None) return false;
    auto open = ads.openFullScreenAd();
    // Down so soon after the ad came up, the finger was already on its way to what is under it:
    // the touch is the ad's (the game is covered) but its tap does nothing.
    if (open && now - open->openedAt < kTapGrace) t = Target::None;
    // The opening time identifies the ad at the lift. A press within the grace time is stored as
    // None, so that its lift is still taken.
    presses_.push_back({pointer, t, open ? open->openedAt : 0.0});
    return true;
}

bool AdOverlay::pointerUp(long long pointer, Vector2 p, int width, int height, AdNetwork& ads, double now) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [pointer](const Press& q) { return q.pointer == pointer; });
    // A touch whose down was not taken here stays the game's, even if an ad has opened since.
    if (it == presses_.end()) return false;
    Press press = *it;
    presses_.erase(it);
    auto open = ads.openFullScreenAd();
    // An ad opened at 15 does not answer a press made on one opened at 12. With no ad open, only a
    // banner press still counts.
    bool sameAd = open ? open->openedAt == press.openedAt : press.target == Target::Banner;
    // The lift is taken even when its tap is dropped. Presses stored as None end here, as targetAt
    // gives Close or Ad while their ad is open.
    if (!sameAd || targetAt(p, width, height, ads) != press.target) return true;
    switch (press.target) {
        case Target::Close: close(ads, now); break;
        case Target::Ad: ads.clickFullScreenAd(); break;
        case Target::Banner: ads.clickBanner(); break;
        case Target::None: break;
    }
    return true;
}

bool AdOverlay::key(KeyCode k, AdNetwork& ads, double now) {
    if (!ads.openFullScreenAd()) return false;
    // The result of close is ignored: during the countdown the key is taken but closes nothing.
    if (k == KeyCode::Escape || k == KeyCode::Return || k == KeyCode::KeypadEnter || k == KeyCode::JoystickButton0 ||
        k == KeyCode::JoystickButton1)
        close(ads, now);
    // Every other key is swallowed too: the ad is in front of the game.
    return true;
}

void AdOverlay::draw(gl::GlCanvas& canvas, gl::GlFont& font, int width, int height, const AdNetwork& ads, double now) const {
    const float u = unit(width, height);
    const Color ink{0.15f, 0.15f, 0.18f, 1};
    if (auto open = ads.openFullScreenAd()) {
        const bool rewarded = open->format == AdFormat::Rewarded;
        const Rect screen{0, 0, float(width), float(height)};
        canvas.rect(screen, rewarded ? Color{0.10f, 0.12f, 0.22f, 1} : Color{0.12f, 0.16f, 0.14f, 1});
        Rect card{width * 0.08f, height * 0.3f, width * 0.84f, height * 0.4f};
        canvas.rect(card, Color{0.96f, 0.96f, 0.97f, 1}, 16 * u);
        Rect badge{card.x + 14 * u, card.yMax() - 34 * u, 64 * u, 22 * u};
        canvas.rect(badge, Color{1, 0.78f, 0.1f, 1}, 5 * u);
        label(canvas, font, "Test Ad", badge, 12 * u, ink);
        label(canvas, font, rewarded ? "Rewarded video" : "Interstitial", {card.x, card.center().y + 20 * u, card.width, 50 * u},
              28 * u, ink);
        // Held at 0 or more, so the bar's width cannot turn negative if now lies before the
        // opening.
        double elapsed = std::max(0.0, now - open->openedAt);
        if (rewarded) {
            double left = std::max(0.0, kRewardSeconds - elapsed);
            // Rounded up: 0.2 s left still reads 1, and 0 appears only once the time has run out.
            label(canvas, font, "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s",
                  {card.x, card.center().y - 40 * u, card.width, 40 * u}, 20 * u, ink);
            Rect track{card.x + 24 * u, card.y + 28 * u, card.width - 48 * u, 10 * u};
            canvas.rect(track, Color{0.85f, 0.86f, 0.9f, 1}, 5 * u);
            float f = static_cast<float>(std::min(1.0, elapsed / kRewardSeconds));
            canvas.rect({track.x, track.y, track.width * f, track.height}, Color{0.2f, 0.7f, 0.4f, 1}, 5 * u);
        } else {
            label(canvas, font, open->unitId, {card.x, card.y + 20 * u, card.width, 30 * u}, 11 * u, Color{0.4f, 0.4f, 0.45f, 1});
        }
        Rect c = closeRect(width, height);
        if (closeShown(ads, now)) {
            canvas.rect(c, Color{0, 0, 0, 0.55f}, c.width * 0.5f);
            label(canvas, font, "\xC3\x97", c, 30 * u, Color{1, 1, 1, 1});
        } else {
            // Rounded up as well: 1.3 s left shows 2.
            int left = static_cast<int>(std::ceil(closeShownIn(ads, now)));
            label(canvas, font, std::to_string(std::max(left, 1)), c, 18 * u, Color{1, 1, 1, 0.7f});
        }
        return;
    }
    if (ads.bannerShowing()) {
        Rect b = bannerRect(width, height);
        canvas.rect(b, Color{0.97f, 0.97f, 0.98f, 1});
        // With y up, this line lies on the strip's lower edge, towards the game, and stays at
        // least a pixel thick on screens with a unit below 1.
        canvas.rect({b.x, b.y, b.width, std::max(1.0f, u)}, Color{0.75f, 0.75f, 0.8f, 1});
        Rect badge{8 * u, b.center().y - 11 * u, 56 * u, 22 * u};
        canvas.rect(badge, Color{1, 0.78f, 0.1f, 1}, 5 * u);
        label(canvas, font, "Test Ad", badge, 11 * u, ink);
        // The badge ends at 64 units, so the text starts 8 after it and stops 8 short of the right
        // edge.
        label(canvas, font, "Flume test banner", {72 * u, b.center().y, b.width - 80 * u, 20 * u}, 15 * u, ink, TextAnchor::MiddleLeft);
        label(canvas, font, ads.bannerUnitId(), {72 * u, b.center().y - 18 * u, b.width - 80 * u, 16 * u}, 9 * u,
              Color{0.45f, 0.45f, 0.5f, 1}, TextAnchor::MiddleLeft);
    }
}

}  // namespace flume
