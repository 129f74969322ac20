// The preference store damaged between two runs: garbled, cut to nothing, replaced by a directory,
// made read-only. The game starts, the bot finishes a level, and standard error says what happened
// in one line (a zero-byte store holds nothing to lose and is silently used in place).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "soak/FlumeProcess.h"
#include "soak/ScratchDir.h"

namespace flume::test {
namespace {

namespace fs = std::filesystem;

ProcessResult playFirstLevel(const std::string& store, bool unprivileged = false) {
    ProcessOptions po;
    po.unprivileged = unprivileged;
    return FlumeProcess::run({"--headless", "--autoplay", "--levels", "1-1", "--prefs", store}, po);
}

// The same at the game's own location, $XDG_DATA_HOME/flume/prefs.sqlite, with no --prefs.
ProcessResult playFirstLevelAtHome(const ScratchDir& home) {
    ProcessOptions po;
    po.env = {"XDG_DATA_HOME=" + home.path().string()};
    return FlumeProcess::run({"--headless", "--autoplay", "--levels", "1-1"}, po);
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The store at `path` opened as the next run would open it; the error line it logs, if any.
int32_t storedInt(const std::string& path, std::string_view key, PrefStore::OpenStatus* status = nullptr) {
    auto quiet = std::make_shared<CaptureSink>();
    Log::addSink(quiet);
    PrefStore store;
    PrefStore::OpenResult r = store.open(path);
    Log::removeSink(quiet);
    if (status) *status = r.status;
    return store.getInt(key, -1);
}

struct Fault {
    const char* name;
    std::function<void(const std::string& path)> damage;
    std::size_t errorLines;
};

// At the game's own location, where a bad file is moved aside and a new store made.
TEST(StoreFault, GameStartsPlaysAndSaysWhatHappened) {
    const Fault faults[] = {
        {"garbled", [](const std::string& p) {
             std::string bytes = readFile(p);
             for (std::size_t i = 0; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
             writeFile(p, bytes);
         }, 1},
        {"zero bytes", [](const std::string& p) { fs::resize_file(p, 0); }, 0},
        {"directory", [](const std::string& p) {
             fs::remove(p);
             fs::create_directories(fs::path(p) / "inside");
         }, 1},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        ScratchDir dir;
        const std::string store = (dir.path() / "flume" / "prefs.sqlite").string();
        ProcessResult first = playFirstLevelAtHome(dir);
        ASSERT_TRUE(first.exited(0)) << first.describe();
        ASSERT_TRUE(first.err.empty()) << first.describe();
        for (const char* side : {"-wal", "-shm"}) fs::remove(store + side);  // the last run closed cleanly
        fault.damage(store);

        ProcessResult r = playFirstLevelAtHome(dir);
        EXPECT_TRUE(r.exited(0)) << r.describe();
        EXPECT_EQ(r.errLines().size(), fault.errorLines) << r.describe();
        // The run saved its progress in a working store at the same place.
        PrefStore::OpenStatus status{};
        EXPECT_GE(storedInt(store, "Level_Number", &status), 1);
        EXPECT_EQ(status, PrefStore::OpenStatus::Opened);
    }
}

// A path the player typed that holds something else: the game says so in one line and stops, and
// nothing is moved or made; a mistyped path must not cost the player a file.
TEST(StoreFault, ANamedPathThatIsNoStoreIsRefusedAndNothingMoves) {
    ScratchDir dir;
    writeFile(dir.file("notes.txt"), "my notes");
    fs::create_directories(dir.path() / "Documents" / "inside");
    for (const char* name : {"notes.txt", "Documents"}) {
        SCOPED_TRACE(name);
        const auto before = namesIn(dir.path());
        ProcessResult r = playFirstLevel(dir.file(name));
        EXPECT_TRUE(r.exited(2)) << r.describe();
        ASSERT_EQ(r.errLines().size(), 1u) << r.describe();
        EXPECT_NE(r.errLines()[0].find("is not a preference store"), std::string::npos) << r.describe();
        EXPECT_EQ(namesIn(dir.path()), before);
    }
    EXPECT_EQ(readFile(dir.file("notes.txt")), "my notes");
    EXPECT_TRUE(fs::exists(dir.path() / "Documents" / "inside"));
}

// Read-only, the file itself or the folder it lies in: the run reads what was saved, keeps its new
// progress in memory, and leaves the file as it was. Root may write any file, so the runs then go
// as an unprivileged user.
TEST(StoreFault, ReadOnlyStoreIsPlayedFromAndLeftAlone) {
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "read-only folder" : "read-only file");
        ScratchDir dir;
        const std::string store = dir.file("prefs.sqlite");
        ProcessResult first = playFirstLevel(store);
        ASSERT_TRUE(first.exited(0)) << first.describe();
        const int32_t saved = storedInt(store, "Level_Number");
        ASSERT_GE(saved, 2);
        for (const char* side : {"-wal", "-shm"}) fs::remove(store + side);
        const std::string check = dir.file("check.scenario");
        writeFile(check, "expect-int Level_Number " + std::to_string(saved) + "\n");
        if (geteuid() == 0) {
            ASSERT_EQ(chown(dir.path().c_str(), 65534, 65534), 0);
        }
        ASSERT_EQ(chmod(folder ? dir.path().c_str() : store.c_str(), folder ? 0555 : 0444), 0);
        const std::string before = readFile(store);

        ProcessOptions po;
        po.unprivileged = true;
        ProcessResult read = FlumeProcess::run({"--headless", "--prefs", store, "--script", check}, po);
        EXPECT_TRUE(read.exited(0)) << read.describe();
        EXPECT_EQ(read.errLines().size(), 1u) << read.describe();
        ProcessResult r = playFirstLevel(store, true);
        EXPECT_TRUE(r.exited(0)) << r.describe();
        EXPECT_EQ(r.errLines().size(), 1u) << r.describe();
        EXPECT_EQ(readFile(store), before);
        EXPECT_EQ(storedInt(store, "Level_Number"), saved);
        chmod(dir.path().c_str(), 0755);
    }
}

// Another program holds the store's write lock for a moment while a run writes its progress and
// ends: the writes wait in memory and reach the file before the run exits, with one error line.
TEST(StoreFault, WritesMadeUnderAnotherProgramsLockAreKept) {
    ScratchDir dir;
    const std::string store = dir.file("prefs.sqlite");
    ASSERT_TRUE(playFirstLevel(store).exited(0));
    const std::string script = dir.file("progress.scenario");
    std::string text = "set-int Cash 574\n";
    for (int level = 2; level <= 7; ++level) text += "set-int levels_0_" + std::to_string(level) + " 1\n";
    writeFile(script, text + "frames 10\n");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    ProcessResult r = FlumeProcess::run({"--headless", "--prefs", store, "--script", script});
    release.join();
    sqlite3_close(other);
    EXPECT_TRUE(r.exited(0)) << r.describe();
    EXPECT_EQ(r.errLines().size(), 1u) << r.describe();
    EXPECT_EQ(storedInt(store, "Cash"), 574);
    for (int level = 2; level <= 7; ++level) EXPECT_EQ(storedInt(store, "levels_0_" + std::to_string(level)), 1) << level;
}

}  // namespace
}  // namespace flume::test
