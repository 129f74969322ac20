#pragma once
// The global listener volume of the running engine: 0 silences every source, 1 is full. The game's
// pause sets it to 0 and back to 1; sources keep their positions advancing either way.
namespace flume {

class AudioListener {
public:
    static float volume();
    // Clamped to [0, 1].
    static void setVolume(float v);
};

}  // namespace flume
