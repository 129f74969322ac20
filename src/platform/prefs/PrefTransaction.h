#pragma once
// Writes through PlayerPrefs that belong together, made while one of these lives, reach the store
// in one transaction when it ends: a purchase's item and its charge are both stored or, after a
// kill between them, neither. The values read back at once, as always.
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"

namespace flume {

class PrefTransaction {
public:
    PrefTransaction() : store_(PlayerPrefs::current()) { store_.beginTransaction(); }
    ~PrefTransaction() { store_.commitTransaction(); }
    PrefTransaction(const PrefTransaction&) = delete;
    PrefTransaction& operator=(const PrefTransaction&) = delete;

private:
    PrefStore& store_;
};

}  // namespace flume
