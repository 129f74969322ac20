// The host loop: one tick per step, the source drawing between late update and the end of the
// frame, and a stop that is read between frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host/FrameSource.h"
#include "app/host/HostLoop.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

std::vector<std::string> g_calls;

// Destroys its object in late update: the destroy is carried out at the end of the frame.
class LateAndGone : public Behaviour {
    void lateUpdate() override {
        g_calls.push_back("late update");
        Object::destroy(gameObject());
    }
    void onDestroy() override { g_calls.push_back("end-of-frame destroy"); }
};

// Gives `frames` frames of 0.02 s, then none; finishes early when told to after a frame.
class Recorder : public FrameSource {
public:
    int frames = 3;
    int finishAfter = -1;
    int code = 0;
    int given = 0, ended = 0;

    std::optional<float> beginFrame() override {
        if (given == frames) return std::nullopt;
        ++given;
        g_calls.push_back("begin");
        return 0.02f;
    }
    void render() override { g_calls.push_back("render"); }
    void endFrame() override {
        ++ended;
        g_calls.push_back("end");
    }
    bool finished() const override { return ended == finishAfter; }
    int exitCode() const override { return code; }
};

class HostLoopTest : public test::EngineFixture {
protected:
    HostLoopTest() { g_calls.clear(); }
};

TEST_F(HostLoopTest, AStepIsOneFrameDrawnBetweenLateUpdateAndTheEndOfFrame) {
    GameObject* go = make("doomed");
    go->addComponent<LateAndGone>();
    Recorder source;
    HostLoop loop(*engine, source);
    const auto before = Time::frameCount();
    EXPECT_TRUE(loop.step());
    EXPECT_EQ(Time::frameCount(), before + 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"begin", "late update", "render", "end-of-frame destroy", "end"}));
}

TEST_F(HostLoopTest, StopsWhenTheSourceFinishesOrHasNoFrameOrIsToldTo) {
    struct Case {
        const char* what;
        int frames, finishAfter;
        bool stopAfterOne;
        long long expectFrames;
    } cases[] = {
        {"the source finishes after its second frame", 5, 2, false, 2},
        {"the source has three frames to give", 3, -1, false, 3},
        {"the host stops the loop after one", 5, -1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder source;
        source.frames = c.frames;
        source.finishAfter = c.finishAfter;
        source.code = 1;
        HostLoop loop(*engine, source);
        const auto before = Time::frameCount();
        if (c.stopAfterOne) {
            EXPECT_TRUE(loop.step());
            loop.stop();
        }
        EXPECT_EQ(loop.run(), 1);
        EXPECT_TRUE(loop.stopped());
        EXPECT_EQ(loop.frames(), c.expectFrames);
        EXPECT_EQ(static_cast<long long>(Time::frameCount() - before), c.expectFrames);
        // A stopped loop runs nothing more.
        EXPECT_FALSE(loop.step());
        EXPECT_EQ(static_cast<long long>(Time::frameCount() - before), c.expectFrames);
    }
}

}  // namespace
}  // namespace flume
