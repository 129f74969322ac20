#pragma once
// Gives the writes the installed store had refused (another program held the lock, the disk was
// full) another try about once a second of real time, at the end of a frame, so that they reach the
// database soon after it can take them even when the game writes nothing new; at the same pace it
// has the store look whether its file is still there, whole. A session starts it with
// engine.service<PrefWriteRetry>().
#include <chrono>

#include "platform/core/EngineService.h"

namespace flume {

class PrefWriteRetry : public EngineService {
public:
    static constexpr std::chrono::milliseconds kInterval{1000};

    void endFrame() override;

private:
    std::chrono::steady_clock::time_point next_{};
};

}  // namespace flume
