/*
 * Ties scenario commands to the engine's ad network and the autoplay bot. Each hook is a lambda
 * that holds the AdNetwork or the bot by reference, so both must outlive the returned hooks. Ad
 * commands go straight to the network, while the bot's hooks only switch its steering or let it
 * act.
 */
#include "app/GameScenarioHooks.h"

#include <cstdio>
#include <string>

#include "app/AdOverlay.h"
#include "app/AutoplayBot.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace flume {

ScenarioHooks gameScenarioHooks(Engine& engine, AutoplayBot& bot) {
    AdNetwork& ads = engine.service<AdNetwork>();
    ScenarioHooks hooks;
    hooks.setAdsFill = [&ads](bool fill) {
        for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
            ads.settings.fill(f) = fill ? AdFill::always() : AdFill::never();
    };
    hooks.finishAd = [&ads](const std::string& how) -> std::string {
        auto open = ads.openFullScreenAd();
        if (!open) return "no full-screen ad open";
        // Every word but "watch" and "close" counts as a failed show, which, like a watched
        // rewarded ad, needs no close control.
        auto finish = how == "watch"   ? AdNetwork::Finish::Watched
                      : how == "close" ? AdNetwork::Finish::ClosedEarly
                                       : AdNetwork::Finish::FailedToShow;
        // Closing is done with the close control, which shows only after a moment; an
        // interstitial is left that way even when watched.
        bool byClose = finish == AdNetwork::Finish::ClosedEarly ||
                       (finish == AdNetwork::Finish::Watched && open->format == AdFormat::Interstitial);
        double wait = AdOverlay::closeShownIn(ads, Time::realtimeAsDouble());
        // Refusing leaves the ad open, so a script can wait and try again; with 0.75 s left the
        // reason ends in "0.75 s to go)".
        if (byClose && wait > 0) {
            char left[32];
            std::snprintf(left, sizeof left, "%.2f", wait);
            return "its close control not shown yet (it shows " + std::to_string(static_cast<int>(AdOverlay::kCloseDelay)) +
                   " s after the ad opens; " + left + " s to go)";
        }
        return ads.finishFullScreenAd(finish) ? "" : "no full-screen ad open";
    };
    hooks.bannerShown = [&ads] { return ads.bannerShowing(); };
    hooks.setBot = [&bot](bool on) { bot.setSteering(on); };
    hooks.beforeFrame = [&bot] { bot.act(); };
    return hooks;
}

}  // namespace flume
