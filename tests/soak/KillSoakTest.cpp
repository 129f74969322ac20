// kill -9 at random moments while the bot plays several levels, alone or with a second game and a
// replaced file beside it: every next start opens the store as it was left, the saved progress
// ("Level_Number", the unlock keys, "Cash") never goes back, and the coins of every level the bot
// reported finished are in "Cash".
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <charconv>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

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

// What the store holds after a run that started from `last`, as the run's output and end tell:
// nothing went back, and the coins of every level it reported finished are in the balance (a kill
// may come between a level's coins and its line: then the balance holds more). Returns the store's
// progress, the next run's start.
Progress checkNothingLost(const std::string& store, const Progress& last, const ProcessResult& r, const std::string& round) {
    Progress now = readProgress(store);
    EXPECT_GE(now.level, last.level) << round;
    const int32_t earned = coinsReported(r.out);
    if (r.exited(0)) {
        EXPECT_EQ(now.cash, last.cash + earned) << round << ": " << r.out;
    } else {
        EXPECT_GE(now.cash, last.cash + earned) << round << ": " << r.out;
    }
    for (const std::string& key : last.unlocked) EXPECT_TRUE(now.unlocked.count(key)) << key << " lost in " << round;
    return now;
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

        last = checkNothingLost(store, last, r, "kill " + std::to_string(k) + " at " + std::to_string(at) + " s");
        if (testing::Test::HasFailure()) return;
    }
    EXPECT_GT(killedMidRun, kills / 2);
    if (longSoak()) {
        EXPECT_GT(players, 1) << "the kills never let a player reach the last level";
    }
}

// Whether a running game holds the store, read from the kernel's table of locks: a probe that
// took the lock itself could turn away the very game it waits for.
bool heldByAGame(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    std::ifstream locks("/proc/locks");
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    for (std::string line; std::getline(locks, line);)
        if (line.find("FLOCK") != std::string::npos && line.find(inode) != std::string::npos) return true;
    return false;
}

// Beside each killed run, a second game tries the same store and the file is replaced under the
// first by a copy of itself (as a backup tool restoring it would): the second game is refused, the
// first writes on into the file at the path, and no progress is lost.
TEST(KillSoak, ProgressSurvivesASecondGameAndAReplacedFileBesideTheKills) {
    const int rounds = soakCount(4, 100);
    constexpr int kLevels = 15;
    ScratchDir dir;
    const std::string store = dir.file("prefs.sqlite");
    std::mt19937_64 rng(0x5ec0d);
    std::uniform_real_distribution<double> moment(0.3, 2.0);
    Progress last;
    int refused = 0, replaced = 0;
    for (int k = 0; k < rounds; ++k) {
        if (last.level > kLevels) {
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store + suffix);
            last = Progress{};
        }
        using Clock = std::chrono::steady_clock;
        ProcessResult second;
        bool secondRan = false, swapped = false;
        Clock::time_point secondEnded{};
        std::thread beside([&] {
            const auto giveUp = Clock::now() + std::chrono::seconds(10);
            while (!heldByAGame(store) && Clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (!heldByAGame(store)) return;
            second = FlumeProcess::run({"--headless", "--after", "1", "--prefs", store});
            secondEnded = Clock::now();
            secondRan = true;
            sqlite3* db = nullptr;
            const std::string copy = store + ".copy";
            sqlite3_open(store.c_str(), &db);
            const bool copied = sqlite3_exec(db, ("VACUUM INTO '" + copy + "'").c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_close(db);
            swapped = copied && ::rename(copy.c_str(), store.c_str()) == 0;
        });
        ProcessOptions po;
        po.killAfterSeconds = moment(rng);
        const ProcessResult r = FlumeProcess::run(
            {"--headless", "--autoplay", "--levels", std::to_string(std::clamp(last.level, 1, kLevels)) + "-" + std::to_string(kLevels),
             "--prefs", store},
            po);
        const Clock::time_point firstEnded = Clock::now();
        beside.join();
        ASSERT_TRUE(r.signal == SIGKILL || r.exited(0)) << "round " << k << ": " << r.describe();
        for (const std::string& line : r.errLines())
            ASSERT_NE(line.find("was replaced during the run"), std::string::npos) << "round " << k << ": " << r.describe();
        if (secondRan) {
            // Refused while the first game ran; only a second game that came after it may play.
            if (second.exited(2)) {
                ++refused;
                ASSERT_EQ(second.errLines().size(), 1u) << second.describe();
                ASSERT_NE(second.err.find("in use by another running game"), std::string::npos) << second.describe();
            } else {
                ASSERT_TRUE(second.exited(0) && firstEnded <= secondEnded) << "round " << k << ": " << second.describe();
            }
        }
        replaced += swapped;

        last = checkNothingLost(store, last, r, "round " + std::to_string(k));
        if (testing::Test::HasFailure()) return;
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(replaced, 0);
}

}  // namespace
}  // namespace flume::test
