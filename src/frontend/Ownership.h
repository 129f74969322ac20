#pragma once
// Ownership of store entries: vehicle k and item k share the key "BuyItem_<k>", and only the value
// 1 counts as owned. Nothing ever takes ownership back.
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"

namespace flume {

inline bool isOwned(int k) { return PlayerPrefs::getInt(PrefKeys::buyItemKey(k)) == 1; }

}  // namespace flume
