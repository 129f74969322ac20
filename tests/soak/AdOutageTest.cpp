// The ad network failing every request (no fill for any format, and every full-screen show failing)
// for ten minutes of game time: the game plays on without a crash or an error line, and a frame
// costs no more than in a run with ads (within 10 %, checked in the long form, which runs alone).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Time.h"
#include "soak/GameRun.h"
#include "soak/SoakMode.h"

namespace flume::test {
namespace {

struct RunCost {
    double wallSeconds = 0;
    std::uint64_t frames = 0;
    double gameSeconds = 0;
    std::vector<std::string> errors;  // the error lines the log still holds
    std::size_t errorCount = 0;       // every one written
    double perFrame() const { return wallSeconds / static_cast<double>(frames); }
};

// The bot plays from the splash screen through the levels, then goes on replaying them until
// `gameSeconds` of game time have passed.
RunCost play(bool outage, double gameSeconds) {
    GameRun run;
    if (outage) {
        AdNetwork& ads = run.engine().service<AdNetwork>();
        for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) ads.settings.fill(f) = AdFill::never();
        ads.settings.failToShow = true;
    }
    const auto t0 = std::chrono::steady_clock::now();
    const std::uint64_t frame0 = Time::frameCount();
    run.session().enterFirstScene();
    std::ostringstream lines;
    const int lastLevel = gameSeconds >= 300 ? 15 : 2;
    EXPECT_EQ(run.playLevels(1, lastLevel, lines), 0) << lines.str();
    for (int n = 1; Time::timeAsDouble() < gameSeconds; n = n % 15 + 1) {
        run.enterLevel(n);
        run.runUntil(120, [&] { return run.outcome() != LevelOutcome::Playing; });
        EXPECT_EQ(run.outcome(), LevelOutcome::Completed) << "level " << n;
        run.runUntil(4, [] { return false; });  // the completion's ad request and panel
    }
    RunCost cost;
    cost.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    cost.frames = Time::frameCount() - frame0;
    cost.gameSeconds = Time::timeAsDouble();
    cost.errors = run.session().capture()->errors();
    cost.errorCount = run.session().capture()->errorCount();
    return cost;
}

TEST(AdOutage, TenMinutesOfFailedRequestsCostNoMoreThanAds) {
    const double seconds = longSoak() ? 600 : 60;
    // Normal and outage runs alternate; the cheapest of each counts, so that a busy moment of the
    // machine does not decide.
    const int rounds = longSoak() ? 5 : 1;
    double normal = 1e30, outage = 1e30;
    for (int r = 0; r < rounds; ++r) {
        const RunCost withAds = play(false, seconds);
        const RunCost without = play(true, seconds);
        ASSERT_GE(without.gameSeconds, seconds);
        for (const RunCost* cost : {&withAds, &without})
            EXPECT_EQ(cost->errorCount, 0u) << (cost->errors.empty() ? "" : cost->errors.front());
        normal = std::min(normal, withAds.perFrame());
        outage = std::min(outage, without.perFrame());
    }
    std::printf("ad outage: a frame costs %.1f us with every ad request failing, %.1f us with ads (%.3f x)\n",
                outage * 1e6, normal * 1e6, outage / normal);
    if (longSoak()) {
        EXPECT_LE(outage, normal * 1.10) << "a frame costs " << outage * 1e6 << " us with the network failing, "
                                         << normal * 1e6 << " us with ads";
    }
}

}  // namespace
}  // namespace flume::test
