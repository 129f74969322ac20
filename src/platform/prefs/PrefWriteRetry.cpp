#include "platform/prefs/PrefWriteRetry.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"

namespace flume {

void PrefWriteRetry::endFrame() {
    PrefStore& store = PlayerPrefs::current();
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) return;
    next_ = now + kInterval;
    // A file removed or replaced under the game gets the run's values back within a second, even
    // when the game writes nothing new meanwhile.
    if (store.checkFile() && store.hasUnsaved()) store.writeUnsaved();
}

}  // namespace flume
