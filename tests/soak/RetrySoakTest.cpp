// Retry, again and again, in one process: after every reload of the level the counts of objects,
// components, routines, timers, physics bodies and audio voices are back where they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "playflow/gameManager.h"
#include "soak/GameRun.h"
#include "soak/SoakMode.h"

namespace flume::test {
namespace {

// Pause, then Retry on the pause panel; runs up to the new level's first frame and presses OK.
void retryFromPause(GameRun& run) {
    ASSERT_EQ(run.press("gameManager.Pause"), "");
    run.frame();
    ASSERT_EQ(run.press("gameManager.Retry"), "");
    ASSERT_TRUE(run.untilNextSceneFrame(5)) << "no new level after Retry";
    ASSERT_EQ(run.pressWhenReady("gameManager.OK_Objective"), "");
}

TEST(RetrySoak, CountsReturnAfterEveryRetry) {
    const int retries = soakCount(25, 1000);
    GameRun run;
    run.enterLevel(1);
    run.runUntil(6, [] { return false; });
    retryFromPause(run);  // the first reload fills what is made once per run
    // Counts per level index: every Retry plays the same level again, whatever the level had done
    // when it was pressed; kept by index so that a change of level shows as a count of its own.
    std::map<int, GameCounts> settled{{run.level()->LevelNumber, run.counts()}};
    ASSERT_GT(settled.begin()->second.bodies, 0u);

    for (int i = 0; i < retries; ++i) {
        // Each round plays a different while on the slide (the pause button comes with the race,
        // after the 3 s countdown): at the start, among the coins, near or at the finish.
        const double seconds = 3.5 + (i * 37 % 300) / 10.0;
        run.runUntil(seconds, [&] { return run.outcome() != LevelOutcome::Playing; });
        if (run.outcome() == LevelOutcome::Playing) {
            retryFromPause(run);
        } else {
            // An outcome's panel carries its own Retry; the rating prompt may come up over it.
            run.runUntil(10, [] { return false; });
            run.press("gameManager.RateNotNow");
            ASSERT_EQ(run.press("gameManager.Retry"), "");
            ASSERT_TRUE(run.untilNextSceneFrame(5));
            ASSERT_EQ(run.pressWhenReady("gameManager.OK_Objective"), "");
        }
        if (HasFatalFailure()) return;
        const auto [it, first] = settled.try_emplace(run.level()->LevelNumber, run.counts());
        if (!first) {
            ASSERT_EQ(run.counts(), it->second) << "after retry " << i + 1 << ", level index " << it->first;
        }
    }
}

// With no ad ever filling, the game asks again after every failure: two log lines a frame. Over the
// retries the log keeps a bounded history, not every line of the run.
TEST(RetrySoak, TheLogKeepsABoundedHistoryWhenNoAdFills) {
    Options options = GameRun::headlessOptions();
    options.adsFill = false;
    GameRun run(options);
    run.enterLevel(1);
    const int retries = soakCount(20, 1000);
    for (int i = 0; i < retries; ++i) {
        run.runUntil(8, [] { return false; });
        retryFromPause(run);
        if (HasFatalFailure()) return;
    }
    const CaptureSink& log = *run.session().capture();
    EXPECT_GT(log.endLine(), log.capacity() * 3 / 2) << "the run logs more than the log keeps";
    EXPECT_LE(log.lines().size(), log.capacity());
    std::printf("log: %zu lines written, %zu kept\n", log.endLine(), log.lines().size());
}

}  // namespace
}  // namespace flume::test
