// Things done to the store's file while a game runs on it, and files a second game or a mistyped
// path would meet: every value the game holds reaches a store at the path again, or the store
// refuses in one line and touches nothing.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "OtherProgram.h"
#include "PrefsTest.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefWriteRetry.h"

namespace flume::test {
namespace {

namespace fs = std::filesystem;
using PrefStoreFileChangedTest = PrefsTest;

// The files in `dir`, by name.
std::vector<std::string> names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(PrefStoreFileChangedTest, TheRunsValuesReachTheFileAgain) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> change;
        bool movedAside;  // what stood at the path is kept beside it
    };
    const Case cases[] = {
        {"removed", [](const std::string& p) { fs::remove(p); }, false},
        {"its folder removed", [](const std::string& p) { fs::remove_all(fs::path(p).parent_path()); }, false},
        {"replaced by another store", [](const std::string& p) {
             {
                 PrefStore other;
                 other.open(p + ".other");
                 other.setInt("Cash", 1);
                 other.setInt("Stranger", 1);
             }
             fs::rename(p + ".other", p);
         }, false},
        {"replaced by a text", [](const std::string& p) {
             writeFile(p + ".text", "notes");
             fs::rename(p + ".text", p);
         }, true},
        {"cut to nothing", [](const std::string& p) { fs::resize_file(p, 0); }, false},
        {"cut in half", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->clear();
        const std::string path = dir.file(std::string(c.name) + "/prefs.sqlite");
        {
            PrefStore store;
            ASSERT_EQ(store.open(path).status, PrefStore::OpenStatus::Opened);
            for (int i = 0; i < 50; ++i) store.setInt("levels_0_" + std::to_string(i), 1);
            store.setInt("Cash", 1000);
            store.close();  // everything in the main file, so that cutting it loses pages
            store.open(path);
            store.setInt("Level_Number", 3);
            c.change(path);
            store.setInt("Cash", 1022);
            EXPECT_EQ(errors().size(), 1u) << "one line at the write that noticed";
            store.setFloat("G_Sound", 0.5f);
            EXPECT_EQ(errors().size(), 1u) << "and none after";
        }
        PrefStore store;
        const PrefStore::OpenResult opened = store.open(path);
        EXPECT_EQ(opened.status, PrefStore::OpenStatus::Opened) << opened.error;
        EXPECT_EQ(store.getInt("Cash"), 1022);
        EXPECT_EQ(store.getInt("Level_Number"), 3);
        EXPECT_EQ(store.getInt("levels_0_49"), 1);
        EXPECT_EQ(store.getFloat("G_Sound"), 0.5f);
        EXPECT_FALSE(store.hasKey("Stranger")) << "the file holds the run's values, no others";
        const auto files = names(fs::path(path).parent_path());
        const bool keptAside = std::any_of(files.begin(), files.end(),
                                           [](const std::string& n) { return n.find(".corrupt-") != std::string::npos; });
        EXPECT_EQ(keptAside, c.movedAside);
    }
}

// Nothing written after the file went: the engine's retry brings the run's values back anyway, and
// so does closing the store.
TEST_F(PrefStoreFileChangedTest, AFileRemovedWhileNothingIsWrittenComesBack) {
    for (const bool byEngine : {true, false}) {
        SCOPED_TRACE(byEngine ? "the engine's retry" : "closing the store");
        const std::string path = dir.file(byEngine ? "engine.sqlite" : "close.sqlite");
        {
            PrefStore store;
            store.open(path);
            store.setInt("Cash", 1022);
            fs::remove(path);
            if (byEngine) {
                runRetryFrame(store);
                EXPECT_TRUE(fs::exists(path)) << "back while the game runs";
            }
        }
        PrefStore store;
        store.open(path);
        EXPECT_EQ(store.getInt("Cash"), 1022);
    }
    EXPECT_EQ(errors().size(), 2u) << "one line each";
}

// One game writes a store at a time: a second one is refused at open, in one line it leaves to
// its caller, and the first plays on; once the first has closed, the store opens again.
TEST_F(PrefStoreFileChangedTest, ASecondGameIsRefused) {
    const std::string path = dir.file("prefs.sqlite");
    auto first = std::make_unique<PrefStore>();
    ASSERT_EQ(first->open(path).status, PrefStore::OpenStatus::Opened);
    first->setInt("Cash", 1000);

    PrefStore second;
    const PrefStore::OpenResult refused = second.open(path);
    EXPECT_EQ(refused.status, PrefStore::OpenStatus::InUse);
    EXPECT_NE(refused.error.find("in use by another running game"), std::string::npos) << refused.error;
    EXPECT_FALSE(second.isPersistent());
    EXPECT_EQ(second.getInt("Cash"), 0) << "nothing read, nothing to write back";
    EXPECT_TRUE(first->setInt("Cash", 800));
    first.reset();

    EXPECT_EQ(second.open(path).status, PrefStore::OpenStatus::Opened);
    EXPECT_EQ(second.getInt("Cash"), 800);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// A path a person named that holds something else: refused, not moved, nothing made beside it.
TEST_F(PrefStoreFileChangedTest, ANamedPathThatIsNoStoreIsLeftAlone) {
    writeFile(dir.file("notes.txt"), "my notes");
    fs::create_directories(dir.path() / "Documents" / "inside");
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    for (const char* name : {"notes.txt", "Documents", "fifo"}) {
        SCOPED_TRACE(name);
        const auto before = names(dir.path());
        PrefStore store;
        const PrefStore::OpenResult r = store.open(dir.file(name), PrefStore::BadFile::Refuse);
        EXPECT_EQ(r.status, PrefStore::OpenStatus::Refused);
        EXPECT_NE(r.error.find("is not a preference store"), std::string::npos) << r.error;
        EXPECT_EQ(names(dir.path()), before);
    }
    EXPECT_EQ(readFile(dir.file("notes.txt")), "my notes");
    EXPECT_TRUE(fs::exists(dir.path() / "Documents" / "inside"));
    EXPECT_TRUE(errors().empty()) << "the caller says it: " << errors().front();
}

}  // namespace
}  // namespace flume::test
