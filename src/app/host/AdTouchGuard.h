#pragma once
// A full-screen ad takes the screen as a window of its own does on a phone: the game under it
// loses every touch in progress. When a new full-screen ad is seen open, each press the game's UI
// holds (a finger on RETRY, a held turn control, a scenario's `down`) is cancelled, so the lift
// that follows lands neither on the ad nor on the panel under it. New touches while the ad is up
// are the ad's (the player's AdOverlay takes them in the window).
#include "platform/core/EngineService.h"

namespace flume {

class AdTouchGuard : public EngineService {
public:
    // After the input service, before the UI dispatches the frame's pointer steps.
    int order() const override { return -950; }
    void beginFrame() override;

private:
    bool open_ = false;
    double openedAt_ = 0;
};

}  // namespace flume
