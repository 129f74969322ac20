#pragma once
// The player's sound output through SDL. The engine mixes each frame's span of sound on the main
// thread and submits it; SDL's audio thread plays it from a small queue. About 60 ms of silence
// go first as a cushion against uneven frames, and the queue never holds more than about 150 ms
// (the oldest sound is dropped), so sound stays close to the picture.
//
// Without a sound card the default driver fails to open; the device then falls back to SDL's
// dummy driver, which consumes sound at real-time pace and plays nothing (one info line says so).
// SDL_AUDIODRIVER=disk writes the output to a file, which is how tests listen.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace flume {

class SdlAudioDevice final : public AudioDevice {
public:
    ~SdlAudioDevice() override;

    // Null, with the reason in `error`, when not even the dummy driver opens.
    static std::unique_ptr<SdlAudioDevice> open(std::string& error);

    const char* name() const override { return driver_.c_str(); }
    int sampleRate() const override { return rate_; }
    int channels() const override { return channels_; }
    bool wantsSamples() const override { return true; }
    void submit(const float* interleaved, std::size_t frames) override;

    // Frames waiting to be played.
    std::size_t queuedFrames() const;
    // Frames the audio thread asked for that the queue could not give (heard as silence).
    std::size_t underrunFrames() const;

private:
    SdlAudioDevice() = default;
    static void callback(void* self, unsigned char* stream, int bytes);
    void pull(float* out, std::size_t samples);

    unsigned device_ = 0;
    std::string driver_;
    int rate_ = 44100, channels_ = 2;
    // A ring of interleaved samples; read_ and size_ are guarded by SDL's device lock.
    std::vector<float> ring_;
    std::size_t read_ = 0, size_ = 0, maxQueued_ = 0, underrun_ = 0;
};

}  // namespace flume
