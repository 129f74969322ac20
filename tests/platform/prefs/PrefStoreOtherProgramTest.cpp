// Another program at the store's file while the game runs: one that holds the write lock for a
// moment, one that writes rows of its own. The game loses none of its writes and reads one value a key.
#include <sqlite3.h>

#include <memory>
#include <string>

#include "PrefsTest.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefWriteRetry.h"

namespace flume::test {
namespace {

using PrefStoreOtherProgramTest = PrefsTest;

// A connection of another program to the store's file.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~OtherProgram() { sqlite3_close(db_); }
    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    long long count(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
        const long long n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return n;
    }

private:
    sqlite3* db_ = nullptr;
};

// A level's end writes its unlock keys and the coins while another program holds the lock: the
// writes wait in memory, one error line says so, and they reach the file once the lock is gone,
// through the engine's retry or at the latest when the store closes.
TEST_F(PrefStoreOtherProgramTest, WritesMadeWhileAnotherProgramHoldsTheLockAreWrittenLater) {
    const std::string path = dir.file("prefs.sqlite");
    for (const bool byEngine : {true, false}) {
        SCOPED_TRACE(byEngine ? "the engine's retry" : "closing the store");
        log->clear();
        {
            PrefStore store;
            ASSERT_EQ(store.open(path).status, PrefStore::OpenStatus::Opened);
            store.deleteAll();
            store.setInt("Stale", 1);
            OtherProgram other(path);
            ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
            EXPECT_FALSE(store.deleteAll());
            for (int level = 2; level <= 7; ++level) store.setInt("levels_0_" + std::to_string(level), 1);
            store.setInt("Cash", 574);
            EXPECT_EQ(store.getInt("Cash"), 574) << "readable at once";
            EXPECT_EQ(errors().size(), 1u);
            EXPECT_FALSE(store.writeUnsaved(10)) << "still locked";
            ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
            if (byEngine) {
                Engine engine;
                engine.service<PrefWriteRetry>();
                PrefStore* previous = PlayerPrefs::use(&store);
                engine.tick(1.0f / 60);
                PlayerPrefs::use(previous);
                EXPECT_FALSE(store.hasUnsaved());
            }
        }
        OtherProgram reader(path);
        EXPECT_EQ(reader.count("SELECT count(*) FROM prefs WHERE key = CAST('Stale' AS BLOB)"), 0) << "the clear came first";
        EXPECT_EQ(reader.count("SELECT value FROM prefs WHERE key = CAST('Cash' AS BLOB)"), 574);
        EXPECT_EQ(reader.count("SELECT count(*) FROM prefs WHERE CAST(key AS TEXT) LIKE 'levels_0_%'"), 6);
        EXPECT_EQ(errors().size(), 1u) << "one line for the wait, none for the late write";
    }
}

// Rows another program wrote with the key as text or as a number: the same bytes are the same key,
// in one row; where the game has its own row of those bytes, the game's value stands.
TEST_F(PrefStoreOtherProgramTest, AKeyOfAnyTypeIsOneRow) {
    const std::string path = dir.file("prefs.sqlite");
    {
        PrefStore store;
        store.open(path);
        store.setInt("Cash", 5);
    }
    {
        OtherProgram other(path);
        ASSERT_EQ(other.exec("INSERT INTO prefs VALUES ('Cash', 0, 2), ('Level_Number', 0, 3), (7, 0, 1), ('7', 0, 9)"),
                  SQLITE_OK);
    }
    {
        PrefStore store;
        EXPECT_EQ(store.open(path).status, PrefStore::OpenStatus::Opened);
        EXPECT_EQ(store.getInt("Cash"), 5);
        EXPECT_EQ(store.getInt("Level_Number"), 3);
        EXPECT_TRUE(store.hasKey("7"));
        store.setInt("Level_Number", 4);
        store.setInt("Cash", 6);
    }
    PrefStore store;
    store.open(path);
    EXPECT_EQ(store.getInt("Level_Number"), 4);
    EXPECT_EQ(store.getInt("Cash"), 6);
    OtherProgram reader(path);
    EXPECT_EQ(reader.count("SELECT count(*) FROM prefs"), 3) << "Cash, Level_Number and 7, once each";
    EXPECT_EQ(reader.count("SELECT count(*) FROM prefs WHERE typeof(key) != 'blob'"), 0);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
}  // namespace flume::test
