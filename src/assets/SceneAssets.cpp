/*
 * Builds one sound bank and a two-group mixer round the given content, then wires audio sources to
 * them; source() reads the bank and groups that create() fills, so it needs an object made there.
 */
#include "assets/SceneAssets.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace flume {

std::shared_ptr<SceneAssets> SceneAssets::create(std::shared_ptr<const GameContent> content) {
    auto a = std::make_shared<SceneAssets>();
    a->content = std::move(content);
    a->sounds = SoundBank::create();
    a->mixer = AudioMixer::create("Flume");
    a->soundsGroup = a->mixer->addGroup("Sounds");
    a->musicGroup = a->mixer->addGroup("Music");
    a->soundsGroup->setSilenceDb(kVolumeFloorDb);
    a->musicGroup->setSilenceDb(kVolumeFloorDb);
    a->mixer->exposeVolume("BG_Sound", a->soundsGroup);
    a->mixer->exposeVolume("Music", a->musicGroup);
    return a;
}

AudioSource* SceneAssets::source(GameObject* go, std::string_view clip, bool music, bool loop) const {
    auto* s = go->addComponent<AudioSource>();
    // A name the bank lacks logs an error and leaves the clip null, yet the source is still added
    // and returned.
    s->clip = sounds->clip(clip);
    s->loop = loop;
    s->playOnAwake = false;
    s->outputAudioMixerGroup = music ? musicGroup : soundsGroup;
    return s;
}

}  // namespace flume
