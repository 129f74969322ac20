#include "app/bot/AutoplayLevels.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

#include "app/bot/AutoplayBot.h"
#include "app/host/GameSession.h"
#include "content/GameContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "playflow/gameManager.h"

namespace flume {

namespace {
// Seconds of frames before a level counts as stuck: the menus, the ad and the countdown, and then the
// level's length at a crawl. A fixed limit would cut off a long slide that is still being ridden.
constexpr double kLevelLimitFloor = 300;
constexpr double kBeforeRide = 60;
constexpr double kCrawlSpeed = 2;  // metres a second
constexpr double kCoinsCounted = 3;   // seconds on the completion panel: the coins are in the balance by then
constexpr double kNextLimit = 30;     // seconds to get Next pressed
}  // namespace

AutoplayLevels::AutoplayLevels(GameSession& session, AutoplayBot& bot, int from, int to, std::ostream& out)
    : session_(session), bot_(bot), out_(out), dt_(session.options().dt) {
    const int levels = static_cast<int>(session_.content()->levelCount());
    if (to == 0 || to > levels) to = levels;
    if (from > to) {
        out_ << "no levels to play: the game has " << levels << "\n";
        failures_ = 1;
        return;
    }
    // Levels before `from` count as played: unlock them as the game's own progress would.
    for (int i = 0; i < from; ++i) PlayerPrefs::setInt(PrefKeys::levelUnlockKey(PlayerPrefs::getInt(PrefKeys::SceneNumber), i), 1);
    if (from > 1) Log::info("autoplay: levels 1 to " + std::to_string(from - 1) + " unlocked to start at level " + std::to_string(from));
    last_ = to;
    bot_.setSteering(true);
    startLevel(from);
}

void AutoplayLevels::startLevel(int n) {
    level_ = n;
    phase_ = Phase::Playing;
    bot_.newRide();
    levelStart_ = Time::realtimeAsDouble();
    const auto& track = session_.content()->track(static_cast<std::size_t>(n - 1));
    levelLimit_ = std::max(kLevelLimitFloor, kBeforeRide + track.length / kCrawlSpeed);
    panelAt_ = -1;
    playing_ = {};
}

std::optional<float> AutoplayLevels::beginFrame() {
    if (phase_ == Phase::Done) return std::nullopt;
    if (phase_ == Phase::Playing) {
        bot_.navigate(level_);
    } else if (!bot_.navigate(level_)) {
        // On to the next level with the completion panel's Next (an ad in the way is closed first).
        nextPressed_ = bot_.press("gameManager.Next");
    }
    bot_.act();
    return dt_;
}

void AutoplayLevels::endFrame() {
    const double now = Time::realtimeAsDouble();
    if (phase_ == Phase::Advancing) {
        if (nextPressed_) {
            nextPressed_ = false;
            startLevel(level_ + 1);
        } else if (now - advanceStart_ >= kNextLimit) {
            out_ << "level " << level_ + 1 << ": not started (the Next button could not be pressed)" << std::endl;
            ++failures_;
            finish();
        }
        return;
    }
    if (phase_ != Phase::Playing) return;

    gameManager* gm = gameManager::instance.get();
    if (!playing_ && gm && gm != previous_.get() && session_.engine().scenes().activeScene().name() == "GamePlay" &&
        gm->LevelNumber == level_ - 1) {
        playing_ = gm;
        panelAt_ = -1;
    }
    if (playing_ && bot_.active("FailPanel")) {
        endLevel(Ending::ThrownOff);
    } else if (playing_ && bot_.active("CompletePanel")) {
        if (panelAt_ < 0) panelAt_ = now;
        // Stay for the coins to be counted into the balance, as a player would.
        if (now - panelAt_ > kCoinsCounted) endLevel(Ending::Finished);
    }
    if (phase_ == Phase::Playing && now - levelStart_ > levelLimit_) endLevel(Ending::Stuck);
}

void AutoplayLevels::endLevel(Ending ending) {
    const AutoplayBot::RideRecord& ride = bot_.ride();
    const double seconds = ride.finishedAt > 0 && ride.startedAt >= 0 ? ride.finishedAt - ride.startedAt : 0;
    const int coins = playing_ ? playing_->CoinsCounter : 0;
    const auto& track = session_.content()->track(static_cast<std::size_t>(level_ - 1));
    const int total = static_cast<int>(track.coins.size());
    char line[200];
    const bool fell = ending != Ending::Finished;
    if (ending == Ending::Finished) {
        std::snprintf(line, sizeof line, "level %d: finished in %.1f s, %d/%d coins, closest to the edge %.1f m", level_,
                      seconds, coins, total, std::max(0.0f, ride.closestToEdge));
    } else if (ending == Ending::ThrownOff) {
        std::snprintf(line, sizeof line, "level %d: not finished (thrown off the slide), %d/%d coins", level_, coins, total);
    } else {
        std::snprintf(line, sizeof line, "level %d: not finished (not at the end after %.0f s), %d/%d coins", level_,
                      levelLimit_, coins, total);
    }
    if (fell) ++failures_;
    out_ << line << std::endl;
    previous_ = playing_;
    if (fell || level_ >= last_) {
        finish();
        return;
    }
    phase_ = Phase::Advancing;
    advanceStart_ = Time::realtimeAsDouble();
    nextPressed_ = false;
}

void AutoplayLevels::finish() {
    phase_ = Phase::Done;
    bot_.setSteering(false);
}

}  // namespace flume
