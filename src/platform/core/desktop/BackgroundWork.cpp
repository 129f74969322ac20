/*
 * Selects std::launch::async, so work launched with it runs on another thread.
 */
#include "platform/core/BackgroundWork.h"

namespace flume {

std::launch BackgroundWork::policy() { return std::launch::async; }

}  // namespace flume
