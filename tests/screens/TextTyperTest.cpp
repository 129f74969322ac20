// The stand-alone typewriter: one code unit per pause straight into its own label, no first wait,
// no sound; its text is the component's objective_text.
#include <gtest/gtest.h>

#include "LabelTimeline.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/ui/TextEncoding.h"
#include "screens/TextTyper.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

// 0.1 s pauses are exactly two frames of 0.05 s.
constexpr float kStep = 0.05f;

class TextTyperTest : public test::EngineFixture {
protected:
    TextTyper* typer(const std::string& text, float letterPause = 0.1f) {
        GameObject* go = make("Objective");
        label = go->addComponent<Text>();
        label->setText("Left by the scene");
        TextTyper* t = go->addComponent<TextTyper>();
        t->objective_text = text;
        t->letterPause = letterPause;
        return t;
    }
    Text* label = nullptr;
};

TEST_F(TextTyperTest, TypesOneCodeUnitPerPause) {
    const std::u16string smile = utf8ToUtf16("\xF0\x9F\x98\x80");  // U+1F600, a surrogate pair
    ASSERT_EQ(smile.size(), 2u);
    struct Case {
        const char* what;
        std::string text;
        float letterPause;
        test::Timeline expected;
        int lastFrameRunning;  // the routine has ended after the next frame
    };
    const Case cases[] = {
        // The label goes straight from the scene's text to the first letter: no empty frame.
        {"letters", "abc", 0.1f, {{1, u"a"}, {3, u"ab"}, {5, u"abc"}}, 6},
        {"line break and blank are steps",
         "a\n b",
         0.1f,
         {{1, u"a"}, {3, u"a\n"}, {5, u"a\n "}, {7, u"a\n b"}},
         8},
        {"surrogate pair in two steps",
         "a\xF0\x9F\x98\x80",
         0.1f,
         {{1, u"a"}, {3, u"a" + smile.substr(0, 1)}, {5, u"a" + smile}},
         6},
        {"pause 0 types one per frame", "abc", 0.0f, {{1, u"a"}, {2, u"ab"}, {3, u"abc"}}, 3},
        {"empty text only empties the label", "", 0.1f, {{1, u""}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextTyper* t = typer(c.text, c.letterPause);
        Ref<Text> l = label;
        bool endedOnTime = true;
        test::Timeline got = test::recordLabel(*engine, l, 12, kStep, [&](int frame) {
            bool running = engine->counts().routines > 0;
            if (running != (frame <= c.lastFrameRunning)) endedOnTime = false;
        });
        EXPECT_EQ(got, c.expected);
        EXPECT_TRUE(endedOnTime);
        Object::destroy(t->gameObject());
        tick();
    }
}

TEST_F(TextTyperTest, KeepsOtherWritersTextAndStandsStillAtTimeScaleZero) {
    TextTyper* t = typer("abcd");
    Ref<Text> l = label;
    test::Timeline got = test::recordLabel(*engine, l, 20, kStep, [&](int frame) {
        if (frame == 2) {
            label->setText("X");         // another component writes into the label
            t->objective_text = "zzzz";  // a run in progress keeps its own copy
        }
        if (frame == 4) Time::setTimeScale(0);
        if (frame == 12) Time::setTimeScale(1);
    });
    // Frame 3 types "b" after "X"; frames 5 to 12 are frozen (no scaled time passes), then the
    // wait that had 0.05 s left finishes on frame 13 and the next one two frames later.
    const test::Timeline expected = {{1, u"a"}, {2, u"X"}, {3, u"Xb"}, {13, u"Xbc"}, {15, u"Xbcd"}};
    EXPECT_EQ(got, expected);
}

TEST_F(TextTyperTest, DeactivationStopsTypingAndSoundIsNeverPlayed) {
    TextTyper* t = typer("abcd");
    AudioSource* source = t->gameObject()->addComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = AudioClip::silence("tick", 1);
    Ref<Text> l = label;
    test::Timeline got = test::recordLabel(*engine, l, 10, kStep, [&](int frame) {
        if (frame == 3) t->gameObject()->setActive(false);
        if (frame == 6) t->gameObject()->setActive(true);
    });
    EXPECT_EQ(got, (test::Timeline{{1, u"a"}, {3, u"ab"}}));
    EXPECT_EQ(t->sound.get(), source);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(engine->counts().routines, 0u);
}

TEST_F(TextTyperTest, NoLabelTypesNothing) {
    GameObject* go = make("Bare");
    TextTyper* t = go->addComponent<TextTyper>();
    t->objective_text = "abc";
    tick(10, kStep);
    EXPECT_EQ(t->sound.get(), nullptr);
    EXPECT_EQ(engine->counts().routines, 0u);
}

}  // namespace
}  // namespace flume
