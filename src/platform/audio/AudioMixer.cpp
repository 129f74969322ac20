/*
 * Keeps a list of groups and a map from parameter names to groups. Setting or reading a parameter
 * goes straight to the bound group's decibels, so the mixer stores no copy, and two names bound to
 * one group show the same value.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace flume {

// The master must stay first, since master() returns the front of the list and addGroup uses it as
// the fallback parent.
AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

AudioMixerGroupPtr AudioMixer::addGroup(std::string name, AudioMixerGroupPtr parent) {
    auto g = std::make_shared<AudioMixerGroup>(std::move(name), parent ? std::move(parent) : master());
    groups_.push_back(g);
    return g;
}

AudioMixerGroupPtr AudioMixer::findGroup(const std::string& name) const {
    for (auto& g : groups_)
        if (g->name() == name) return g;
    return nullptr;
}

void AudioMixer::exposeVolume(const std::string& parameter, AudioMixerGroupPtr group) {
    if (!group) {
        Log::error("AudioMixer '" + name_ + "': parameter '" + parameter + "' needs a group to control");
        return;
    }
    params_[parameter] = std::move(group);
}

bool AudioMixer::setFloat(const std::string& parameter, float value) {
    auto it = params_.find(parameter);
    if (it == params_.end()) return false;
    // Infinities are refused here as well as NaN.
    if (!std::isfinite(value)) {
        Log::error("AudioMixer '" + name_ + "': parameter '" + parameter +
                   "' cannot be set to a value that is not a number");
        return false;
    }
    // The group clamps what it stores, so setting 30 succeeds and getFloat then returns 20.
    it->second->setVolumeDb(value);
    return true;
}

std::optional<float> AudioMixer::getFloat(const std::string& parameter) const {
    auto it = params_.find(parameter);
    if (it == params_.end()) return std::nullopt;
    return it->second->volumeDb();
}

float AudioMixer::decibelsToGain(float db) {
    // Written as a negated comparison so that NaN also gives silence. Above the floor, -20 dB
    // gives 0.1 and 20 dB gives 10.
    if (!(db > -80.0f)) return 0.0f;
    return std::pow(10.0f, std::min(db, 20.0f) / 20.0f);
}

}  // namespace flume
