/*
 * Binds a script's hooks to the running game through small lambdas, each doing its work only when
 * the runner calls it. They hold references to the engine, the bot and the ad network, so these
 * must outlive the returned hooks. Hooks that can fail answer with text: empty means done,
 * anything else is the failure to report. The rider, level and sound objects are looked up on each
 * call instead of being captured, since a scene may not have them.
 */
#include "app/scenario/GameScenarioHooks.h"

#include <cstdio>
#include <string>

#include "app/player/AdOverlay.h"
#include "app/bot/AutoplayBot.h"
#include "app/scenario/ScenarioText.h"
#include "audio/SoundsManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiSystem.h"
#include "playflow/gameManager.h"
#include "rider/PlayerControl.h"
#include "scenes/GameHandlers.h"

namespace flume {

namespace {

// Turns the handler table's status into script text. The table gets the scenes as well as the
// name, so an existing handler still fails when no live component of its class is there to receive
// the call.
std::string callHandler(Engine& engine, const std::string& handler) {
    HandlerCall r = GameHandlers::table().call(handler, engine.scenes());
    switch (r.status) {
        case HandlerCall::Status::Done: return "";
        case HandlerCall::Status::Unknown: return "expected a handler named " + plain(handler) + ", got no such handler";
        case HandlerCall::Status::BadArguments: return "expected " + r.expected + ", got " + plain(handler);
        case HandlerCall::Status::NoLiveComponent:
            return "expected a live " + r.className + " to call " + plain(handler) + " on, got none";
    }
    return "";
}

// The rider is held until the start countdown releases it; only then may a script move it.
std::string placeRider(Vector3 p) {
    // Both the rider and the level must exist, and the level must not have started: once
    // IsGameStart is set the position is left untouched and the script gets a failure.
    PlayerControl* rider = PlayerControl::instance.get();
    gameManager* level = gameManager::instance.get();
    if (!rider || !level) return "expected a rider to place, got none (no level is being played)";
    if (level->IsGameStart) return "expected a held rider to place, got one already released";
    rider->transform()->setPosition(p);
    return "";
}

}  // namespace

ScenarioHooks gameScenarioHooks(Engine& engine, AutoplayBot& bot) {
    // Looked up once here, so the ad network has to be registered with the engine before the hooks
    // are built.
    AdNetwork& ads = engine.service<AdNetwork>();
    ScenarioHooks hooks;
    // One switch sets all three formats together; a script cannot fill banners alone through this
    // hook.
    hooks.setAdsFill = [&ads](bool fill) {
        for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
            ads.settings.fill(f) = fill ? AdFill::always() : AdFill::never();
    };
    hooks.finishAd = [&ads](const std::string& how) -> std::string {
        auto open = ads.openFullScreenAd();
        if (!open) return "no full-screen ad open";
        // Any word other than watch or close counts as a failed show, so the spelling has to be
        // checked before it gets here.
        auto finish = how == "watch"   ? AdNetwork::Finish::Watched
                      : how == "close" ? AdNetwork::Finish::ClosedEarly
                                       : AdNetwork::Finish::FailedToShow;
        // Closing is done with the close control, which shows only after a moment; an
        // interstitial is left that way even when watched.
        bool byClose = finish == AdNetwork::Finish::ClosedEarly ||
                       (finish == AdNetwork::Finish::Watched && open->format == AdFormat::Interstitial);
        // Seconds until the close control appears, measured on real time so that a changed time
        // scale does not affect it. A positive value refuses the finish: with 1.25 left, closing
        // early fails with "1.25 s to go", while a watched rewarded ad or a failed show goes
        // through at once.
        double wait = AdOverlay::closeShownIn(ads, Time::realtimeAsDouble());
        if (byClose && wait > 0) {
            char left[32];
            std::snprintf(left, sizeof left, "%.2f", wait);
            return "its close control not shown yet (it shows " + std::to_string(static_cast<int>(AdOverlay::kCloseDelay)) +
                   " s after the ad opens; " + left + " s to go)";
        }
        // The network has the last word: if it refuses the finish, the script sees the same text
        // as when no ad was open.
        return ads.finishFullScreenAd(finish) ? "" : "no full-screen ad open";
    };
    hooks.bannerShown = [&ads] { return ads.bannerShowing(); };
    hooks.bannerRect = [&ads, &engine]() -> std::optional<Rect> {
        if (!ads.bannerShowing()) return std::nullopt;
        // The screen size is read on each call, so the rectangle follows a resized window.
        const UiSystem& ui = engine.service<UiSystem>();
        return AdOverlay::bannerRect(ui.screenWidth(), ui.screenHeight());
    };
    hooks.setBot = [&bot](bool on) { bot.setSteering(on); };
    hooks.beforeFrame = [&bot] { bot.act(); };
    hooks.call = [&engine](const std::string& handler) { return callHandler(engine, handler); };
    hooks.placeRider = placeRider;
    // Gives null while no sounds manager exists, so callers must check before using the mixer.
    hooks.mixer = []() -> AudioMixer* {
        SoundsManager* sounds = SoundsManager::instance.get();
        return sounds ? sounds->Audio_Mixer.get() : nullptr;
    };
    return hooks;
}

}  // namespace flume
