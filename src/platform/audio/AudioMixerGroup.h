#pragma once
// One bus of an AudioMixer. Sources route into a group; a group's gain multiplies its parent's, so
// turning down a parent turns down everything under it.
#include <memory>
#include <string>

namespace flume {

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
        : name_(std::move(name)), parent_(std::move(parent)) {}

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }

    // Attenuation in decibels: 0 leaves the signal unchanged, -80 or below silences it, at most +20.
    float volumeDb() const { return volumeDb_; }
    void setVolumeDb(float db);
    // Linear gain of this group and all its ancestors.
    float gain() const;
    // A volume at or below this level silences the group (a fader's bottom end); -80 by default.
    float silenceDb() const { return silenceDb_; }
    void setSilenceDb(float db) { silenceDb_ = db; }

private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDb_ = 0;
    float silenceDb_ = -80;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

}  // namespace flume
