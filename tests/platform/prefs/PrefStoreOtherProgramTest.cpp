// Another program at the store's file while the game runs: one that holds the write lock for a
// moment, one that writes rows of its own. The game loses none of its writes and reads one value a key.
#include <sqlite3.h>

#include <cctype>
#include <memory>
#include <string>

#include "OtherProgram.h"
#include "PrefsTest.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefWriteRetry.h"
#include "platform/prefs/StoreFileSystem.h"

namespace flume::test {
namespace {

using PrefStoreOtherProgramTest = PrefsTest;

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
                runRetryFrame(store);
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

// Another program holds the file as the game starts: a read in the rollback journal (the game must
// take the file alone to put it back in WAL mode), the write lock in either mode. The game reads
// its values, says once that it waits, and writes everything once the lock is gone, the file in
// own journal mode again (WAL on the desktop).
TEST_F(PrefStoreOtherProgramTest, ALockAtTheStartIsWaitedOut) {
    struct Case {
        const char* name;
        const char* journal;
        const char* lock;
    };
    const Case cases[] = {
        {"a read, rollback journal", "DELETE", "BEGIN; SELECT count(*) FROM prefs"},
        {"the write lock, rollback journal", "DELETE", "BEGIN IMMEDIATE"},
        {"the write lock, WAL", "WAL", "BEGIN IMMEDIATE"},
    };
    for (const Case& c : cases) {
        // The browser's store keeps the rollback journal, and nothing there puts a file in WAL.
        if (c.journal == std::string("WAL") && StoreFileSystem::journalMode() != std::string("WAL")) continue;
        SCOPED_TRACE(c.name);
        log->clear();
        const std::string path = dir.file(std::string(c.journal) + "-" + std::to_string(&c - cases) + ".sqlite");
        {
            PrefStore store;
            store.open(path);
            store.setInt("Cash", 1000);
        }
        OtherProgram other(path);
        ASSERT_EQ(other.text(std::string("PRAGMA journal_mode = ") + c.journal), c.journal == std::string("WAL") ? "wal" : "delete");
        ASSERT_EQ(other.exec(c.lock), SQLITE_OK);
        {
            PrefStore store;
            ASSERT_EQ(store.open(path).status, PrefStore::OpenStatus::Opened);
            EXPECT_EQ(store.getInt("Cash"), 1000) << "read while the other program holds the file";
            store.setInt("Cash", 1022);
            store.setInt("levels_0_1", 1);
            EXPECT_LE(errors().size(), 1u);
            ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
            EXPECT_TRUE(store.writeUnsaved());
            EXPECT_FALSE(store.hasUnsaved());
            OtherProgram reader(path);
            EXPECT_EQ(reader.count("SELECT value FROM prefs WHERE key = CAST('Cash' AS BLOB)"), 1022)
                << "written while the game still runs";
            std::string mode = StoreFileSystem::journalMode();
            for (char& ch : mode) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_EQ(reader.text("PRAGMA journal_mode"), mode) << "the store's own journal again";
        }
        EXPECT_EQ(errors().size(), 1u) << "one line for the wait";
    }
}

// A store of ours whose table another program dropped, while the game was away and while it runs:
// the table is made again and every value the game holds is written to it, with one line.
TEST_F(PrefStoreOtherProgramTest, ADroppedTableIsMadeAgain) {
    const std::string path = dir.file("prefs.sqlite");
    {
        PrefStore store;
        store.open(path);
        store.setInt("Cash", 5);
    }
    OtherProgram(path).exec("DROP TABLE prefs");
    {
        PrefStore store;
        const PrefStore::OpenResult opened = store.open(path);
        EXPECT_EQ(opened.status, PrefStore::OpenStatus::Opened);
        EXPECT_EQ(errors().size(), 1u);
        EXPECT_TRUE(store.setInt("Level_Number", 2));
        store.setInt("Cash", 7);
        OtherProgram(path).exec("DROP TABLE prefs");
        store.setInt("levels_0_1", 1);
        EXPECT_EQ(errors().size(), 2u) << "one line each time";
    }
    PrefStore store;
    EXPECT_EQ(store.open(path).error, "");
    EXPECT_EQ(store.getInt("Level_Number"), 2);
    EXPECT_EQ(store.getInt("Cash"), 7);
    EXPECT_EQ(store.getInt("levels_0_1"), 1);
}

}  // namespace
}  // namespace flume::test
