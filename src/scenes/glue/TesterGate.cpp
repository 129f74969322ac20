/*
 * Counts taps in a window that opens with a run's first tap; a tap after the window closes becomes
 * the first of a new run.
 */
#include "scenes/glue/TesterGate.h"

#include "platform/core/Time.h"

namespace flume {

void TesterGate::Tap() {
    const double now = Time::realtimeAsDouble();
    if (count_ == 0 || now - firstAt_ > within) {
        count_ = 0;
        firstAt_ = now;
    }
    if (++count_ < taps) return;
    count_ = 0;
    if (GameObject* go = panel.get()) go->setActive(true);
}

void TesterGate::Close() {
    if (GameObject* go = panel.get()) go->setActive(false);
}

}  // namespace flume
