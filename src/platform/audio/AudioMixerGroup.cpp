/*
 * Stores a bus's clamped decibel level and multiplies linear gains recursively up to the root.
 */
#include "platform/audio/AudioMixerGroup.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"

namespace flume {

void AudioMixerGroup::setVolumeDb(float db) { volumeDb_ = std::clamp(db, -80.0f, 20.0f); }

float AudioMixerGroup::gain() const {
    // With silenceDb_ at -40, a volume of -40 gives 0, not 0.01.
    float g = volumeDb_ <= silenceDb_ ? 0.0f : AudioMixer::decibelsToGain(volumeDb_);
    return parent_ ? g * parent_->gain() : g;
}

}  // namespace flume
