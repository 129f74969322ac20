/*
 * Values are written through one store that then goes out of scope, and are read back through a
 * second store on the same path, so what is checked comes from the file and not from memory. Two
 * tests replace the orderly close with a forked child that kills itself with SIGKILL, after which
 * the parent opens the file the child left. The last test touches no file: it sets environment
 * variables for a moment and looks only at the path they lead to.
 */
#include "platform/prefs/PrefStore.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>

#include "PrefsTest.h"

namespace flume::test {
namespace {

namespace fs = std::filesystem;
using PrefStoreTest = PrefsTest;

// A float's bits, so that -0.0 and NaN payloads compare exactly.
uint32_t bitsOf(float f) {
    // Copying the bytes is a defined way to see a float's bits; reading it through a cast pointer
    // would break the aliasing rules.
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

TEST_F(PrefStoreTest, ValuesAndTypesSurviveReopen) {
    const std::string path = dir.file("a/b/prefs.sqlite");  // missing directories are made
    const int32_t ints[] = {
        0, 1, -1, 1000, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    // 0.1 and 1/3 have no exact binary form, so a trip through shortened decimal text would change
    // their bits. The subnormal would become zero wherever small values are flushed.
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            1.0f / 3.0f,
                            -2.5e-40f /* subnormal */,
                            std::numeric_limits<float>::max()};
    {
        PrefStore store;
        ASSERT_EQ(store.open(path).status, PrefStore::OpenStatus::Opened);
        EXPECT_TRUE(store.isPersistent());
        for (size_t i = 0; i < std::size(ints); ++i)
            EXPECT_TRUE(store.setInt("i" + std::to_string(i), ints[i]));
        for (size_t i = 0; i < std::size(floats); ++i) store.setFloat("f" + std::to_string(i), floats[i]);
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.setFloat("inf", -std::numeric_limits<float>::infinity());
        store.setInt("retyped", 7);
        store.setFloat("retyped", 0.5f);  // the last write decides the type
        store.setInt("overwritten", 1);
        store.setInt("overwritten", 2);
    }
    PrefStore store;
    ASSERT_EQ(store.open(path).status, PrefStore::OpenStatus::Opened);
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store.getInt("i" + std::to_string(i)), ints[i]) << i;
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(bitsOf(store.getFloat("f" + std::to_string(i))), bitsOf(floats[i])) << i;
    // A number that is not finite is kept, but reads as the default: no slider shows "nan".
    for (const char* key : {"nan", "inf"}) {
        EXPECT_TRUE(store.hasKey(key)) << key;
        EXPECT_EQ(store.getFloat(key, 0.25f), 0.25f) << key;
    }
    EXPECT_EQ(store.getFloat("retyped"), 0.5f);
    // The int 7 gave way to the float 0.5, so an int read falls back to the default. -3 can be
    // neither the old 7 nor 0.5 cut down to 0.
    EXPECT_EQ(store.getInt("retyped", -3), -3);
    EXPECT_EQ(store.getInt("overwritten"), 2);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(PrefStoreTest, HostileKeysRoundTripAcrossReopen) {
    std::string megabyte(1 << 20, '\0');
    // 131 is odd, so the first 256 bytes take every byte value once (0, 131, 6, ...) and the
    // pattern then repeats, NUL and quotes included.
    for (size_t i = 0; i < megabyte.size(); ++i) megabyte[i] = static_cast<char>(i * 131 % 256);
    const std::vector<std::string> keys = {
        "Cash",
        "cash",  // keys are case-sensitive
        "",
        "O'Brien",
        "\"quoted\"",
        "'); DROP TABLE prefs; --",
        "a; DELETE FROM prefs",
        "a",
        std::string("a\0b", 3),  // must not collide with "a"
        std::string("\0", 1),
        std::string("\0\0", 2),
        "\xff\xfe\xc3\x28\x80",  // not UTF-8
        "%s%n?1:key",
        "k\xd0\xbb\xd1\x8e\xd1\x87",
        megabyte,
    };
    const std::string path = dir.file("prefs.sqlite");
    {
        PrefStore store;
        store.open(path);
        // The value tells which key it belongs to: "a" is number 7 and holds 107, "a\0b" holds
        // 108. Were keys cut at the NUL, the later write would win and "a" would read 108.
        for (size_t i = 0; i < keys.size(); ++i)
            ASSERT_TRUE(store.setInt(keys[i], static_cast<int32_t>(i) + 100));
        // This key differs from the megabyte one only in its last byte, so cutting long keys short
        // would merge the two and make the size below one too small.
        store.setFloat(keys.back() + "f", 2.25f);
    }
    PrefStore store;
    ASSERT_EQ(store.open(path).status, PrefStore::OpenStatus::Opened);
    EXPECT_EQ(store.size(), keys.size() + 1);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(store.hasKey(keys[i])) << "key #" << i;
        EXPECT_EQ(store.getInt(keys[i]), static_cast<int32_t>(i) + 100) << "key #" << i;
    }
    EXPECT_EQ(store.getFloat(keys.back() + "f"), 2.25f);
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// An absent key and a key of the other type both read as the default the caller passes.
TEST_F(PrefStoreTest, TypeMismatchReadsTheDefault) {
    const std::string path = dir.file("prefs.sqlite");
    {
        PrefStore store;
        store.open(path);
        store.setInt("Cash", 5);
        store.setFloat("G_Music", 0.75f);
    }
    PrefStore store;
    store.open(path);
    struct Row {
        const char* key;
        bool present;
        int32_t asInt;
        float asFloat;
    };
    for (const Row& row :
         {Row{"Cash", true, 5, 0.0f}, Row{"G_Music", true, 0, 0.75f}, Row{"Absent", false, 0, 0.0f}}) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(store.hasKey(row.key), row.present);
        EXPECT_EQ(store.getInt(row.key), row.asInt);
        EXPECT_EQ(store.getFloat(row.key), row.asFloat);
    }
    // The zeros in the table prove little for a mismatch, since 0.75 cut to an int is 0 as well.
    // Defaults of 9.5 and 42 can only come from the caller.
    EXPECT_EQ(store.getFloat("Cash", 9.5f), 9.5f);
    EXPECT_EQ(store.getInt("G_Music", 42), 42);
    EXPECT_EQ(store.getInt("Absent", 42), 42);
}

TEST_F(PrefStoreTest, DeleteAllReachesTheFile) {
    const std::string path = dir.file("prefs.sqlite");
    {
        PrefStore store;
        store.open(path);
        store.setInt("Cash", 5);
        EXPECT_TRUE(store.deleteAll());
        EXPECT_FALSE(store.hasKey("Cash"));
        // A write after the clear has to outlive it: if the two reached the file in the wrong
        // order, this key would be gone after the reopen.
        store.setInt("After", 1);
    }
    PrefStore store;
    store.open(path);
    EXPECT_FALSE(store.hasKey("Cash"));
    EXPECT_EQ(store.getInt("After"), 1);
}

// The child is killed the instant its last write returns: no close, no checkpoint, no exit code.
TEST_F(PrefStoreTest, WriteThatReturnedSurvivesSigkill) {
    const std::string path = dir.file("prefs.sqlite");
    constexpr int kKeys = 200;
    // No store is open in the parent at this point, because an SQLite connection must not be
    // carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must never return from this block, or it would go on as a second test runner and
    // remove the directory the parent still needs.
    if (child == 0) {
        PrefStore store;
        if (store.open(path).status != PrefStore::OpenStatus::Opened) _exit(1);
        for (int i = 0; i < kKeys; ++i) store.setInt("k" + std::to_string(i), i);
        store.setFloat("G_Sound", 0.25f);
        kill(getpid(), SIGKILL);
        _exit(2);
    }
    int status = 0;
    // Waiting makes sure the child is dead, and its file locks with it, before the parent opens
    // the store.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    // The values sit in the journal, never copied into the main file: that is the path under test.
    EXPECT_TRUE(fs::exists(path + "-wal"));

    PrefStore store;
    ASSERT_EQ(store.open(path).status, PrefStore::OpenStatus::Opened);
    // The default is -1 because k0 really holds 0; with a default of 0 its loss would go
    // unnoticed.
    for (int i = 0; i < kKeys; ++i) ASSERT_EQ(store.getInt("k" + std::to_string(i), -1), i) << i;
    EXPECT_EQ(store.getFloat("G_Sound"), 0.25f);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// A purchase is two writes, the item and then the charge: killed between them, the game has made
// neither; once the pair is committed, both.
TEST_F(PrefStoreTest, WritesOfOneTransactionSurviveTogetherOrNotAtAll) {
    const std::string path = dir.file("prefs.sqlite");
    {
        PrefStore store;
        store.open(path);
        store.setInt("Cash", 1000);
    }
    // The order matters, as both passes share one file. The killed pass must leave Cash at 1000
    // and no item, so that the committed pass then gets 1000 - 200 = 800.
    for (const bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "committed" : "killed between the writes");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PrefStore store;
            if (store.open(path).status != PrefStore::OpenStatus::Opened) _exit(1);
            store.beginTransaction();
            store.setInt("BuyItem_1", 1);
            if (store.getInt("BuyItem_1") != 1) _exit(3);  // readable at once
            if (committed) {
                store.setInt("Cash", store.getInt("Cash") - 200);
                store.commitTransaction();
            }
            // SIGKILL skips the store's destructor, so nothing can finish or undo the open
            // transaction on the way out.
            kill(getpid(), SIGKILL);
            _exit(2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child's own exit codes end up here as a failure. The status is printed raw, so on
        // Linux exit code 3 shows as 768.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child status " << status;
        PrefStore store;
        ASSERT_EQ(store.open(path).status, PrefStore::OpenStatus::Opened);
        EXPECT_EQ(store.getInt("BuyItem_1"), committed ? 1 : 0);
        EXPECT_EQ(store.getInt("Cash"), committed ? 800 : 1000);
    }
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// Sets or unsets one environment variable for a scope, then restores what was there, keeping
// "unset" apart from "empty".
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, since the pointer from getenv may no longer be valid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrefStoreDefaultPath, FollowsXdgDataHomeThenHome) {
    struct Row {
        const char* dataHome;
        const char* home;
        const char* expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset, and the path then starts from HOME.
    for (const Row& row : {Row{"/data", "/home/u", "/data/flume/prefs.sqlite"},
                           Row{nullptr, "/home/u", "/home/u/.local/share/flume/prefs.sqlite"},
                           Row{"", "/home/u", "/home/u/.local/share/flume/prefs.sqlite"},
                           Row{"relative/dir", "/home/u", "/home/u/.local/share/flume/prefs.sqlite"}}) {
        // Both guards end with the loop body, so a row starts from the real environment and not
        // from the row before it.
        ScopedEnv dataHome("XDG_DATA_HOME", row.dataHome);
        ScopedEnv home("HOME", row.home);
        EXPECT_EQ(PrefStore::defaultPath(), row.expected) << (row.dataHome ? row.dataHome : "(unset)");
    }
}

}  // namespace
}  // namespace flume::test
