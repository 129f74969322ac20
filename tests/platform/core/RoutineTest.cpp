/*
 * Checks coroutines and named timers that run on the engine's frames. A test starts a routine of
 * the stepper component, ticks the engine and looks up the frame in which a mark was left. Frame 0
 * is the time before the first tick. Routines belong to the behaviour that started them and end
 * when its object is deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

class Stepper : public Behaviour {
public:
    std::vector<std::pair<std::string, std::uint64_t>> marks;  // what, frame
    void mark(const std::string& what) { marks.push_back({what, Time::frameCount()}); }

    Routine Scaled(float seconds) {
        mark("begin");
        co_await WaitForSeconds{seconds};
        mark("scaled");
    }
    Routine Real(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        mark("real");
    }
    Routine Frames() {
        co_await NextFrame{};
        mark("f1");
        // Even a wait of zero seconds gives up the rest of the frame, so f2 comes one frame after
        // f1.
        co_await WaitForSeconds{0};
        mark("f2");
    }
    Routine Outer() {
        // The outer routine goes on in the same frame in which the inner one ends, with no extra
        // frame in between.
        co_await Scaled(0.5f);
        mark("outer");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            mark("tick");
        }
    }
    // Returns the first match. 0 stands for no such mark, so it can't be told apart from a mark
    // left before the first tick.
    std::uint64_t frameOf(const std::string& what) const {
        for (auto& m : marks)
            if (m.first == what) return m.second;
        return 0;
    }
};

class Routines : public test::EngineFixture {
protected:
    Stepper* s = nullptr;
    void SetUp() override { s = make("s")->addComponent<Stepper>(); }
};

TEST_F(Routines, StartRunsAtOnceUpToTheFirstWait) {
    s->startCoroutine(s->Scaled(1));
    ASSERT_EQ(s->marks.size(), 1u);
    EXPECT_EQ(s->marks[0].first, "begin");
    EXPECT_EQ(s->marks[0].second, 0u);
}

TEST_F(Routines, WaitsOnTheirOwnClocks) {
    // dt 0.1: 1 s of scaled time ends on frame 10; real 0.5 s on frame 5.
    s->startCoroutine(s->Scaled(1));
    s->startCoroutine(s->Real(0.5f));
    s->startCoroutine(s->Frames());
    tick(12, 0.1f);
    EXPECT_EQ(s->frameOf("scaled"), 10u);
    EXPECT_EQ(s->frameOf("real"), 5u);
    EXPECT_EQ(s->frameOf("f1"), 1u);
    EXPECT_EQ(s->frameOf("f2"), 2u);
}

TEST_F(Routines, TimeScaleZeroFreezesScaledWaitsOnly) {
    Time::setTimeScale(0);
    s->startCoroutine(s->Scaled(0.2f));
    s->startCoroutine(s->Real(0.2f));
    // The real wait of 0.2 s ends on frame 2, while the scaled one gains nothing in 100 frames.
    // Two more frames at normal scale finish it on frame 102.
    tick(100, 0.1f);
    EXPECT_EQ(s->frameOf("scaled"), 0u);
    EXPECT_EQ(s->frameOf("real"), 2u);
    Time::setTimeScale(1);
    tick(2, 0.1f);
    EXPECT_EQ(s->frameOf("scaled"), 102u);
}

TEST_F(Routines, ExactSecondsAtSixtyFrames) {
    s->startCoroutine(s->Scaled(2));
    // One frame short of 2 s. Rounding in the summed frame times must neither end the wait here
    // nor delay it past frame 120.
    tick(119);
    EXPECT_EQ(s->frameOf("scaled"), 0u);
    tick(1);
    EXPECT_EQ(s->frameOf("scaled"), 120u);
}

TEST_F(Routines, NestedRoutineIsAwaited) {
    s->startCoroutine(s->Outer());
    // 0.5 s at 0.02 s a frame is 25 frames.
    tick(40, 0.02f);
    EXPECT_EQ(s->frameOf("scaled"), 25u);
    EXPECT_EQ(s->frameOf("outer"), 25u);
}

TEST_F(Routines, DeactivationAndStopEndRoutinesForGood) {
    s->startCoroutine(s->Forever());
    tick(3);
    EXPECT_EQ(s->marks.size(), 3u);
    s->gameObject()->setActive(false);
    tick(3);
    s->gameObject()->setActive(true);
    tick(3);
    EXPECT_EQ(s->marks.size(), 3u);  // never resumes

    Coroutine c = s->startCoroutine(s->Forever());
    tick(2);
    s->stopCoroutine(c);
    tick(2);
    // Three marks from the first routine plus two from the second before it was stopped.
    EXPECT_EQ(s->marks.size(), 5u);
    EXPECT_FALSE(c.running());
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    s->gameObject()->setActive(false);
    s->startCoroutine(s->Forever());
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_F(Routines, DestroyedOwnerEndsItsRoutines) {
    s->startCoroutine(s->Forever());
    tick();
    Object::destroy(s->gameObject());
    tick(5);
    // The stepper is gone by now, so the check asks the engine's own list.
    EXPECT_EQ(engine->routines().size(), 0u);
}

TEST_F(Routines, InvokeTimersByName) {
    int once = 0, repeated = 0;
    s->invoke("once", 0.5f, [&] { ++once; });
    // The first number is the delay before the first call, the second the interval between calls.
    s->invokeRepeating("rep", 0.1f, 0.2f, [&] { ++repeated; });
    EXPECT_TRUE(s->isInvoking("once"));
    tick(10, 0.1f);  // t = 1.0: repeats at 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);
    EXPECT_FALSE(s->isInvoking("once"));
    s->cancelInvoke("rep");
    tick(10, 0.1f);
    EXPECT_EQ(repeated, 5);
    // Without a name, the question covers every timer of this behaviour.
    EXPECT_FALSE(s->isInvoking());

    int zero = 0;
    s->invoke("zero", 0, [&] { ++zero; });
    // A delay of zero doesn't call at once; the timer fires in the next tick.
    EXPECT_EQ(zero, 0);
    tick();
    EXPECT_EQ(zero, 1);
}

}  // namespace
}  // namespace flume
