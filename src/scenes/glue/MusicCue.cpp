#include "scenes/glue/MusicCue.h"

#include "audio/SoundsManager.h"

namespace flume {

void MusicCue::start() {
    if (SoundsManager* sm = SoundsManager::instance.get()) sm->Play_Sound(place);
}

}  // namespace flume
