// A slide as long as the content allows rides as a short one does: the last level's slide laid end
// to end up to the length limit, played through the game by the bot to its finish.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/GameContent.h"
#include "playflow/gameManager.h"
#include "soak/GameRun.h"
#include "soak/RepeatedLevel.h"
#include "soak/ScratchDir.h"

namespace flume::test {
namespace {

TEST(LongSlideTest, TheBotRidesASlideAsLongAsALevelMayBeToItsFinish) {
    ScratchDir dir;
    constexpr int kLast = 14;  // level 15, the longest shipped slide
    ASSERT_EQ(writeRepeatedLevel(dir.path(), kLast, 10, LevelLimits::kLength - 1), "");
    setenv("FLUME_CONTENT_DIR", dir.path().c_str(), 1);
    GameRun run;
    unsetenv("FLUME_CONTENT_DIR");
    const TrackGeometry& track = run.session().content()->track(kLast);
    ASSERT_GT(track.length, LevelLimits::kLength - 3) << "the slide is as long as a level may be";

    run.enterLevel(kLast + 1);
    // About nine minutes at the bot's pace; the limit only stops a stuck ride.
    run.runUntil(1500, [&] { return run.outcome() != LevelOutcome::Playing; });
    ASSERT_EQ(run.outcome(), LevelOutcome::Completed) << "not at the finish: thrown off, or still on the slide";
    ASSERT_TRUE(run.level());
    EXPECT_GT(run.level()->CoinsCounter, static_cast<int>(track.coins.size()) * 9 / 10)
        << "most of the coins along the way, as on the short slide";
}

}  // namespace
}  // namespace flume::test
