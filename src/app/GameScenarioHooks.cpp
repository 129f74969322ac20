#include "app/GameScenarioHooks.h"

#include "app/AutoplayBot.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"

namespace flume {

ScenarioHooks gameScenarioHooks(Engine& engine, AutoplayBot& bot) {
    AdNetwork& ads = engine.service<AdNetwork>();
    ScenarioHooks hooks;
    hooks.setAdsFill = [&ads](bool fill) {
        for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
            ads.settings.fill(f) = fill ? AdFill::always() : AdFill::never();
    };
    hooks.finishAd = [&ads](const std::string& how) -> std::string {
        auto finish = how == "watch"   ? AdNetwork::Finish::Watched
                      : how == "close" ? AdNetwork::Finish::ClosedEarly
                                       : AdNetwork::Finish::FailedToShow;
        return ads.finishFullScreenAd(finish) ? "" : "no full-screen ad open";
    };
    hooks.bannerShown = [&ads] { return ads.bannerShowing(); };
    hooks.setBot = [&bot](bool on) { bot.setSteering(on); };
    hooks.frame = [&bot] { bot.frame(); };
    return hooks;
}

}  // namespace flume
