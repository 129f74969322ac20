/*
 * Carries sound from the main thread to SDL's audio thread through a ring of float samples. open
 * picks a driver, sizes the ring from the format SDL granted and starts playback; submit then
 * appends at the tail while SDL calls callback, which takes from the head through pull. Both sides
 * change read_ and size_ only under SDL's device lock. Sizes inside the ring count samples, while
 * the public methods count frames.
 */
#include "platform/audio/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"

namespace flume {

namespace {

// Whether any sound output could exist: a sound server's socket or a sound card. Without either,
// trying the real drivers only fills standard error with the sound library's complaints.
bool soundOutputLikely() {
    if (const char* d = std::getenv("SDL_AUDIODRIVER"); d && *d) return true;  // asked for by name
    namespace fs = std::filesystem;
    // With an error code the checks report failure by their result instead of throwing, so an
    // unreadable path does not stop the game.
    std::error_code ec;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (fs::exists(fs::path(run) / socket, ec)) return true;
    }
    if (std::getenv("PULSE_SERVER")) return true;
    return fs::exists("/dev/snd", ec) && !fs::is_empty("/dev/snd", ec);
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    // Closing ends the callbacks, so it must come before the ring is destroyed. An id of 0 means
    // no device was opened.
    if (device_) SDL_CloseAudioDevice(device_);
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(std::string& error) {
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice);
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudioDevice::callback;
    // The object lives on the heap and only its ownership moves on return, so this pointer stays
    // valid for the callback.
    want.userdata = d.get();
    SDL_AudioSpec have{};
    // Rate and channel count may differ from the request, but not the sample format: callback
    // reads the stream as floats.
    const int allow = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;

    std::string why = "no sound card or sound server";
    if (soundOutputLikely()) {
        bool ready = SDL_WasInit(SDL_INIT_AUDIO) || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (ready) d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, allow);
        // Copied now, before the attempt with the dummy driver can replace SDL's message.
        if (!d->device_) why = SDL_GetError();
    }
    if (!d->device_) {
        SDL_AudioQuit();
        if (SDL_AudioInit("dummy") == 0) d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, allow);
        if (!d->device_) {
            error = "no sound output, not even SDL's dummy driver: " + std::string(SDL_GetError());
            return nullptr;
        }
        Log::info("No sound device (" + why + "); playing silently through SDL's dummy audio driver");
    }
    d->driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "sdl";
    d->rate_ = have.freq > 0 ? have.freq : 44100;
    d->channels_ = have.channels > 0 ? have.channels : 2;
    const std::size_t perSecond = static_cast<std::size_t>(d->rate_) * d->channels_;
    // At 44100 Hz stereo there are 88200 samples a second, so this limit is 13230 samples, the
    // ring holds 44100 and the cushion is 5292.
    d->maxQueued_ = perSecond * 150 / 1000;
    d->ring_.assign(perSecond / 2, 0.0f);
    // The cushion: silence already queued.
    d->size_ = perSecond * 60 / 1000;
    // SDL opens devices paused. Playback starts only here, once the ring and its counters are
    // ready for the audio thread.
    SDL_PauseAudioDevice(d->device_, 0);
    return d;
}

void SdlAudioDevice::submit(const float* in, std::size_t frames) {
    std::size_t samples = frames * static_cast<std::size_t>(channels_);
    SDL_LockAudioDevice(device_);
    const std::size_t cap = ring_.size();
    for (std::size_t i = 0; i < samples; ++i) {
        if (size_ == cap) {  // full: forget the oldest sample
            read_ = (read_ + 1) % cap;
            --size_;
        }
        ring_[(read_ + size_) % cap] = in[i];
        ++size_;
    }
    // Keep the latency bounded, on a whole frame.
    if (size_ > maxQueued_) {
        // With 13000 samples queued, adding 735 stereo frames makes 14470, so the oldest 1240 are
        // skipped. Rounding down to whole frames keeps the channels from changing places.
        std::size_t drop = size_ - maxQueued_;
        drop -= drop % static_cast<std::size_t>(channels_);
        read_ = (read_ + drop) % cap;
        size_ -= drop;
    }
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::pull(float* out, std::size_t samples) {
    const std::size_t cap = ring_.size();
    std::size_t n = std::min(samples, size_);
    for (std::size_t i = 0; i < n; ++i) out[i] = ring_[(read_ + i) % cap];
    read_ = (read_ + n) % cap;
    size_ -= n;
    // The rest of the stream must be written too, or its old contents would be heard. A request
    // for 1024 stereo samples with 800 queued gets 224 zeros and counts 112 missing frames.
    if (n < samples) {
        std::fill(out + n, out + samples, 0.0f);
        underrun_ += (samples - n) / static_cast<std::size_t>(channels_);
    }
}

void SdlAudioDevice::callback(void* self, unsigned char* stream, int bytes) {
    // SDL holds the device lock while it calls this.
    static_cast<SdlAudioDevice*>(self)->pull(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
}

std::size_t SdlAudioDevice::queuedFrames() const {
    SDL_LockAudioDevice(device_);
    std::size_t n = size_ / static_cast<std::size_t>(channels_);
    SDL_UnlockAudioDevice(device_);
    return n;
}

std::size_t SdlAudioDevice::underrunFrames() const {
    SDL_LockAudioDevice(device_);
    std::size_t n = underrun_;
    SDL_UnlockAudioDevice(device_);
    return n;
}

}  // namespace flume
