#pragma once
// Starts the scene's music through the sound manager before the scene's first frame.
#include "audio/SoundsLocation.h"
#include "platform/core/Behaviour.h"

namespace flume {

class MusicCue : public Behaviour {
public:
    SoundsLocation place = SoundsLocation::MainMenu;

protected:
    void start() override;
};

}  // namespace flume
