/*
 * Judges what the game has asked of the device and the ad network by reading the records that
 * Application and AdNetwork keep. The address checks search the list of opened addresses from a
 * cursor onward, while the ad checks look only at the last request of one format. The cursor is
 * the one piece of state kept here, and only a matched address moves it, so the order of address
 * checks in a script matters.
 */
#include "app/scenario/ScenarioRecords.h"

#include <vector>

#include "app/scenario/ScenarioText.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"

namespace flume {

namespace {

// Any name other than the first two gives Rewarded, so names have to be valid before they get
// here.
AdFormat formatNamed(const std::string& name) {
    return name == "banner" ? AdFormat::Banner : name == "interstitial" ? AdFormat::Interstitial : AdFormat::Rewarded;
}

// The addresses from `from` on, a few of them, for a message.
std::string listed(const std::vector<std::string>& urls, std::size_t from) {
    if (from >= urls.size()) return "none";
    std::string out;
    constexpr std::size_t kShown = 3;
    for (std::size_t i = from; i < urls.size() && i < from + kShown; ++i) out += (out.empty() ? "" : ", ") + shown(urls[i]);
    // With five addresses from the starting point on, three are written out and the rest become
    // "and 2 more".
    if (urls.size() - from > kShown) out += " and " + std::to_string(urls.size() - from - kShown) + " more";
    return out;
}

std::string adRequest(const AdNetwork& net, const ScenarioCommand& c) {
    const std::string& format = c.words[0];
    const bool wantNpa = c.words[1] == "npa";
    const std::string want = std::string("the last ") + format + " request " +
                             (wantNpa ? "with \"npa\" = \"1\"" : "without \"npa\"") + " and the keyword \"game\"";
    const auto& last = net.lastRequest(formatNamed(format));
    if (!last) return "expected " + want + ", got no " + format + " request";
    bool game = false;
    for (const std::string& k : last->keywords) game = game || k == "game";
    // The keyword is tested before "npa", so when both are wrong the message speaks of the
    // keywords.
    if (!game) {
        std::string keywords;
        for (const std::string& k : last->keywords) keywords += (keywords.empty() ? "" : ", ") + shown(k);
        return "expected " + want + ", got keywords " + (keywords.empty() ? "none" : keywords);
    }
    auto npa = last->extras.find("npa");
    // The two wishes are not mirror images: wanting it requires the value "1", while not wanting
    // it requires the key to be absent, so "npa" = "0" fails either way.
    if (wantNpa && !last->hasExtra("npa", "1"))
        return "expected " + want + ", got " + (npa == last->extras.end() ? "no \"npa\"" : "\"npa\" = " + shown(npa->second));
    if (!wantNpa && npa != last->extras.end()) return "expected " + want + ", got \"npa\" = " + shown(npa->second);
    return "";
}

}  // namespace

ScenarioRecords::ScenarioRecords(Engine& engine) : urlCursor_(engine.application().openedUrls.size()) {}

std::optional<std::string> ScenarioRecords::check(Engine& engine, const ScenarioCommand& c) {
    switch (c.op) {
        case ScenarioOp::ExpectUrl: {
            const std::vector<std::string>& urls = Application::openedUrls();
            for (std::size_t i = urlCursor_; i < urls.size(); ++i) {
                if (urls[i] != c.text) continue;
                // Addresses skipped on the way to the match are passed for good: with A then B
                // opened, finding B puts the cursor after both, and a later check for A fails. A
                // failed search leaves the cursor where it was.
                urlCursor_ = i + 1;
                return "";
            }
            return "expected the address " + shown(c.text) + " opened, got " + listed(urls, urlCursor_) +
                   " after the url cursor";
        }
        case ScenarioOp::ExpectNoUrl: {
            const std::vector<std::string>& urls = Application::openedUrls();
            if (urlCursor_ >= urls.size()) return "";
            return "expected no address opened after the url cursor, got " + listed(urls, urlCursor_);
        }
        case ScenarioOp::ExpectQuit:
            return Application::quitRequested() ? "" : "expected the game to ask to quit, got no such request";
        case ScenarioOp::ExpectAdRequest:
            return adRequest(engine.service<AdNetwork>(), c);
        case ScenarioOp::ExpectAdUnit: {
            const std::string& format = c.words[0];
            const auto& last = engine.service<AdNetwork>().lastRequest(formatNamed(format));
            const std::string want = "expected the last " + format + " request for the ad unit " + plain(c.word);
            if (!last) return want + ", got no " + format + " request";
            return last->unitId == c.word ? "" : want + ", got " + plain(last->unitId);
        }
        case ScenarioOp::ExpectConsentMeta: {
            std::optional<bool> meta = engine.service<AdNetwork>().lastConsentMeta();
            // A flag that was never forwarded is a third state, "none", which matches neither
            // "true" nor "false".
            std::string got = !meta ? "none" : *meta ? "true" : "false";
            if (got == c.text) return "";
            return "expected the consent flag " + c.text + " forwarded to the mediation adapter, got " + got;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace flume
