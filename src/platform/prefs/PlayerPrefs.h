#pragma once
// The preference calls the game's components make: a static front for the store the app opened.
// Engine style, camelCase: PlayerPrefs::getInt("Cash"), PlayerPrefs::setInt("Cash", cash + coins).
// Reads and writes follow PrefStore's rules: an absent key, or one holding the other type, reads as
// the default; every write reaches the database before the call returns.
#include <cstdint>
#include <string_view>

namespace flume {

class PrefStore;

class PlayerPrefs {
public:
    static int32_t getInt(std::string_view key, int32_t defaultValue = 0);
    static float getFloat(std::string_view key, float defaultValue = 0.0f);
    static void setInt(std::string_view key, int32_t value);
    static void setFloat(std::string_view key, float value);
    static bool hasKey(std::string_view key);
    static void deleteAll();

    // Installs the store the calls go to and returns the one it replaces, so that a caller can put
    // it back. The caller keeps ownership and must uninstall the store before destroying it.
    // nullptr, or nothing installed, selects a process-wide in-memory store.
    static PrefStore* use(PrefStore* store);
    static PrefStore& current();
};

}  // namespace flume
