/*
 * Pins the exact text of the preference keys built from numbers: digits without padding, a leading
 * minus for negatives.
 */
#include "platform/prefs/PrefKeys.h"

#include <gtest/gtest.h>

#include <climits>

namespace flume::test {
namespace {

TEST(PrefKeys, RunTimeKeysArePlainDecimal) {
    EXPECT_EQ(PrefKeys::buyItemKey(0), "BuyItem_0");
    EXPECT_EQ(PrefKeys::buyItemKey(3), "BuyItem_3");
    EXPECT_EQ(PrefKeys::buyItemKey(10), "BuyItem_10");
    EXPECT_EQ(PrefKeys::buyItemKey(-2), "BuyItem_-2");
    EXPECT_EQ(PrefKeys::levelUnlockKey(0, 0), "levels_0_0");
    EXPECT_EQ(PrefKeys::levelUnlockKey(0, 12), "levels_0_12");
    EXPECT_EQ(PrefKeys::levelUnlockKey(-1, 100), "levels_-1_100");
    // INT_MIN has no positive int counterpart, so formatting that negates the number first would
    // overflow here.
    EXPECT_EQ(PrefKeys::levelUnlockKey(0, INT_MIN), "levels_0_-2147483648");
}

}  // namespace
}  // namespace flume::test
