// The splash scene: its timer and its typewriter run side by side from the first frame, and
// "MainMenu" replaces the scene after SceneTime whatever the typing has reached.
#include <gtest/gtest.h>

#include <string>

#include "LabelTimeline.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/TextEncoding.h"
#include "screens/Splash.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

// 0.2 s is four frames of 0.05 s and 0.1 s two, so every step falls on a known frame: the
// splash starts on frame 1, types code unit i on frame 5 + 2i (the last, i = 23, on frame 51,
// 2.5 s after frame 1) and loads "MainMenu" on frame 1 + SceneTime / 0.05.
constexpr float kStep = 0.05f;
const std::u16string kMessage = u" LOADING\nPLEASE WAIT\n...";

class SplashTest : public test::EngineFixture {
protected:
    SplashTest() {
        engine->scenes().registerScene("MainMenu", [](Scene&) { GameObject::create("Menu"); });
    }

    // Builds and loads a splash scene whose label shows `sceneText` until the typing starts.
    void loadSplash(float sceneTime, bool withLabel, bool withSound) {
        engine->scenes().registerScene("Splash", [=, this](Scene&) {
            GameObject* go = GameObject::create("Splash");
            if (withSound) {
                AudioSource* s = go->addComponent<AudioSource>();
                s->playOnAwake = false;
                s->clip = AudioClip::silence("key", 5);
            }
            Splash* splash = go->addComponent<Splash>();
            splash->SceneTime = sceneTime;
            if (withLabel) {
                Text* t = GameObject::create("Loading")->addComponent<Text>();
                t->setText("Flume");
                splash->textComp = t;
                label = t;
            }
            // Whatever the scene gives, the splash takes the source on its own object.
            splash->sound = GameObject::create("Elsewhere")->addComponent<AudioSource>();
            splashObject = go;
        });
        engine->scenes().loadSceneNow("Splash");
    }

    Ref<Text> label;
    Ref<GameObject> splashObject;
};

TEST_F(SplashTest, TypesTheLoadingMessageWithOneSoundPerCodeUnit) {
    ASSERT_EQ(std::u16string(utf8ToUtf16(Splash::loadingMessage)), kMessage);
    ASSERT_EQ(kMessage.size(), 24u);
    Time::setTimeScale(0);  // left so by the previous scene
    loadSplash(5, true, true);
    Ref<AudioSource> source = splashObject->getComponent<AudioSource>();
    int plays = 0, playsOnTypedFrames = 0;
    std::u16string before = label->text();
    int sceneChangeFrame = 0;
    test::Timeline got = test::recordLabel(*engine, label, 110, kStep, [&](int frame) {
        // A source played this frame is at its beginning; one that was playing has moved on.
        if (source && source->isPlaying() && source->time() == 0) {
            ++plays;
            if (label->text() != before) ++playsOnTypedFrames;
        }
        if (label) before = label->text();
        if (!sceneChangeFrame && engine->scenes().activeScene().name() == "MainMenu")
            sceneChangeFrame = frame;
    });
    EXPECT_EQ(Time::timeScale(), 1.0f);
    test::Timeline expected;
    for (std::size_t i = 0; i < kMessage.size(); ++i)
        expected.emplace_back(5 + 2 * static_cast<int>(i), kMessage.substr(0, i + 1));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(plays, 24);
    EXPECT_EQ(playsOnTypedFrames, 24);
    // The full message stands from frame 51 to the change on frame 101: 2.5 s.
    EXPECT_EQ(sceneChangeFrame, 101);
    EXPECT_FALSE(splashObject);
    EXPECT_NE(GameObject::find("Menu"), nullptr);
}

TEST_F(SplashTest, SceneChangeCutsTheTypingShort) {
    struct Case {
        const char* what;
        float sceneTime;
        bool withLabel, withSound;
        int changeFrame;
        std::size_t typedBeforeChange;  // code units on the label after the frame before the change
    };
    const Case cases[] = {
        {"SceneTime 0: at the timer's first resumption, nothing typed", 0, true, true, 2, 0},
        {"SceneTime below 2.5: part of the message", 0.95f, true, true, 20, 8},
        {"no label and no sound: the timer still runs", 0.95f, false, false, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadSplash(c.sceneTime, c.withLabel, c.withSound);
        std::u16string shown = label ? label->text() : u"";
        int changeFrame = 0;
        for (int frame = 1; frame <= 40 && !changeFrame; ++frame) {
            if (label) shown = label->text();
            tick(1, kStep);
            if (engine->scenes().activeScene().name() == "MainMenu") changeFrame = frame;
        }
        EXPECT_EQ(changeFrame, c.changeFrame);
        if (c.withLabel) {
            EXPECT_EQ(shown, c.typedBeforeChange ? kMessage.substr(0, c.typedBeforeChange) : u"Flume");
        }
        EXPECT_FALSE(splashObject);
        label = nullptr;
    }
}

}  // namespace
}  // namespace flume
