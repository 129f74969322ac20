#pragma once
// Owns the game's music and menu sound sources, the two volume sliders of the settings panel and
// the mixer they drive. Its object survives scene loads and the first manager created serves the
// whole run: a copy that a later scene brings removes its own object while it is created, before
// it registers, restores volumes or subscribes to anything.
//
// Volumes: a slider's value goes to its mixer parameter unchanged (the sliders' ranges are in the
// parameters' own units) and is stored as the slider holds it: the sounds slider drives
// "BG_Sound" and is kept under "G_Sound", the music slider drives "Music" under "G_Music".
// Before its first frame the manager puts the stored values on the sliders and what the sliders
// then hold on the mixer. Every scene that finishes loading is logged by name.
//
// Everything public is reached from UI controls: the sliders' value-changed notifications, and
// buttons for Play_Sound and the settings panel. A reference the scene left empty makes the step
// that needs it do nothing.
#include "audio/SoundsLocation.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Slider.h"

namespace flume {

class SoundsManager : public Behaviour {
public:
    static Ref<SoundsManager> instance;
    Ref<GameObject> Settings;
    Ref<Slider> SoundsSlider;
    Ref<Slider> MusicSlider;
    AudioMixerPtr Audio_Mixer;
    Ref<AudioSource> MainMenuSounds;
    Ref<AudioSource> MainMenuMusic;
    Ref<AudioSource> GamePlayMusic;
    Ref<AudioSource> LevelSelectionMusic;
    Ref<AudioSource> StoreMusic;
    Ref<AudioSource> ButtonSound;
    Ref<AudioSource> Pause_DS;
    Ref<AudioSource> LevelComplete_DS;
    Ref<AudioSource> LevelFail_DS;
    Ref<AudioSource> PickupSound;

    // The sounds slider's value-changed handler: "BG_Sound" := SoundsLevel, and the slider's
    // current value is stored under "G_Sound".
    void SetSoundsLevel(float SoundsLevel);
    // The music slider's: "Music" := MusicLevel, the slider's value stored under "G_Music".
    void SetMusicLevel(float MusicLevel);
    // Plays, pauses and stops the sources of one place, in a fixed order; a value outside the
    // places does nothing.
    void Play_Sound(SoundsLocation Soundss);
    void SettingsPanel();
    void SettingsPanelOk();

protected:
    void awake() override;
    void start() override;

private:
    // The scene-loaded handler: logs "Start Function   " and the active scene's name.
    void OnSceneLoaded(Scene& scene, LoadSceneMode mode);
};

}  // namespace flume
