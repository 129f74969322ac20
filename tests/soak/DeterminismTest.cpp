// The same inputs give the same ride: a level played with a fixed sequence of turn presses at frame
// times of 1/30, 1/60 and 1/120 s ends with the same outcome and coins, and two runs at one frame
// time leave the rider at the same position, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "playflow/gameManager.h"
#include "rider/PlayerControl.h"
#include "soak/GameRun.h"
#include "soak/SoakMode.h"

namespace flume::test {
namespace {

// A turn control pressed or let go, at a time after the race started.
struct Press {
    double at;
    int direction;  // -1 left, +1 right, 0 none held
};

struct Ride {
    LevelOutcome outcome = LevelOutcome::Playing;
    int coins = 0;
    Vector3 rider;
};

bool raceStarted(GameRun& run) { return run.level() && run.level()->IsGameStart; }

int heldDirection(const gameManager& gm) { return gm.IsRotatePlayer ? 1 : gm.IsRotatePlayerLeft ? -1 : 0; }

// The bot rides level `n` with its hands moving only on a grid of 0.1 s (it looks and presses at
// those moments; the controls stay as they are between), and its presses are kept. 0.1 s is a
// time every frame time here divides, and the fixed step too, so a press lands before the same
// physics step at every frame time.
constexpr double kGrid = 0.1;

bool onGrid(double t) { return std::fabs(t / kGrid - std::round(t / kGrid)) < 1e-3; }

// The rating prompt, which comes with a third completion in one process, would cover the controls
// on the way into the pool: these players have rated the game.
void noRatingPrompt() { PlayerPrefs::setInt(PrefKeys::RateUs, 1); }

std::vector<Press> recordBot(int n) {
    GameRun run;
    noRatingPrompt();
    run.enterLevel(n, false);
    run.runUntil(10, [&] { return raceStarted(run); });
    run.bot().setSteering(true);
    const double start = Time::timeAsDouble();
    std::vector<Press> presses;
    int held = 0;
    while (run.outcome() == LevelOutcome::Playing && Time::timeAsDouble() - start < 120) {
        const double t = Time::timeAsDouble() - start;
        if (!onGrid(t)) {
            run.engine().tick(run.dt());
            continue;
        }
        run.frame();  // the bot presses, then the frame runs
        const int now = heldDirection(*run.level());
        if (now != held) presses.push_back({std::round(t / kGrid) * kGrid, held = now});
    }
    return presses;
}

const char* handler(int direction, bool down) {
    if (direction > 0) return down ? "gameManager.RotationPlayer(true)" : "gameManager.RotationPlayer(false)";
    return down ? "gameManager.RotationPlayerLeft(true)" : "gameManager.RotationPlayerLeft(false)";
}

Ride replay(int n, float dt, const std::vector<Press>& presses) {
    GameRun run(GameRun::headlessOptions(dt));
    noRatingPrompt();
    run.enterLevel(n, false);
    run.runUntil(10, [&] { return raceStarted(run); });
    const double start = Time::timeAsDouble();
    std::size_t next = 0;
    int held = 0;
    while (run.outcome() == LevelOutcome::Playing && Time::timeAsDouble() - start < 120) {
        // A press due by this frame's start goes in before the frame (half a frame of slack for
        // the sum of float frame times).
        while (next < presses.size() && presses[next].at <= Time::timeAsDouble() - start + dt / 2) {
            if (held != 0) {
                EXPECT_EQ(run.hold(handler(held, false), false), "");
            }
            held = presses[next++].direction;
            if (held != 0) {
                EXPECT_EQ(run.hold(handler(held, true), true), "");
            }
        }
        run.frame();
    }
    Ride ride;
    ride.outcome = run.outcome();
    ride.coins = run.level()->CoinsCounter;
    if (PlayerControl* rider = PlayerControl::instance.get()) ride.rider = rider->transform()->position();
    return ride;
}

TEST(Determinism, SameInputsSameRideAtEveryFrameTime) {
    const std::vector<int> levels = longSoak() ? std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}
                                               : std::vector<int>{2};
    for (int n : levels) {
        SCOPED_TRACE("level " + std::to_string(n));
        const std::vector<Press> presses = recordBot(n);
        ASSERT_FALSE(presses.empty());
        const Ride at60 = replay(n, 1.0f / 60, presses);
        EXPECT_EQ(at60.outcome, LevelOutcome::Completed);
        for (float dt : {1.0f / 30, 1.0f / 120}) {
            const Ride other = replay(n, dt, presses);
            EXPECT_EQ(other.outcome, at60.outcome) << "at dt " << dt;
            EXPECT_EQ(other.coins, at60.coins) << "at dt " << dt;
        }
        std::printf("level %d: %zu presses, %s with %d coins at every frame time\n", n, presses.size(),
                    at60.outcome == LevelOutcome::Completed ? "completed" : "failed", at60.coins);
        const Ride again = replay(n, 1.0f / 60, presses);
        EXPECT_EQ(std::memcmp(&again.rider, &at60.rider, sizeof(Vector3)), 0)
            << "(" << again.rider.x << ", " << again.rider.y << ", " << again.rider.z << ") against (" << at60.rider.x
            << ", " << at60.rider.y << ", " << at60.rider.z << ")";
        EXPECT_EQ(again.coins, at60.coins);
    }
}

}  // namespace
}  // namespace flume::test
