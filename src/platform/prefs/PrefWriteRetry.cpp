/*
 * Retries kept writes at frame end; the next time is set before the attempt, so a failed one also
 * waits the full interval.
 */
#include "platform/prefs/PrefWriteRetry.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"

namespace flume {

void PrefWriteRetry::endFrame() {
    PrefStore& store = PlayerPrefs::current();
    if (!store.hasUnsaved()) return;
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) return;
    next_ = now + kInterval;
    store.writeUnsaved();
}

}  // namespace flume
