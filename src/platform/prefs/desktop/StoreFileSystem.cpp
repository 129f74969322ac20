#include "platform/prefs/StoreFileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace flume {

const char* StoreFileSystem::journalMode() { return "WAL"; }

void StoreFileSystem::changed() {}

// A whole-file flock: independent of the byte-range locks SQLite takes on the same file, held by
// the open file description (so a second store in the same process is refused too), and let go by
// the kernel when the game dies, kill -9 included.
bool StoreFileSystem::holdAlone(const std::string& file, int& held) {
    held = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (held < 0) held = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (held < 0) return true;
    if (::flock(held, LOCK_EX | LOCK_NB) == 0) return true;
    const bool taken = errno == EWOULDBLOCK;
    ::close(held);
    held = -1;
    return !taken;
}

void StoreFileSystem::letGo(int held) {
    if (held >= 0) ::close(held);
}

}  // namespace flume
