/*
 * Counts a frame as given before the bot acts and the engine ticks.
 */
#include "app/host/FixedFrames.h"

#include "app/bot/AutoplayBot.h"

namespace flume {

std::optional<float> FixedFrames::beginFrame() {
    if (finished()) return std::nullopt;
    ++given_;
    if (bot_) bot_->act();
    return dt_;
}

}  // namespace flume
