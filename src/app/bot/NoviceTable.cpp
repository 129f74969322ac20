/*
 * Runs a grid of rides, seeds within levels, and tallies how each ends. The constructor loads the
 * first ride; after that endFrame spots a ride's end and endRide starts the next seed, the next
 * level or the closing report. Each ride loads its scene directly, so nothing here presses Next.
 * Every level meets the same seeds, which keeps their finish counts comparable.
 */
#include "app/bot/NoviceTable.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

#include "app/bot/AutoplayBot.h"
#include "app/host/GameSession.h"
#include "content/GameContent.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "playflow/gameManager.h"

namespace flume {

namespace {
// Seconds of frames from a ride's load (objective and countdown included) before it counts as stuck.
constexpr double kRideLimit = 240;
}  // namespace

NoviceTable::NoviceTable(GameSession& session, AutoplayBot& bot, int from, int to, int seeds, std::ostream& out)
    : session_(session), bot_(bot), out_(out), dt_(session.options().dt), seeds_(std::max(1, seeds)) {
    const int levels = static_cast<int>(session_.content()->levelCount());
    if (to == 0 || to > levels) to = levels;
    if (from > to) {
        out_ << "no levels to play: the game has " << levels << "\n";
        // No ride got stuck here; the count is set so that exitCode returns 1.
        stuck_ = 1;
        done_ = true;
        return;
    }
    for (int i = 0; i < to; ++i) PlayerPrefs::setInt(PrefKeys::levelUnlockKey(PlayerPrefs::getInt(PrefKeys::SceneNumber), i), 1);
    level_ = from;
    last_ = to;
    bot_.setSteering(true);
    startRide();
}

void NoviceTable::startRide() {
    PlayerPrefs::setInt(PrefKeys::Level_Number, level_);
    bot_.setNovice(static_cast<unsigned>(seed_));
    bot_.newRide();
    playing_ = {};
    rideStart_ = Time::timeAsDouble();
    session_.engine().scenes().loadScene("GamePlay");
}

std::optional<float> NoviceTable::beginFrame() {
    if (done_) return std::nullopt;
    bot_.navigate(level_);
    bot_.act();
    return dt_;
}

void NoviceTable::endFrame() {
    if (done_) return;
    gameManager* gm = gameManager::instance.get();
    // Panels count only once this level's controller is up in the active scene, hence the reset of
    // playing_ in startRide.
    if (!playing_ && gm && session_.engine().scenes().activeScene().name() == "GamePlay" && gm->LevelNumber == level_ - 1)
        playing_ = gm;
    if (playing_ && bot_.active("CompletePanel")) {
        endRide(0);
    } else if (playing_ && bot_.active("FailPanel")) {
        // The time limit is checked last, so a panel showing on the frame the limit passes still
        // decides the outcome.
        endRide(1);
    } else if (Time::timeAsDouble() - rideStart_ > kRideLimit) {
        endRide(2);
    }
}

void NoviceTable::endRide(int outcome) {
    ++counts_[outcome];
    // Kept apart from counts_, which is cleared after each level, because the exit code covers the
    // whole run.
    if (outcome == 2) ++stuck_;
    if (++seed_ <= seeds_) return startRide();
    char line[160];
    std::snprintf(line, sizeof line, "level %d: %d/%d novices finished (%.0f %%), %d thrown off, %d stuck", level_,
                  counts_[0], seeds_, 100.0 * counts_[0] / seeds_, counts_[1], counts_[2]);
    out_ << line << std::endl;
    finishes_.push_back(counts_[0]);
    counts_[0] = counts_[1] = counts_[2] = 0;
    seed_ = 1;
    if (++level_ <= last_) return startRide();
    report();
}

void NoviceTable::report() {
    done_ = true;
    bot_.setSteering(false);
    bot_.setNovice(std::nullopt);
    int steepest = 0;
    // Starting from 0 ignores rises: finishes of 20, 17, 18 and 12 with 20 seeds give 6, printed
    // as 30 points.
    for (std::size_t i = 1; i < finishes_.size(); ++i) steepest = std::max(steepest, finishes_[i - 1] - finishes_[i]);
    char line[160];
    std::snprintf(line, sizeof line, "largest drop from a level to the next: %.0f points", 100.0 * steepest / seeds_);
    out_ << line << std::endl;
}

}  // namespace flume
