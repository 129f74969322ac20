#pragma once
// What every scene of a run shares and builds once: the content with its tracks, the synthesised
// sounds and the audio mixer with its two exposed volumes ("BG_Sound" for the sounds, "Music").
#include <memory>
#include <string_view>

#include "platform/audio/AudioMixer.h"
#include "content/GameContent.h"
#include "assets/SoundBank.h"

namespace flume {

class AudioSource;
class GameObject;

struct SceneAssets {
    std::shared_ptr<const GameContent> content;
    std::shared_ptr<const SoundBank> sounds;
    AudioMixerPtr mixer;
    AudioMixerGroupPtr soundsGroup, musicGroup;
    // The volume sliders run from here (silence) to 0 dB: half way is still plainly heard.
    static constexpr float kVolumeFloorDb = -30;

    static std::shared_ptr<SceneAssets> create(std::shared_ptr<const GameContent> content);

    // An audio source on `go` playing the bank's clip `clip`, into the sounds or the music group.
    AudioSource* source(GameObject* go, std::string_view clip, bool music = false, bool loop = false) const;
};

}  // namespace flume
