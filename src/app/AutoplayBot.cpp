/*
 * Advances the engine by the session's dt each frame, after a steering step when steering is on;
 * switching steering off also resets the held direction.
 */
#include "app/AutoplayBot.h"

#include <ostream>

#include "app/GameSession.h"

namespace flume {

void AutoplayBot::setSteering(bool on) {
    if (!on) releaseTurns();
    steering_ = on;
}

void AutoplayBot::frame() {
    if (steering_) steer();
    session_.engine().tick(session_.options().dt);
}

void AutoplayBot::steer() {}

void AutoplayBot::releaseTurns() { holding_ = 0; }

int AutoplayBot::playLevels(int, int, std::ostream& out) {
    out << "autoplay is not available in this build yet\n";
    return 1;
}

}  // namespace flume
