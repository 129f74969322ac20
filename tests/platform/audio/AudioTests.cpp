/*
 * Checks playback positions, voice counts, gain and device output of the audio system against
 * exact numbers. Many tests take a source from the fixture helper, which turns play-on-awake off
 * and hands it a constant clip, then advance the engine by frames and read the position back. The
 * gain test pulls one stereo frame straight from the shared audio system instead, so the result is
 * the clip level times the gains in force. The last test replaces the output device with one that
 * counts what it is given.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

// A clip whose every sample is `level`, so a mix shows the gain applied to it directly.
AudioClipPtr constantClip(double seconds, float level = 0.5f, int rate = 1000) {
    auto c = std::make_shared<AudioClip>();
    c->name = "constant";
    c->sampleRate = rate;
    // The product is cut to whole samples: 2 s at 1000 Hz gives 2000 samples, 0.5 s gives 500.
    c->samples.assign(static_cast<std::size_t>(seconds * rate), level);
    return c;
}

class AudioTest : public test::EngineFixture {
protected:
    // Play-on-awake is off so that the test decides when the voice starts, and the default of 2 s
    // leaves room for the half-second steps below without reaching the end.
    AudioSource* source(const std::string& name, double seconds = 2, bool loop = false) {
        auto* s = make(name)->addComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = constantClip(seconds);
        s->loop = loop;
        return s;
    }
    // The first mixed sample of one mono frame.
    float mixedLevel() {
        // One frame in two channels needs two floats. The requested 1000 Hz equals the clip's own
        // rate, so no rate conversion can alter the level.
        float out[2] = {0, 0};
        AudioSystem::get().mix(out, 1, 1000, 2);
        EXPECT_FLOAT_EQ(out[0], out[1]);
        return out[0];
    }
};

TEST_F(AudioTest, PlayPauseStopAndRestartKeepExactPositions) {
    AudioSource* s = source("music");
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->time(), 0.0);

    // The steps run in order on one source and each expected time builds on the row before, so
    // rows can't be reordered alone. At the default 60 frames a second, 30 frames are 0.5 s, 12
    // are 0.2 s and 6 are 0.1 s; unpausing at 0.5 and running 30 frames therefore gives 1.0.
    struct Step {
        const char* what;
        void (AudioSource::*op)();
        int frames;
        double expectTime;
        bool expectPlaying;
    };
    const Step steps[] = {
        {"plays half a second", nullptr, 30, 0.5, true},
        {"pause holds the position", &AudioSource::Pause, 30, 0.5, false},
        {"unpause continues from it", &AudioSource::UnPause, 30, 1.0, true},
        {"play restarts from the beginning", &AudioSource::Play, 6, 0.1, true},
        {"stop rewinds and stays silent", &AudioSource::Stop, 30, 0.0, false},
        {"play after stop starts over", &AudioSource::Play, 12, 0.2, true},
    };
    for (const Step& st : steps) {
        // A null operation only lets time pass, which suits the first row because Play was already
        // called above.
        if (st.op) (s->*st.op)();
        tick(st.frames);
        EXPECT_NEAR(s->time(), st.expectTime, 1e-6) << st.what;
        EXPECT_EQ(s->isPlaying(), st.expectPlaying) << st.what;
    }
}

TEST_F(AudioTest, ClipEndStopsUnlessLooping) {
    AudioSource* once = source("once", 1.0);
    AudioSource* looped = source("looped", 1.0, true);
    once->Play();
    looped->Play();
    tick(60);  // exactly the clip's length
    EXPECT_FALSE(once->isPlaying());
    EXPECT_DOUBLE_EQ(once->time(), 0.0);
    tick(30);
    // The looped source has now run 90 frames, 1.5 s of a 1 s clip, so its position has wrapped to
    // 0.5. The finished source no longer counts as a voice, which leaves one.
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_NEAR(looped->time(), 0.5, 1e-6);
    EXPECT_EQ(AudioSystem::get().playingVoiceCount(), 1u);
}

TEST_F(AudioTest, PositionFollowsRealTimeWhileTheGameIsPaused) {
    AudioSource* s = source("music");
    s->Play();
    // With no scaled time passing, a position driven by game time would stay at 0; 45 frames of
    // real time give 0.75 s.
    Time::setTimeScale(0);
    tick(45);
    EXPECT_NEAR(s->time(), 0.75, 1e-6);
}

TEST_F(AudioTest, PlayOnAwakeAndInactiveSources) {
    auto* go = make("jingle");
    // Deactivating before the component is added holds its awake back, so the clip can be assigned
    // first. Play-on-awake keeps its default here, and the later activation relies on it.
    go->setActive(false);
    auto* s = go->addComponent<AudioSource>();
    s->clip = constantClip(1);
    s->Play();  // inactive: refused with an info line
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(infoLines().empty());
    go->setActive(true);  // play on awake
    EXPECT_TRUE(s->isPlaying());
    // Moves the position away from 0, so that the rewind checked below can be seen.
    tick(30);
    go->setActive(false);  // deactivating stops and rewinds
    EXPECT_FALSE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->time(), 0.0);
}

TEST_F(AudioTest, VoiceCountDropsWithFinishedStoppedAndDestroyedSources) {
    AudioSource* a = source("a");
    AudioSource* b = source("b");
    AudioSource* c = source("c");
    a->Play();
    b->Play();
    c->Play();
    // A one-shot is a voice of its own beside the source's main one, so three sources make four
    // voices.
    c->PlayOneShot(constantClip(0.5));
    auto& sys = AudioSystem::get();
    EXPECT_EQ(sys.playingVoiceCount(), 4u);
    b->Pause();
    EXPECT_EQ(sys.playingVoiceCount(), 3u);
    // Destruction waits for the end of the frame, hence the tick before counting. With b paused
    // and a gone, c and its one-shot remain.
    Object::destroy(a->gameObject());
    tick(1);
    EXPECT_EQ(sys.playingVoiceCount(), 2u);
    runFor(0.5);  // the one-shot ends
    EXPECT_EQ(sys.playingVoiceCount(), 1u);
    c->Stop();
    b->Stop();
    tick(1);
    EXPECT_EQ(sys.playingVoiceCount(), 0u);
}

TEST_F(AudioTest, DecibelsToGain) {
    // Gain is 10^(dB/20), so -20 gives 0.1 and 6.0206 gives 2. At -80 and below the result is
    // exactly 0, and above +20 it stays at 10.
    const struct {
        float db, gain;
    } table[] = {{-100, 0},    {-80, 0},         {-79.9f, 1.0116e-4f},
                 {-20, 0.1f},  {-6.0206f, 0.5f}, {0, 1},
                 {6.0206f, 2}, {20, 10},         {40, 10}};
    // The allowance is 0.1 % of the expected gain plus a tiny constant, so that the rows expecting
    // 0 still have a tolerance.
    for (auto& row : table)
        EXPECT_NEAR(AudioMixer::decibelsToGain(row.db), row.gain, row.gain * 1e-3f + 1e-7f) << row.db;
}

TEST_F(AudioTest, MixAppliesSourceGroupAndListenerGains) {
    auto mixer = AudioMixer::create("Main");
    auto music = mixer->addGroup("Music");
    mixer->exposeVolume("Music", music);
    mixer->exposeVolume("Master", mixer->master());
    AudioSource* s = source("music");
    s->volume = 0.5f;
    s->outputAudioMixerGroup = music;
    s->Play();

    EXPECT_FLOAT_EQ(mixedLevel(), 0.25f);  // 0.5 sample x 0.5 volume
    // The gains multiply: -6.0206 dB on either the group or the master halves 0.25 to 0.125, and
    // +6.0206 dB doubles it to 0.5.
    const struct {
        float musicDb, masterDb, listener, level;
    } table[] = {
        {0, 0, 1, 0.25f}, {-6.0206f, 0, 1, 0.125f}, {0, -6.0206f, 1, 0.125f}, {-80, 0, 1, 0},
        {0, 0, 0, 0},     {0, 0, 0.5f, 0.125f},     {6.0206f, 0, 1, 0.5f},
    };
    for (auto& row : table) {
        // Each row sets all three controls, so no row depends on what the previous one left
        // behind.
        mixer->setFloat("Music", row.musicDb);
        mixer->setFloat("Master", row.masterDb);
        AudioListener::setVolume(row.listener);
        EXPECT_NEAR(mixedLevel(), row.level, 1e-4f)
            << row.musicDb << " dB, master " << row.masterDb << ", listener " << row.listener;
    }
    // The last row left an audible level of 0.5, so the silence here can only come from the mute.
    s->mute = true;
    EXPECT_FLOAT_EQ(mixedLevel(), 0.0f);
}

TEST_F(AudioTest, MixerParametersByName) {
    auto mixer = AudioMixer::create("Main");
    mixer->exposeVolume("BG_Sound", mixer->addGroup("Sounds"));
    EXPECT_TRUE(mixer->setFloat("BG_Sound", -12));
    EXPECT_FLOAT_EQ(*mixer->getFloat("BG_Sound"), -12);
    EXPECT_FALSE(mixer->setFloat("Music", -12));  // not exposed: nothing changes
    EXPECT_FALSE(mixer->getFloat("Music").has_value());
    // The exposed name is a second way to reach the group's own volume, not a separate value.
    EXPECT_FLOAT_EQ(mixer->findGroup("Sounds")->volumeDb(), -12);
    EXPECT_TRUE(mixer->setFloat("BG_Sound", 35));  // beyond the mixer's range: held at +20
    EXPECT_FLOAT_EQ(*mixer->getFloat("BG_Sound"), 20);
    // NaN is refused with one logged error, and the +20 held before stays in place.
    EXPECT_FALSE(mixer->setFloat("BG_Sound", std::nanf("")));
    EXPECT_EQ(takeErrors().size(), 1u);
    EXPECT_FLOAT_EQ(*mixer->getFloat("BG_Sound"), 20);
}

TEST_F(AudioTest, ListenerVolumeIsClamped) {
    const struct { float set, get; } table[] = {{0, 0}, {1, 1}, {0.3f, 0.3f}, {-1, 0}, {4, 1}};
    for (auto& row : table) {
        AudioListener::setVolume(row.set);
        EXPECT_FLOAT_EQ(AudioListener::volume(), row.get) << row.set;
    }
}

// A device that keeps what it is given, as an SDL device would queue it.
class CaptureDevice : public AudioDevice {
public:
    std::size_t frames = 0;
    float peak = 0;
    const char* name() const override { return "capture"; }
    int sampleRate() const override { return 48000; }
    int channels() const override { return 2; }
    bool wantsSamples() const override { return true; }
    void submit(const float* data, std::size_t n) override {
        frames += n;
        // n counts frames while the buffer holds interleaved samples, so the loop covers n * 2
        // floats. The factor must match channels().
        for (std::size_t i = 0; i < n * 2; ++i) peak = std::max(peak, std::fabs(data[i]));
    }
};

TEST_F(AudioTest, DeviceReceivesEverySampleOfTheElapsedTime) {
    auto device = std::make_unique<CaptureDevice>();
    // The system takes ownership in the next line; this plain pointer is kept for reading the
    // counters and is valid only while the system holds the device.
    CaptureDevice* cap = device.get();
    AudioSystem::get().setDevice(std::move(device));
    AudioSource* s = source("tone");
    // Replaces the constant clip with a tone at the device's own 48000 Hz and an amplitude of 0.5,
    // which is the peak expected below.
    s->clip = AudioClip::tone("tone", 2, 440, 0.5f, 48000);
    s->Play();
    tick(61);  // the first frame renders the (silent) time before the play
    // Each frame of 1/60 s is 800 samples at 48000 Hz, so 61 frames give 48800.
    EXPECT_EQ(cap->frames, 48000u + 800u);
    EXPECT_NEAR(cap->peak, 0.5f, 0.01f);
}

}  // namespace
}  // namespace flume
