#pragma once
// A tree of mixer groups under "Master", with float parameters exposed by name. A volume parameter
// is bound to one group's volume in decibels; setting it changes what every source routed through
// that group (or a group below it) sounds like. Mixers are scene data shared by pointer.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"

namespace flume {

class AudioMixer {
public:
    explicit AudioMixer(std::string name);
    static std::shared_ptr<AudioMixer> create(std::string name) {
        return std::make_shared<AudioMixer>(std::move(name));
    }

    const std::string& name() const { return name_; }
    const AudioMixerGroupPtr& master() const { return groups_.front(); }
    // A new group under `parent` (under the master when null).
    AudioMixerGroupPtr addGroup(std::string name, AudioMixerGroupPtr parent = nullptr);
    // The first group of that name, or null.
    AudioMixerGroupPtr findGroup(const std::string& name) const;
    const std::vector<AudioMixerGroupPtr>& groups() const { return groups_; }

    // Exposes `group`'s volume (decibels) under `parameter`; a later expose of the same name rebinds it.
    void exposeVolume(const std::string& parameter, AudioMixerGroupPtr group);
    bool isExposed(const std::string& parameter) const { return params_.count(parameter) > 0; }

    // False, changing nothing, when no parameter of that name is exposed. A value that is not a
    // number is refused with an error line (false).
    bool setFloat(const std::string& parameter, float value);
    // The parameter's current value, or nothing when it is not exposed.
    std::optional<float> getFloat(const std::string& parameter) const;

    // 10^(dB/20); -80 dB or below is silence, above +20 dB counts as +20.
    static float decibelsToGain(float db);

private:
    std::string name_;
    std::vector<AudioMixerGroupPtr> groups_;
    std::map<std::string, AudioMixerGroupPtr> params_;
};

using AudioMixerPtr = std::shared_ptr<AudioMixer>;

}  // namespace flume
