// kill -9 at random moments while the bot plays several levels: every next start opens the store
// as it was left, the saved progress ("Level_Number", the unlock keys, "Cash") never goes back, and
// the coins of every level the bot reported finished are in "Cash".
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/prefs/PrefKeys.h"
#include "platform/prefs/PrefStore.h"
#include "soak/FlumeProcess.h"
#include "soak/ScratchDir.h"
#include "soak/SoakMode.h"

namespace flume::test {
namespace {

struct Progress {
    int32_t level = 0, cash = 0;
    std::set<std::string> unlocked;
};

// Opens the store as the next run would; fails the test unless it opens as it was left.
Progress readProgress(const std::string& path) {
    auto quiet = std::make_shared<CaptureSink>();
    Log::addSink(quiet);
    PrefStore store;
    const PrefStore::OpenResult r = store.open(path);
    Log::removeSink(quiet);
    EXPECT_EQ(r.status, PrefStore::OpenStatus::Opened) << r.error;
    Progress p;
    p.level = store.getInt(PrefKeys::Level_Number);
    p.cash = store.getInt(PrefKeys::Cash);
    for (int set = 0; set < 4; ++set)
        for (int i = 0; i < 32; ++i)
            if (store.getInt(PrefKeys::levelUnlockKey(set, i)) == 1) p.unlocked.insert(PrefKeys::levelUnlockKey(set, i));
    return p;
}

// The coins of the levels a run reported finished ("level 2: finished in 17.7 s, 25/25 coins, ...").
// The bot reports a level once its coins are in the balance.
// Read by hand: std::regex trips a false uninitialised-use warning of GCC 12 in the sanitizer build.
int32_t coinsReported(const std::string& out) {
    std::istringstream lines(out);
    int32_t coins = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t finished = line.find(": finished in ");
        const std::size_t taken = line.find(" s, ", finished);
        if (line.rfind("level ", 0) != 0 || finished == std::string::npos || taken == std::string::npos) continue;
        const char* end = line.data() + line.size();
        int32_t n = 0;
        auto [next, ec] = std::from_chars(line.data() + taken + 4, end, n);
        if (ec == std::errc() && next != end && *next == '/') coins += n;
    }
    return coins;
}

// Each run goes on from the saved progress to the last level, as a player does; picking an earlier
// level in the list would set "Level_Number" back by design. Past the last level a new player
// starts with a new store.
TEST(KillSoak, ProgressSurvivesKillNineAtAnyMoment) {
    const int kills = soakCount(6, 200);
    constexpr int kLevels = 15;
    ScratchDir dir;
    const std::string store = dir.file("prefs.sqlite");
    auto play = [&](int from, double killAfter) {
        ProcessOptions po;
        po.killAfterSeconds = killAfter;
        return FlumeProcess::run(
            {"--headless", "--autoplay", "--levels", std::to_string(from) + "-" + std::to_string(kLevels), "--prefs", store}, po);
    };

    // One whole run of three levels first: how long a level takes, and proof that progress is saved.
    ProcessResult whole = FlumeProcess::run({"--headless", "--autoplay", "--levels", "1-3", "--prefs", store});
    ASSERT_TRUE(whole.exited(0)) << whole.describe();
    Progress last = readProgress(store);
    ASSERT_EQ(last.level, 4);
    ASSERT_GT(coinsReported(whole.out), 0) << whole.out;
    ASSERT_EQ(last.cash, coinsReported(whole.out)) << whole.out;
    const double perLevel = whole.seconds / 3;

    std::mt19937_64 rng(0xdead9);
    std::uniform_real_distribution<double> moment(0.0, 3 * perLevel);
    int killedMidRun = 0, players = 1;
    for (int k = 0; k < kills; ++k) {
        if (last.level > kLevels) {
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store + suffix);
            last = Progress{};
            ++players;
        }
        const double at = moment(rng);
        const ProcessResult r = play(std::clamp(last.level, 1, kLevels), at);
        ASSERT_TRUE(r.signal == SIGKILL || r.exited(0)) << "kill " << k << ": " << r.describe();
        ASSERT_TRUE(r.err.empty()) << "kill " << k << ": " << r.describe();
        killedMidRun += r.signal == SIGKILL;

        const Progress now = readProgress(store);
        ASSERT_GE(now.level, last.level) << "kill " << k << " at " << at << " s";
        // A kill may come between a level's coins and its line: then the balance holds more.
        const int32_t earned = coinsReported(r.out);
        if (r.exited(0)) {
            ASSERT_EQ(now.cash, last.cash + earned) << "kill " << k << ": " << r.out;
        } else {
            ASSERT_GE(now.cash, last.cash + earned) << "kill " << k << " at " << at << " s: " << r.out;
        }
        for (const std::string& key : last.unlocked) ASSERT_TRUE(now.unlocked.count(key)) << key << " lost at kill " << k;
        last = now;
    }
    EXPECT_GT(killedMidRun, kills / 2);
    if (longSoak()) {
        EXPECT_GT(players, 1) << "the kills never let a player reach the last level";
    }
}

}  // namespace
}  // namespace flume::test
