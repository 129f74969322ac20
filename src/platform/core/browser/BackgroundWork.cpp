#include "platform/core/BackgroundWork.h"

namespace flume {

// No threads in the page: an async launch would wait for a thread that never starts.
std::launch BackgroundWork::policy() { return std::launch::deferred; }

}  // namespace flume
