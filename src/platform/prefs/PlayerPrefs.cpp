/*
 * Forwards each preference call to whichever store current() picks at that moment, so a switch
 * through use() counts from the next call.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/prefs/PrefStore.h"

namespace flume {

namespace {
PrefStore* installed = nullptr;

PrefStore& fallbackStore() {
    // Made at first need and kept until the process ends, so its values are still there after
    // another store was installed and removed.
    static PrefStore store;
    return store;
}
}  // namespace

PrefStore* PlayerPrefs::use(PrefStore* store) {
    // Passing the returned pointer back to use() restores the earlier state, null included.
    PrefStore* previous = installed;
    installed = store;
    return previous;
}

PrefStore& PlayerPrefs::current() { return installed ? *installed : fallbackStore(); }

int32_t PlayerPrefs::getInt(std::string_view key, int32_t defaultValue) {
    return current().getInt(key, defaultValue);
}
float PlayerPrefs::getFloat(std::string_view key, float defaultValue) {
    return current().getFloat(key, defaultValue);
}
void PlayerPrefs::setInt(std::string_view key, int32_t value) { current().setInt(key, value); }
void PlayerPrefs::setFloat(std::string_view key, float value) { current().setFloat(key, value); }
bool PlayerPrefs::hasKey(std::string_view key) { return current().hasKey(key); }
void PlayerPrefs::deleteAll() { current().deleteAll(); }

}  // namespace flume
