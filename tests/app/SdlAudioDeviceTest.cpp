#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/sdl/SdlAudioDevice.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

// A source playing a steady level (every sample 0.5) through the "Music" group of a mixer, as the
// scenes route music; the mix is read from the audio system's mixing function.
class MixerVolumeTest : public test::EngineFixture {
protected:
    void SetUp() override {
        mixer = AudioMixer::create("Mixer");
        music = mixer->addGroup("Music");
        sounds = mixer->addGroup("Sounds");
        mixer->exposeVolume("Music", music);
        mixer->exposeVolume("BG_Sound", sounds);
        auto clip = std::make_shared<AudioClip>();
        clip->name = "level";
        clip->sampleRate = 22050;
        clip->samples.assign(22050, 0.5f);
        GameObject* go = make("Music");
        source = go->addComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = clip;
        source->loop = true;
        source->outputAudioMixerGroup = music;
        source->Play();
        tick();
    }
    float mixed() {
        std::vector<float> out(64 * 2);
        engine->service<AudioSystem>().mix(out.data(), 64, 44100, 2);
        float peak = 0;
        for (float s : out) peak = std::max(peak, std::abs(s));
        return peak;
    }
    AudioMixerPtr mixer;
    AudioMixerGroupPtr music, sounds;
    AudioSource* source = nullptr;
};

TEST_F(MixerVolumeTest, DecibelsOfTheExposedVolumeSetWhatIsHeard) {
    const struct {
        float db, gain;
    } table[] = {{0, 1}, {-6, 0.501f}, {-20, 0.1f}, {-40, 0.01f}, {-80, 0}, {-100, 0}, {6, 1.995f}, {40, 10}};
    for (auto& row : table) {
        SCOPED_TRACE(row.db);
        ASSERT_TRUE(mixer->setFloat("Music", row.db));
        EXPECT_NEAR(mixed(), 0.5f * row.gain, 0.5f * row.gain * 0.01f + 1e-6f);
    }
    // The other group's volume leaves this source alone.
    mixer->setFloat("Music", 0);
    mixer->setFloat("BG_Sound", -80);
    EXPECT_NEAR(mixed(), 0.5f, 1e-4f);
}

TEST_F(MixerVolumeTest, ListenerVolumeZeroSilencesTheMix) {
    AudioListener::setVolume(0);
    EXPECT_EQ(mixed(), 0.0f);
    AudioListener::setVolume(1);
    EXPECT_NEAR(mixed(), 0.5f, 1e-4f);
}

// The real SDL device on SDL's disk driver, which writes what it plays to a file: the mixer's
// volume is heard, and the listener volume 0 leaves silence.
TEST_F(MixerVolumeTest, SdlDeviceOnTheDiskDriverPlaysTheMixAndThenSilence) {
    std::string file = ::testing::TempDir() + "flume-audio-" + std::to_string(::getpid()) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "10", 1);
    std::string error;
    auto device = SdlAudioDevice::open(error);
    if (!device || std::string(device->name()) != "disk") {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        GTEST_SKIP() << "no SDL disk audio driver: " << error;
    }
    const int channels = device->channels();
    engine->service<AudioSystem>().setDevice(std::move(device));
    mixer->setFloat("Music", -6);
    auto run = [this](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    };
    run(0.5);
    AudioListener::setVolume(0);
    run(0.5);
    engine->service<AudioSystem>().setDevice(nullptr);  // closes the device; the file is complete
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unsetenv("SDL_AUDIODRIVER");

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::remove(file.c_str());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    ASSERT_GT(samples.size(), 44100u * channels / 2) << "the disk driver wrote less than half a second";
    float loud = 0;
    for (float s : samples) loud = std::max(loud, std::abs(s));
    EXPECT_NEAR(loud, 0.5f * 0.501f, 0.01f);
    // The last 0.2 s: the listener volume 0 has reached the output.
    float tail = 0;
    for (std::size_t i = samples.size() - 44100 * channels / 5; i < samples.size(); ++i) tail = std::max(tail, std::abs(samples[i]));
    EXPECT_EQ(tail, 0.0f);
}

}  // namespace
}  // namespace flume
