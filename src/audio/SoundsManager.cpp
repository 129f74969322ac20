#include "audio/SoundsManager.h"

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"

namespace flume {

Ref<SoundsManager> SoundsManager::instance;

namespace {

void play(const Ref<AudioSource>& s) {
    if (AudioSource* a = s.get()) a->Play();
}
void pause(const Ref<AudioSource>& s) {
    if (AudioSource* a = s.get()) a->Pause();
}
void stop(const Ref<AudioSource>& s) {
    if (AudioSource* a = s.get()) a->Stop();
}

}  // namespace

void SoundsManager::awake() {
    gameObject()->dontDestroyOnLoad();
    if (instance) {
        // The copy is marked at once, so it gets no start; its object goes at the end of the frame.
        Object::destroy(gameObject());
        return;
    }
    instance = this;
}

void SoundsManager::start() {
    // Made once and never removed; the handler does nothing once this manager is gone.
    Ref<SoundsManager> self(this);
    SceneManager::get().sceneLoaded.add([self](Scene& scene, LoadSceneMode mode) {
        if (SoundsManager* m = self.get()) m->OnSceneLoaded(scene, mode);
    });

    // Setting a slider notifies its value-changed handlers (the Set...Level operations, in the
    // scene's wiring) when the value changes. A stored value outside a slider's range becomes the
    // nearest value the slider admits, and that is what reaches the mixer.
    if (Slider* s = SoundsSlider.get()) s->setValue(PlayerPrefs::getFloat(PrefKeys::G_Sound));
    if (Slider* s = MusicSlider.get()) s->setValue(PlayerPrefs::getFloat(PrefKeys::G_Music));
    if (AudioMixer* mixer = Audio_Mixer.get()) {
        if (Slider* s = SoundsSlider.get()) mixer->setFloat("BG_Sound", s->value());
        if (Slider* s = MusicSlider.get()) mixer->setFloat("Music", s->value());
    }
}

void SoundsManager::OnSceneLoaded(Scene& /*scene*/, LoadSceneMode /*mode*/) {
    Log::info("Start Function   " + SceneManager::GetActiveScene().name());
}

void SoundsManager::SetSoundsLevel(float SoundsLevel) {
    if (AudioMixer* mixer = Audio_Mixer.get()) mixer->setFloat("BG_Sound", SoundsLevel);
    if (Slider* s = SoundsSlider.get()) PlayerPrefs::setFloat(PrefKeys::G_Sound, s->value());
}

void SoundsManager::SetMusicLevel(float MusicLevel) {
    if (AudioMixer* mixer = Audio_Mixer.get()) mixer->setFloat("Music", MusicLevel);
    if (Slider* s = MusicSlider.get()) PlayerPrefs::setFloat(PrefKeys::G_Music, s->value());
}

void SoundsManager::Play_Sound(SoundsLocation Soundss) {
    switch (Soundss) {
        case SoundsLocation::MainMenu:
            play(MainMenuMusic);
            play(MainMenuSounds);
            stop(LevelSelectionMusic);
            stop(GamePlayMusic);
            stop(StoreMusic);
            break;
        case SoundsLocation::GamePlayMusic:
            play(GamePlayMusic);
            stop(LevelSelectionMusic);
            stop(MainMenuMusic);
            stop(MainMenuSounds);
            stop(StoreMusic);
            break;
        case SoundsLocation::LevelSelection:
            play(LevelSelectionMusic);
            stop(MainMenuMusic);
            stop(MainMenuSounds);
            stop(GamePlayMusic);
            stop(StoreMusic);
            break;
        case SoundsLocation::Store:
            play(StoreMusic);
            stop(LevelSelectionMusic);
            stop(MainMenuMusic);
            stop(MainMenuSounds);
            stop(GamePlayMusic);
            break;
        case SoundsLocation::Pause:
            play(Pause_DS);
            pause(GamePlayMusic);
            break;
        case SoundsLocation::LevelComplete:
            play(LevelComplete_DS);
            pause(GamePlayMusic);
            break;
        case SoundsLocation::LevelFail:
            play(LevelFail_DS);
            pause(GamePlayMusic);
            break;
        case SoundsLocation::pickup:
            play(PickupSound);
            pause(GamePlayMusic);
            break;
        case SoundsLocation::ButtonSound:
            play(ButtonSound);
            break;
        case SoundsLocation::Resume:
            stop(Pause_DS);
            play(GamePlayMusic);
            break;
    }
}

void SoundsManager::SettingsPanel() {
    if (GameObject* panel = Settings.get()) panel->setActive(true);
}

void SoundsManager::SettingsPanelOk() {
    if (GameObject* panel = Settings.get()) panel->setActive(false);
}

}  // namespace flume
