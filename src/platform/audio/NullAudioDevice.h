#pragma once
// The headless device: takes no samples, so nothing is mixed; voices still advance exactly.
#include "platform/audio/AudioDevice.h"

namespace flume {

class NullAudioDevice final : public AudioDevice {
public:
    const char* name() const override { return "null"; }
    int sampleRate() const override { return 44100; }
    int channels() const override { return 2; }
    bool wantsSamples() const override { return false; }
    void submit(const float*, std::size_t) override {}
};

}  // namespace flume
