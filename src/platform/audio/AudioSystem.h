#pragma once
// The engine's audio service: the listener volume, the playing voices and the device. At the start of
// every frame it renders the sound of the real time that passed since the previous frame from the
// voices' positions, submits it, and advances the positions (so a source played during frame N is
// heard and moves from frame N + 1 on).
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"

namespace flume {

class AudioSource;

class AudioSystem : public EngineService {
public:
    AudioSystem();
    ~AudioSystem() override;
    static AudioSystem& get();

    void beginFrame() override;

    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float v);

    // Replaces the device (the null device by default); null restores the null device.
    void setDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }

    // Voices sounding now: playing main clips plus unfinished one-shots (paused ones excluded).
    std::size_t playingVoiceCount() const;

    // Renders `frames` interleaved frames at `sampleRate` with `channels` channels from the voices'
    // current positions into `out` (overwritten), without moving them. Each voice is scaled by its
    // source's volume x group gain x listener volume; mono clips go to every channel, other clips map
    // channel c to c modulo their channel count.
    void mix(float* out, std::size_t frames, int sampleRate, int channels) const;
    // Advances every voice by `seconds` of real time; finished clips stop, looping ones wrap.
    void advance(double seconds);

    // The source's effective linear gain (0 when muted or disabled).
    float gainOf(const AudioSource& source) const;

    // Internal, used by AudioSource.
    void track(AudioSource* source);
    void addOneShot(AudioSource* source, AudioClipPtr clip, float volumeScale);
    void stopOneShots(const AudioSource* source);
    void pauseOneShots(const AudioSource* source, bool paused);

private:
    struct OneShot {
        Ref<AudioSource> source;
        AudioClipPtr clip;
        float volumeScale = 1;
        double position = 0;
        bool paused = false;
    };
    void prune();

    float listenerVolume_ = 1;
    std::unique_ptr<AudioDevice> device_;
    std::vector<Ref<AudioSource>> sources_;  // playing or paused
    std::vector<OneShot> oneShots_;
    std::vector<float> scratch_;
    double pendingFrames_ = 0;  // fractional frames carried to the next render
};

}  // namespace flume
