/*
 * Mixes the playing sources and one-shots into one buffer per frame and moves their positions.
 * beginFrame takes the real time since the last frame, renders that span from the current
 * positions through mix, submits it, and only then calls advance. Sources enter the voice lists
 * through track and addOneShot. A voice ends by being marked, with the Stopped state for a source
 * or an empty reference for a one-shot, and prune then erases the marked entries.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace flume {

namespace {

constexpr double kEndSlack = 1e-9;  // frame-time sums fall a hair short of exact clip lengths

// Linear interpolation between the clip's frames around `frame`, channel `ch`; past the end reads 0.
float sampleAt(const AudioClip& clip, double frame, int ch) {
    std::size_t n = clip.frames();
    // A negative frame must be turned away before the cast to an unsigned type, which is undefined
    // for it.
    if (n == 0 || frame < 0) return 0.0f;
    auto i = static_cast<std::size_t>(frame);
    if (i >= n) return 0.0f;
    float a = clip.samples[i * clip.channels + ch];
    float b = i + 1 < n ? clip.samples[(i + 1) * clip.channels + ch] : 0.0f;
    // The fraction weighs the two neighbours: frame 2.25 between samples 0.4 and 0.8 gives 0.5.
    // After the last frame the neighbour counts as 0.
    float f = static_cast<float>(frame - double(i));
    return a + (b - a) * f;
}

// Adds `clip` from `position` seconds at `rate` x real time into `out`.
void mixClip(const AudioClip& clip, double position, float rate, bool loop, float gain, float* out,
             std::size_t frames, int sampleRate, int channels) {
    double len = clip.length();
    // Besides saving work for silent voices, this keeps a zero length out of fmod and a zero
    // channel count out of the modulo below.
    if (gain == 0.0f || len <= 0 || clip.channels <= 0) return;
    // Clip seconds per output frame. The clip's own rate enters only later, so a 22050 Hz clip on
    // a 44100 Hz output moves half a clip frame per output frame at rate 1.
    double step = double(rate) / sampleRate;
    for (std::size_t i = 0; i < frames; ++i) {
        double t = position + step * double(i);
        if (t >= len) {
            if (!loop) break;
            t = std::fmod(t, len);
        }
        double frame = t * clip.sampleRate;
        for (int c = 0; c < channels; ++c)
            out[i * channels + c] += gain * sampleAt(clip, frame, c % clip.channels);
    }
}

// Advances a position; returns false when a non-looping clip has ended.
bool advancePosition(double& position, double seconds, double len, bool loop) {
    position += seconds;
    // The slack lets a clip end in the frame that should finish it, even when the summed times
    // stop just short of its length.
    if (position + kEndSlack < len) return true;
    if (loop && len > 0) {
        // Keeps the overshoot so that loops stay in time: 0.9 s plus 0.3 s in a 1 s clip wraps to
        // about 0.2 s. A remainder smaller than the slack is only rounding and becomes 0.
        position = std::fmod(position + kEndSlack, len);
        if (position < kEndSlack) position = 0;
        return true;
    }
    position = 0;
    return false;
}

}  // namespace

AudioSystem::AudioSystem() : device_(std::make_unique<NullAudioDevice>()) {}
AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::get() { return Engine::current().service<AudioSystem>(); }

void AudioSystem::setListenerVolume(float v) {
    // NaN needs its own test because clamp would let it through, and it would then spoil every
    // mixed sample.
    listenerVolume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
    // device_ is never left null, since device() and beginFrame dereference it unchecked.
    device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    // The carried fraction was counted at the old device's sample rate.
    pendingFrames_ = 0;
}

void AudioSystem::beginFrame() {
    double dt = Time::unscaledDeltaTime();
    if (device_->wantsSamples() && dt > 0) {
        double want = dt * device_->sampleRate() + pendingFrames_;
        auto frames = static_cast<std::size_t>(want);
        // Carries the part of a frame that could not be rendered: 0.0125 s at 44100 Hz is 551.25
        // frames, so 551 are mixed and 0.25 is added next time.
        pendingFrames_ = want - double(frames);
        if (frames > 0) {
            int ch = device_->channels();
            scratch_.resize(frames * static_cast<std::size_t>(ch));
            mix(scratch_.data(), frames, device_->sampleRate(), ch);
            device_->submit(scratch_.data(), frames);
        }
    }
    // Runs after the mix, which needs the positions at the start of the span, and also runs when
    // the device takes no samples.
    advance(dt);
}

float AudioSystem::gainOf(const AudioSource& source) const {
    // Only the gain drops to 0 here; advance does not look at mute, so a muted voice keeps moving
    // and is heard further on when unmuted.
    if (source.mute || !source.isActiveAndEnabled()) return 0.0f;
    float g = std::clamp(source.volume, 0.0f, 1.0f) * listenerVolume_;
    if (source.outputAudioMixerGroup) g *= source.outputAudioMixerGroup->gain();
    return g;
}

void AudioSystem::mix(float* out, std::size_t frames, int sampleRate, int channels) const {
    // mixClip adds to the buffer, so it has to start from silence.
    std::fill(out, out + frames * static_cast<std::size_t>(std::max(channels, 0)), 0.0f);
    if (sampleRate <= 0 || channels <= 0) return;
    for (auto& ref : sources_) {
        AudioSource* s = ref.get();
        if (!s || s->state_ != AudioSource::State::Playing || !s->clip) continue;
        mixClip(*s->clip, s->position_, std::max(s->pitch, 0.0f), s->loop, gainOf(*s), out, frames,
                sampleRate, channels);
    }
    for (auto& o : oneShots_) {
        AudioSource* s = o.source.get();
        if (!s || o.paused) continue;
        mixClip(*o.clip, o.position, std::max(s->pitch, 0.0f), false, gainOf(*s) * o.volumeScale, out, frames,
                sampleRate, channels);
    }
}

void AudioSystem::advance(double seconds) {
    for (auto& ref : sources_) {
        AudioSource* s = ref.get();
        if (!s || s->state_ != AudioSource::State::Playing) continue;
        if (!s->clip ||
            !advancePosition(s->position_, seconds * std::max(s->pitch, 0.0f), s->clip->length(), s->loop))
            s->state_ = AudioSource::State::Stopped;
    }
    for (auto& o : oneShots_) {
        AudioSource* s = o.source.get();
        if (!s || o.paused) continue;
        // One-shots follow their source's pitch as it is now, not as it was when they started.
        if (!advancePosition(o.position, seconds * std::max(s->pitch, 0.0f), o.clip->length(), false))
            o.source = nullptr;
    }
    prune();
}

void AudioSystem::prune() {
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                  [](const Ref<AudioSource>& r) {
                                      AudioSource* s = r.get();
                                      // Paused sources stay listed, so UnPause finds them with
                                      // their position intact.
                                      return !s || s->state_ == AudioSource::State::Stopped;
                                  }),
                   sources_.end());
    oneShots_.erase(
        std::remove_if(oneShots_.begin(), oneShots_.end(), [](const OneShot& o) { return !o.source; }),
        oneShots_.end());
}

std::size_t AudioSystem::playingVoiceCount() const {
    std::size_t n = 0;
    for (auto& r : sources_)
        if (AudioSource* s = r.get(); s && s->isPlaying()) ++n;
    for (auto& o : oneShots_)
        if (o.source && !o.paused) ++n;
    return n;
}

void AudioSystem::track(AudioSource* source) {
    // A source listed twice would be mixed twice and advance at double speed.
    for (auto& r : sources_)
        if (r.get() == source) return;
    sources_.emplace_back(source);
}

void AudioSystem::addOneShot(AudioSource* source, AudioClipPtr clip, float volumeScale) {
    // The clip must not be null, because mix and advance dereference it unchecked. A negative
    // scale becomes 0.
    oneShots_.push_back({Ref<AudioSource>(source), std::move(clip), std::max(volumeScale, 0.0f), 0.0, false});
}

void AudioSystem::stopOneShots(const AudioSource* source) {
    for (auto& o : oneShots_)
        if (o.source.get() == source) o.source = nullptr;
    prune();
}

void AudioSystem::pauseOneShots(const AudioSource* source, bool paused) {
    for (auto& o : oneShots_)
        if (o.source.get() == source) o.paused = paused;
}

}  // namespace flume
