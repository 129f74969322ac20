#pragma once
// Plays one clip at a time (plus fire-and-forget one-shots) through an optional mixer group. The play
// position advances with real frame time, so pausing the game (time scale 0) does not pause sounds;
// the game silences them with the listener volume instead.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Behaviour.h"

namespace flume {

class AudioSource : public Behaviour {
public:
    AudioClipPtr clip;
    float volume = 1;  // 0..1, multiplied by the group's gain and the listener volume
    float pitch = 1;   // playback speed; the position advances by real time x pitch (0 or below holds it)
    bool loop = false;
    bool playOnAwake = true;  // play the clip each time the source becomes enabled and active
    bool mute = false;
    AudioMixerGroupPtr outputAudioMixerGroup;

    // Starts the clip from the beginning, restarting it if it is playing or paused. No clip: nothing.
    // A source that is disabled or on an inactive object does not play (an info line says so).
    void Play();
    // Keeps the position; UnPause continues from it.
    void Pause();
    void UnPause();
    // Back to the beginning, silent; also ends this source's one-shots.
    void Stop();
    // Plays `oneShotClip` once alongside the main clip, at volume x volumeScale.
    void PlayOneShot(AudioClipPtr oneShotClip, float volumeScale = 1);

    // The main clip is playing (not paused, not stopped, not finished).
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Position in the clip, seconds; 0 when stopped.
    double time() const { return position_; }
    // Moves the position (clamped into the clip).
    void setTime(double seconds);

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };
    State state_ = State::Stopped;
    double position_ = 0;
    friend class AudioSystem;
};

}  // namespace flume
