#pragma once
// Plays one place of the sound manager (its music and sounds for a moment of the game) when its
// object comes up: before the object's first frame, and again each time the object is shown
// later. On a scene's root it starts the scene's music; on a panel it plays the panel's place
// whenever the panel appears.
#include "audio/SoundsLocation.h"
#include "platform/core/Behaviour.h"

namespace flume {

class MusicCue : public Behaviour {
public:
    SoundsLocation place = SoundsLocation::MainMenu;

protected:
    void start() override;
    void onEnable() override;  // a later showing; the first one is start's

private:
    void cue() const;
};

}  // namespace flume
