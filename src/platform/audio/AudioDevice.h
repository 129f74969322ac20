#pragma once
// Where mixed sound goes. Once per frame the audio system renders the frame's span of sound (when the
// device wants samples) and hands it to the device, then advances every voice by the frame's real time.
// Positions therefore follow the engine's clock exactly whatever the device does with the samples.
#include <cstddef>

namespace flume {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* name() const = 0;
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    // False for devices that discard sound: the system then skips mixing.
    virtual bool wantsSamples() const = 0;
    // `frames` interleaved frames of `channels()` floats, the sound of the frame just run.
    virtual void submit(const float* interleaved, std::size_t frames) = 0;
};

}  // namespace flume
