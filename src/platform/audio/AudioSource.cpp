/*
 * Holds the play state and position of a source's main clip, while the audio system tracks the
 * source and holds its one-shots. Pausing and stopping therefore act on both, but a one-shot
 * leaves the main clip's state alone.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace flume {

// Starts from the beginning even when the source is already playing or paused.
void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::info("AudioSource on '" + gameObject()->name() + "' is disabled or inactive and does not play");
        return;
    }
    state_ = State::Playing;
    position_ = 0;
    AudioSystem::get().track(this);
}

void AudioSource::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
    // The system is looked up as a pointer that may be null; the state change above holds either
    // way.
    if (auto* s = Engine::current().findService<AudioSystem>()) s->pauseOneShots(this, true);
}

void AudioSource::UnPause() {
    if (state_ == State::Paused) state_ = State::Playing;
    if (auto* s = Engine::current().findService<AudioSystem>()) s->pauseOneShots(this, false);
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    position_ = 0;
    if (auto* s = Engine::current().findService<AudioSystem>()) s->stopOneShots(this);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShotClip, float volumeScale) {
    if (!oneShotClip || !isActiveAndEnabled()) return;
    AudioSystem::get().addOneShot(this, std::move(oneShotClip), volumeScale);
}

// Without a clip the length is 0, so the position becomes 0. The play state does not change.
void AudioSource::setTime(double seconds) {
    double len = clip ? clip->length() : 0.0;
    position_ = std::clamp(seconds, 0.0, len);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) Play();
}

// Stopping resets the position, so enabling again does not resume; playback restarts only through
// playOnAwake or a new Play().
void AudioSource::onDisable() { Stop(); }

void AudioSource::onDestroy() { state_ = State::Stopped; }

}  // namespace flume
