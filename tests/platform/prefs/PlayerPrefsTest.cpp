#include "platform/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "platform/prefs/PrefStore.h"

namespace flume::test {
namespace {

TEST(PlayerPrefs, CallsGoToTheInstalledStoreElseAProcessWideOne) {
    PlayerPrefs::setInt("Cash", 10);  // nothing installed: the process-wide in-memory store
    EXPECT_EQ(PlayerPrefs::getInt("Cash"), 10);

    PrefStore store;
    PrefStore* previous = PlayerPrefs::use(&store);
    EXPECT_EQ(&PlayerPrefs::current(), &store);
    EXPECT_FALSE(PlayerPrefs::hasKey("Cash"));
    PlayerPrefs::setFloat("G_Music", 0.5f);
    PlayerPrefs::setInt("ConsentSet", 0);
    EXPECT_EQ(store.getFloat("G_Music"), 0.5f);
    EXPECT_TRUE(PlayerPrefs::hasKey("ConsentSet"));
    EXPECT_EQ(PlayerPrefs::getInt("G_Music"), 0);  // a float read as an int is the default
    PlayerPrefs::deleteAll();
    EXPECT_EQ(store.size(), 0u);

    PlayerPrefs::use(previous);
    EXPECT_EQ(PlayerPrefs::getInt("Cash"), 10);
    PlayerPrefs::deleteAll();
}

}  // namespace
}  // namespace flume::test
