#include "platform/prefs/StoreFileSystem.h"

#include <emscripten.h>

namespace flume {

const char* StoreFileSystem::journalMode() { return "DELETE"; }

// The page mounts the persistent file system and defines the sync (web/flume-prejs.js); it runs
// one sync at a time and one more if changes came during it. Under node there is none.
// clang-format off: the body is JavaScript
EM_JS(void, requestStoreSync, (), {
    if (typeof Module.flumeSyncStore == 'function') Module.flumeSyncStore();
});
// clang-format on

void StoreFileSystem::changed() { requestStoreSync(); }

// A page's file system belongs to that page alone: there is no second game to keep off.
bool StoreFileSystem::holdAlone(const std::string&, int& held) {
    held = -1;
    return true;
}

void StoreFileSystem::letGo(int) {}

}  // namespace flume
