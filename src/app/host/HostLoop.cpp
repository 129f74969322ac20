/*
 * Turns a source's frames into engine ticks and keeps the stop once set, so a later step asks the
 * source for nothing more.
 */
#include "app/host/HostLoop.h"

#include "platform/core/Engine.h"

namespace flume {

bool HostLoop::step() {
    if (stopped_ || source_.finished()) {
        stopped_ = true;
        return false;
    }
    std::optional<float> dt = source_.beginFrame();
    if (!dt) {
        stopped_ = true;
        return false;
    }
    engine_.tick(*dt, [this] { source_.render(); });
    ++frames_;
    source_.endFrame();
    // Asked again here so that stopped() is true right after the last frame.
    if (source_.finished()) stopped_ = true;
    return true;
}

int HostLoop::run() {
    while (step()) {
    }
    return exitCode();
}

}  // namespace flume
