/*
 * Plays its place at start and at every later enabling; the hasStarted() check keeps the first
 * showing from playing it twice.
 */
#include "scenes/glue/MusicCue.h"

#include "audio/SoundsManager.h"

namespace flume {

void MusicCue::start() { cue(); }

void MusicCue::onEnable() {
    if (hasStarted()) cue();
}

void MusicCue::cue() const {
    if (SoundsManager* sm = SoundsManager::instance.get()) sm->Play_Sound(place);
}

}  // namespace flume
