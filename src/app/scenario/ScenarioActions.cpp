/*
 * Carries out script commands that bypass the game's controls, and separately tells whether an
 * open full-screen ad blocks a finger command. Both functions work from the parsed command and
 * keep nothing between calls. In actOnGame an empty optional means the command belongs to someone
 * else, which differs from an empty string, meaning it was done.
 */
#include "app/scenario/ScenarioActions.h"

#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/ScenarioText.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace flume {

std::optional<std::string> actOnGame(Engine& engine, const ScenarioHooks& hooks, const ScenarioCommand& c) {
    switch (c.op) {
        case ScenarioOp::Call:
            // An unset hook becomes a script failure instead of being called.
            if (!hooks.call) return "expected to call " + plain(c.word) + ", got no game to call it on";
            return hooks.call(c.word);
        case ScenarioOp::SetTimescale:
            Time::setTimeScale(static_cast<float>(c.number));
            return "";
        case ScenarioOp::AdsLatency:
            engine.service<AdNetwork>().settings.latencySeconds = static_cast<float>(c.number);
            return "";
        case ScenarioOp::AdsCap:
            engine.service<AdNetwork>().settings.interstitialCapSeconds = static_cast<float>(c.number);
            return "";
        case ScenarioOp::PlaceRider: {
            // Reads x, y and z by index without a size check, so the command must arrive with at
            // least three numbers.
            Vector3 p{float(c.numbers[0]), float(c.numbers[1]), float(c.numbers[2])};
            if (!hooks.placeRider) return "expected to place the rider, got no game to place it in";
            return hooks.placeRider(p);
        }
        default:
            return std::nullopt;
    }
}

std::string adInTheWay(Engine& engine, const ScenarioCommand& c) {
    std::string what;
    switch (c.op) {
        case ScenarioOp::Press: what = "to press "; break;
        case ScenarioOp::Down: what = "pointer down on "; break;
        case ScenarioOp::Up: what = "pointer up on "; break;
        case ScenarioOp::Slide: what = "to move the slider "; break;
        // Other commands, such as keys and waits, are not held up by an ad.
        default: return "";
    }
    // An engine without an ad network is treated as having no ad open, so the finger command
    // proceeds.
    auto* net = engine.findService<AdNetwork>();
    auto open = net ? net->openFullScreenAd() : std::nullopt;
    if (!open) return "";
    return "expected " + what + plain(c.word) + ", got the open " + adFormatName(open->format) +
           " ad in the way (finish it with ad watch, ad close or ad fail-show)";
}

}  // namespace flume
