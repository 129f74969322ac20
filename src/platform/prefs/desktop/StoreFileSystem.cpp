/*
 * Selects the write-ahead log and does nothing after a change.
 */
#include "platform/prefs/StoreFileSystem.h"

namespace flume {

const char* StoreFileSystem::journalMode() { return "WAL"; }

void StoreFileSystem::changed() {}

}  // namespace flume
