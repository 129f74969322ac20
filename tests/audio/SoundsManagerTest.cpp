// The sound manager: its place table, the two volume sliders with the mixer and the stored
// values, and one manager for the whole run across scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "audio/SoundsManager.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

// A manager as a scene sets one up: the settings panel with the two sliders (range -80..0 dB
// unless asked otherwise, wired to the handlers), the mixer exposing both parameters, and a
// source for every field. Everything hangs under the manager's object, so it all survives loads.
struct Rig {
    SoundsManager* manager = nullptr;
    Slider* sounds = nullptr;
    Slider* music = nullptr;
    AudioMixerPtr mixer;
    GameObject* settings = nullptr;

    static Rig build(float minValue = -80, float maxValue = 0) {
        Rig r;
        GameObject* root = GameObject::create("SoundsManager");
        r.settings = GameObject::create("Settings", root->transform());
        r.settings->setActive(false);
        r.sounds = GameObject::create("SoundsSlider", r.settings->transform())->addComponent<Slider>();
        r.music = GameObject::create("MusicSlider", r.settings->transform())->addComponent<Slider>();
        for (Slider* s : {r.sounds, r.music}) {
            s->setMinValue(minValue);
            s->setMaxValue(maxValue);
        }
        r.mixer = AudioMixer::create("Main");
        r.mixer->exposeVolume("BG_Sound", r.mixer->addGroup("Sounds"));
        r.mixer->exposeVolume("Music", r.mixer->addGroup("Music"));

        SoundsManager* m = root->addComponent<SoundsManager>();
        m->Settings = r.settings;
        m->SoundsSlider = r.sounds;
        m->MusicSlider = r.music;
        m->Audio_Mixer = r.mixer;
        for (Ref<AudioSource>* field : fields(*m)) {
            AudioSource* s = GameObject::create("Source", root->transform())->addComponent<AudioSource>();
            s->playOnAwake = false;
            s->clip = AudioClip::silence("clip", 10);
            *field = s;
        }
        r.sounds->onValueChanged.bind(m, "SoundsManager.SetSoundsLevel", &SoundsManager::SetSoundsLevel);
        r.music->onValueChanged.bind(m, "SoundsManager.SetMusicLevel", &SoundsManager::SetMusicLevel);
        r.manager = m;
        return r;
    }

    // The source fields in declared order.
    static std::vector<Ref<AudioSource>*> fields(SoundsManager& m) {
        return {&m.MainMenuSounds, &m.MainMenuMusic, &m.GamePlayMusic, &m.LevelSelectionMusic,
                &m.StoreMusic,     &m.ButtonSound,   &m.Pause_DS,      &m.LevelComplete_DS,
                &m.LevelFail_DS,   &m.PickupSound};
    }

    float param(const std::string& name) const { return mixer->getFloat(name).value_or(999); }
};

class SoundsManagerTest : public test::EngineFixture {
protected:
    SoundsManagerTest() : previous_(PlayerPrefs::use(&store)) {}
    ~SoundsManagerTest() override { PlayerPrefs::use(previous_); }

    std::size_t count(const std::string& line) const {
        const auto& lines = log->lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == line; }));
    }

    PrefStore store;

private:
    PrefStore* previous_;
};

// One letter per source, in field order: P played from the start, p paused, s stopped, - untouched.
std::string states(SoundsManager& m) {
    std::string out;
    for (Ref<AudioSource>* f : Rig::fields(m)) {
        AudioSource* s = f->get();
        if (s->isPlaying())
            out += s->time() == 0 ? 'P' : '-';
        else
            out += s->isPaused() ? 'p' : 's';
    }
    return out;
}

TEST_F(SoundsManagerTest, PlacesPlayPauseAndStopTheirSources) {
    Rig rig = Rig::build();
    tick();
    struct Case {
        int place;
        const char* expected;  // MainMenuSounds MainMenuMusic GamePlayMusic LevelSelectionMusic StoreMusic
                               // ButtonSound Pause_DS LevelComplete_DS LevelFail_DS PickupSound
    };
    const Case cases[] = {
        {0, "PPsss-----"},  // MainMenu starts two sources at once
        {1, "ssPss-----"},  // GamePlayMusic
        {2, "sssPs-----"},  // LevelSelection
        {3, "ssssP-----"},  // Store
        {4, "--p---P---"},  // Pause
        {5, "--p----P--"},  // LevelComplete
        {6, "--p-----P-"},  // LevelFail
        {7, "--p------P"},  // pickup pauses the gameplay music too
        {8, "-----P----"},  // ButtonSound
        {9, "--P---s---"},  // Resume
        {10, "----------"}, {-1, "----------"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // Every source playing and past its beginning, so each operation shows.
        for (Ref<AudioSource>* f : Rig::fields(*rig.manager)) (*f)->Play();
        tick(3);
        rig.manager->Play_Sound(static_cast<SoundsLocation>(c.place));
        EXPECT_EQ(states(*rig.manager), c.expected);
    }

    // The gameplay music stays paused after a pickup until Resume restarts it.
    for (Ref<AudioSource>* f : Rig::fields(*rig.manager)) (*f)->Stop();
    rig.manager->Play_Sound(SoundsLocation::GamePlayMusic);
    tick(3);
    rig.manager->Play_Sound(SoundsLocation::pickup);
    tick(60);
    EXPECT_TRUE(rig.manager->GamePlayMusic->isPaused());
    rig.manager->Play_Sound(SoundsLocation::Resume);
    EXPECT_TRUE(rig.manager->GamePlayMusic->isPlaying());
    EXPECT_EQ(rig.manager->GamePlayMusic->time(), 0.0);
}

TEST_F(SoundsManagerTest, StoredVolumesGoThroughTheSlidersToTheMixer) {
    struct Case {
        const char* what;
        std::optional<float> storedSound, storedMusic;
        float minValue, maxValue;
        float sounds, music;                        // sliders and mixer parameters after start
        std::optional<float> keptSound, keptMusic;  // the keys afterwards (nothing = absent)
    };
    const Case cases[] = {
        {"first run", {}, {}, -80, 0, 0, 0, {}, {}},
        {"first run, range without 0", {}, {}, -80, -10, -10, -10, {}, {}},
        {"stored in range", -20.0f, -35.5f, -80, 0, -20, -35.5f, -20.0f, -35.5f},
        // The slider moved to its nearest admissible value and told the handler, which stored
        // it; the music slider already held its nearest value and told nobody.
        {"stored outside the range", -100.0f, 10.0f, -80, 0, -80, 0, -80.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.deleteAll();
        if (c.storedSound) store.setFloat("G_Sound", *c.storedSound);
        if (c.storedMusic) store.setFloat("G_Music", *c.storedMusic);
        Rig rig = Rig::build(c.minValue, c.maxValue);
        // Markers, so that a parameter left alone shows.
        rig.mixer->setFloat("BG_Sound", -7);
        rig.mixer->setFloat("Music", -7);
        tick();
        EXPECT_EQ(rig.sounds->value(), c.sounds);
        EXPECT_EQ(rig.music->value(), c.music);
        EXPECT_EQ(rig.param("BG_Sound"), c.sounds);
        EXPECT_EQ(rig.param("Music"), c.music);
        EXPECT_EQ(store.hasKey("G_Sound") ? std::optional(store.getFloat("G_Sound")) : std::nullopt,
                  c.keptSound);
        EXPECT_EQ(store.hasKey("G_Music") ? std::optional(store.getFloat("G_Music")) : std::nullopt,
                  c.keptMusic);
        Object::destroyImmediate(rig.manager->gameObject());
    }
}

TEST_F(SoundsManagerTest, MovingASliderSetsItsParameterAndStoresTheSliderValue) {
    Rig rig = Rig::build();
    tick();
    rig.sounds->setValue(-12.5f);
    EXPECT_EQ(rig.param("BG_Sound"), -12.5f);
    EXPECT_EQ(store.getFloat("G_Sound"), -12.5f);
    EXPECT_EQ(rig.param("Music"), 0.0f);
    EXPECT_FALSE(store.hasKey("G_Music"));

    // Called with a value the slider does not hold: the mixer gets the argument, the store the slider.
    rig.music->setValueWithoutNotify(-30);
    rig.manager->SetMusicLevel(-3);
    EXPECT_EQ(rig.param("Music"), -3.0f);
    EXPECT_EQ(store.getFloat("G_Music"), -30.0f);

    rig.manager->SettingsPanel();
    EXPECT_TRUE(rig.settings->activeSelf());
    rig.manager->SettingsPanelOk();
    EXPECT_FALSE(rig.settings->activeSelf());
    EXPECT_EQ(rig.sounds->value(), -12.5f);
    EXPECT_EQ(store.getFloat("G_Sound"), -12.5f);
}

TEST_F(SoundsManagerTest, EmptyReferencesMakeEveryStepANoOp) {
    SoundsManager* m = make("SoundsManager")->addComponent<SoundsManager>();
    tick();
    m->SetSoundsLevel(-5);
    m->SetMusicLevel(-5);
    for (int place = 0; place <= 9; ++place) m->Play_Sound(static_cast<SoundsLocation>(place));
    m->SettingsPanel();
    m->SettingsPanelOk();
    EXPECT_EQ(store.size(), 0u);
}

TEST_F(SoundsManagerTest, OneManagerServesEverySceneAndLogsEachLoad) {
    Rig first;
    Ref<Slider> copySlider;
    AudioMixerPtr copyMixer;
    Ref<GameObject> copyObject;
    engine->scenes().registerScene("MainMenu", [&](Scene&) { first = Rig::build(); });
    engine->scenes().registerScene("GamePlay", [&](Scene&) {
        // The copy a later scene brings, with a slider and mixer of its own outside its object.
        Rig copy = Rig::build();
        copySlider = GameObject::create("LooseSlider")->addComponent<Slider>();
        copySlider->setMinValue(-80);
        copySlider->setMaxValue(0);
        copySlider->setValue(-5);
        copy.manager->SoundsSlider = copySlider;
        copyMixer = copy.mixer;
        copyMixer->setFloat("BG_Sound", -7);
        copyObject = copy.manager->gameObject();
    });

    engine->scenes().loadSceneNow("MainMenu");
    tick();
    Ref<SoundsManager> manager = first.manager;
    ASSERT_EQ(SoundsManager::instance, manager);
    first.sounds->setValue(-25);
    // The manager subscribed before its first frame, after its own scene had loaded.
    EXPECT_EQ(count("Start Function   MainMenu"), 0u);

    engine->scenes().loadScene("GamePlay");
    tick(3);
    EXPECT_EQ(count("Start Function   GamePlay"), 1u);
    EXPECT_FALSE(copyObject);
    ASSERT_TRUE(manager);
    EXPECT_EQ(SoundsManager::instance, manager);
    EXPECT_EQ(manager->gameObject()->scene(), &engine->scenes().persistentScene());
    EXPECT_EQ(first.sounds->value(), -25.0f);
    EXPECT_EQ(first.param("BG_Sound"), -25.0f);
    // The copy neither restored volumes nor touched its mixer.
    EXPECT_EQ(copySlider->value(), -5.0f);
    EXPECT_EQ(copyMixer->getFloat("BG_Sound"), -7.0f);

    engine->scenes().loadScene("MainMenu");
    tick();
    EXPECT_EQ(count("Start Function   MainMenu"), 1u);
    EXPECT_EQ(count("Start Function   GamePlay"), 1u);
    EXPECT_EQ(SoundsManager::instance, manager);
}

}  // namespace
}  // namespace flume
