// Files at the store's path that are not a store, and locations that cannot hold one: the game
// must start every time, with one error line, and lose nothing that was there.
#include <grp.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "PrefsTest.h"
#include "platform/prefs/PrefStore.h"

namespace flume::test {
namespace {

namespace fs = std::filesystem;
using PrefStoreBadFileTest = PrefsTest;

// A real store of several pages, closed cleanly so that everything is in the main file.
void writeRealStore(const std::string& path, int keys) {
    PrefStore store;
    store.open(path);
    for (int i = 0; i < keys; ++i) store.setInt("key-" + std::to_string(i) + std::string(80, 'x'), i);
}

// The first page of the key index, which a plain read of all values never visits.
int64_t keyIndexPage(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE type = 'index'", -1, &stmt, nullptr);
    const int64_t page = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return page;
}

void overwritePage(const std::string& path, int64_t page) {
    constexpr int64_t kPageSize = 4096;
    ASSERT_GT(page, 1);
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp((page - 1) * kPageSize);
    const std::string garbage(kPageSize, 'Z');
    f.write(garbage.data(), kPageSize);
}

std::vector<fs::path> movedAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (const std::string name = e.path().filename().string();
            name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
            out.push_back(e.path());
    return out;
}

struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

TEST_F(PrefStoreBadFileTest, NotAStoreIsMovedAsideAndTheGameStartsEmpty) {
    const BadFile cases[] = {
        {"garbage", [](const std::string& p) { writeFile(p, std::string(3000, '\x5a') + "not a database"); }},
        {"text shorter than a header", [](const std::string& p) { writeFile(p, "Cash=100\n"); }},
        {"truncated store",
         [](const std::string& p) {
             writeRealStore(p, 300);
             fs::resize_file(p, fs::file_size(p) / 2);
         }},
        {"damaged key index (the values still read)",
         [](const std::string& p) {
             writeRealStore(p, 300);
             overwritePage(p, keyIndexPage(p));
         }},
        {"database of another program",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('keep me')", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"directory",
         [](const std::string& p) {
             fs::create_directory(p);
             writeFile(p + "/inside", "kept");
         }},
    };
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.name);
        TempDir scratch;
        const std::string path = scratch.file("prefs.sqlite");
        bad.make(path);
        const bool wasDirectory = fs::is_directory(path);
        const std::string before = wasDirectory ? readFile(path + "/inside") : readFile(path);
        log->clear();

        PrefStore store;
        const PrefStore::OpenResult result = store.open(path);
        EXPECT_EQ(result.status, PrefStore::OpenStatus::MovedAside) << result.error;
        EXPECT_EQ(result.error.find_first_of("\n\r"), std::string::npos) << "one line: " << result.error;
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_EQ(errors()[0], result.error);
        EXPECT_NE(result.error.find(result.movedAsideTo), std::string::npos) << result.error;

        // Nothing is lost: the old content sits, unchanged, under the name the line gives.
        ASSERT_EQ(movedAside(scratch.path()), std::vector<fs::path>{result.movedAsideTo});
        const std::string after =
            wasDirectory ? readFile(result.movedAsideTo + "/inside") : readFile(result.movedAsideTo);
        EXPECT_TRUE(after == before) << "the moved-aside content differs";

        // The new store is empty, persistent and clean on the next open.
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.size(), 0u);
        store.setInt("Cash", 7);
        store.close();
        log->clear();
        EXPECT_EQ(store.open(path).status, PrefStore::OpenStatus::Opened);
        EXPECT_EQ(store.getInt("Cash"), 7);
        EXPECT_TRUE(errors().empty());
    }
}

// A zero-byte file holds nothing: SQLite reads it as an empty database and it becomes the store
// in place, without an error line.
TEST_F(PrefStoreBadFileTest, ZeroByteFileBecomesTheStore) {
    const std::string path = dir.file("prefs.sqlite");
    writeFile(path, "");
    {
        PrefStore store;
        EXPECT_EQ(store.open(path).status, PrefStore::OpenStatus::Opened);
        store.setInt("Cash", 3);
    }
    PrefStore store;
    store.open(path);
    EXPECT_EQ(store.getInt("Cash"), 3);
    EXPECT_TRUE(movedAside(dir.path()).empty());
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// A store killed mid-run leaves its last writes in the journal beside the main file. When that file
// is damaged the journal must go aside with it: left behind, SQLite deletes it as soon as the new
// store is made at the path.
TEST_F(PrefStoreBadFileTest, JournalOfADamagedStoreGoesAsideWithIt) {
    const std::string path = dir.file("prefs.sqlite");
    writeRealStore(path, 300);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PrefStore store;
        store.open(path);
        store.setInt("late", 1);
        kill(getpid(), SIGKILL);
        _exit(2);
    }
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(fs::exists(path + "-wal"));
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(8192);
        const std::string garbage(fs::file_size(path) - 8192, 'Z');
        f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }

    PrefStore store;
    const PrefStore::OpenResult result = store.open(path);
    ASSERT_EQ(result.status, PrefStore::OpenStatus::MovedAside) << result.error;
    EXPECT_TRUE(fs::exists(result.movedAsideTo + "-wal"));
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.size(), 0u);
    store.setInt("new", 1);
    store.close();
    EXPECT_EQ(store.open(path).status, PrefStore::OpenStatus::Opened);
    EXPECT_EQ(store.size(), 1u);
    EXPECT_EQ(errors().size(), 1u);
}

TEST_F(PrefStoreBadFileTest, UnusableLocationKeepsTheGameRunningInMemory) {
    writeFile(dir.file("plain-file"), "x");
    const std::string cases[] = {
        dir.file("plain-file/prefs.sqlite"),  // a directory that cannot be made
        "/dev/null",                          // a device: never renamed, never written
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        log->clear();
        PrefStore store;
        const PrefStore::OpenResult result = store.open(path);
        EXPECT_EQ(result.status, PrefStore::OpenStatus::InMemory);
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_EQ(errors()[0], result.error);
        EXPECT_FALSE(store.isPersistent());
        EXPECT_TRUE(store.setInt("Cash", 12));
        EXPECT_EQ(store.getInt("Cash"), 12);
        EXPECT_EQ(errors().size(), 1u);
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_FALSE(fs::exists("/dev/null-journal") || fs::exists("/dev/null-wal"));
    EXPECT_EQ(readFile(dir.file("plain-file")), "x");
}

// Runs `scenario` as an unprivileged user when the tests run as root (root reads any file whatever
// its mode), in a child process; returns its failure text, empty on success.
std::string runUnprivileged(const fs::path& dir, const std::function<std::string()>& scenario) {
    if (geteuid() != 0) return scenario();
    constexpr uid_t kNobody = 65534;
    if (chown(dir.c_str(), kNobody, kNobody) != 0) return "cannot hand the directory to an unprivileged user";
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        std::string failure;
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
            failure = "cannot drop privileges";
        else
            failure = scenario();
        if (!failure.empty() && write(pipeFds[1], failure.data(), failure.size()) < 0) _exit(3);
        _exit(failure.empty() ? 0 : 1);
    }
    close(pipeFds[1]);
    std::string failure;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        failure.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) failure = "child failed";
    return failure;
}

#define CHECK_OR_RETURN(cond) \
    if (!(cond)) return std::string("check failed: ") + #cond

TEST_F(PrefStoreBadFileTest, UnreadableFileIsMovedAside) {
    const std::string path = dir.file("prefs.sqlite");
    const std::string failure = runUnprivileged(dir.path(), [&]() -> std::string {
        writeRealStore(path, 3);
        CHECK_OR_RETURN(chmod(path.c_str(), 0) == 0);
        log->clear();
        PrefStore store;
        const PrefStore::OpenResult result = store.open(path);
        CHECK_OR_RETURN(result.status == PrefStore::OpenStatus::MovedAside);
        CHECK_OR_RETURN(log->errors().size() == 1);
        CHECK_OR_RETURN(fs::exists(result.movedAsideTo));
        CHECK_OR_RETURN(fs::file_size(result.movedAsideTo) > 0);
        CHECK_OR_RETURN(store.isPersistent() && store.size() == 0);
        return {};
    });
    EXPECT_EQ(failure, "");
}

// A store the player may read but not write (the file read-only, or the folder it lies in): its
// values stay readable for the run, in memory, and the file is left as it was.
TEST_F(PrefStoreBadFileTest, ReadOnlyStoreIsReadAndKeptInMemory) {
    const std::pair<const char*, bool> cases[] = {{"read-only file", false}, {"read-only folder", true}};
    for (auto [name, folder] : cases) {
        SCOPED_TRACE(name);
        TempDir scratch;
        const std::string path = scratch.file("prefs.sqlite");
        const std::string failure = runUnprivileged(scratch.path(), [&, folder = folder]() -> std::string {
            {
                PrefStore store;
                store.open(path);
                store.setInt("Cash", 250);
            }
            CHECK_OR_RETURN(chmod(folder ? scratch.path().c_str() : path.c_str(), folder ? 0555 : 0444) == 0);
            const std::string before = readFile(path);
            log->clear();
            PrefStore store;
            const PrefStore::OpenResult result = store.open(path);
            CHECK_OR_RETURN(result.status == PrefStore::OpenStatus::InMemory);
            CHECK_OR_RETURN(log->errors().size() == 1);
            CHECK_OR_RETURN(store.getInt("Cash") == 250);
            CHECK_OR_RETURN(store.setInt("Cash", 300) && store.getInt("Cash") == 300);
            store.close();
            CHECK_OR_RETURN(readFile(path) == before);
            CHECK_OR_RETURN(movedAside(fs::path(path).parent_path()).empty());
            CHECK_OR_RETURN(log->errors().size() == 1);
            return {};
        });
        EXPECT_EQ(failure, "");
        chmod(scratch.path().c_str(), 0755);
    }
}

// A disk too full for the store's journal files: the store is read and played in memory. A limit
// on file sizes stands in for the full disk, in a child process.
TEST_F(PrefStoreBadFileTest, StoreOnAFullDiskIsReadAndKeptInMemory) {
    const std::string path = dir.file("prefs.sqlite");
    {
        PrefStore store;
        store.open(path);
        store.setInt("Level_Number", 9);
    }
    const std::string before = readFile(path);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit full{before.size(), before.size()};
        setrlimit(RLIMIT_FSIZE, &full);
        PrefStore store;
        const PrefStore::OpenResult result = store.open(path);
        const bool read = store.getInt("Level_Number") == 9;
        store.setInt("Level_Number", 10);
        store.close();
        _exit(result.status == PrefStore::OpenStatus::InMemory && read ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(readFile(path), before);
}

}  // namespace
}  // namespace flume::test
