// The sway and the watcher.
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"
#include "world/AILook.h"
#include "world/MovementController.h"

namespace flume {

// The result is null when nothing has been chosen, and also after the chosen object was destroyed.
struct AILookProbe {
    static GameObject* target(const AILook& a) { return a.target.get(); }
};

namespace {

constexpr float kEps = 1e-4f;

class SceneScriptsTest : public test::EngineFixture {};

TEST_F(SceneScriptsTest, SwayFollowsOneSineOnTheChosenAxes) {
    struct Case {
        bool x, y, z;
        Vector3 amplitude;
    };
    // Five frames of π/12 s at 1.2 rad/s: the phase is exactly π/2, the top of the swing.
    const float dt = Mathf::PI / 2 / 1.2f / 5;
    for (const Case c : {Case{false, true, false, {0, 2, 0}}, Case{true, false, true, {1, 1, 1}},
                         Case{false, false, false, {1, 1, 1}}}) {
        SCOPED_TRACE(testing::Message() << c.x << c.y << c.z);
        engine->beginBatch();  // the scene places it before it is created
        GameObject* go = make("Buoy");
        auto* m = go->addComponent<MovementController>();
        // The position held when the batch ends becomes the centre of the sway, so the offsets
        // below are taken from {3, 4, 5}.
        go->transform()->setPosition({3, 4, 5});
        m->moveX = c.x;
        m->moveY = c.y;
        m->moveZ = c.z;
        m->amplitude = c.amplitude;
        engine->endBatch();
        std::vector<Vector3> path;
        for (int i = 0; i < 10; ++i) {
            tick(1, dt);
            path.push_back(go->transform()->position() - Vector3{3, 4, 5});
        }
        // Top of the swing after 5 frames, back through the centre after 10.
        const Vector3 top{c.x ? c.amplitude.x : 0, c.y ? c.amplitude.y : 0, c.z ? c.amplitude.z : 0};
        // Chosen axes reach their full amplitude and the others stay at 0: {0, 2, 0} for the first
        // case, {1, 0, 1} for the second. With no axis chosen, top is the zero vector and the
        // object must not have moved.
        EXPECT_NEAR(Vector3::distance(path[4], top), 0, kEps);
        EXPECT_NEAR(path[9].magnitude(), 0, kEps);
        // One phase for every axis: a straight line, never a circle.
        for (const Vector3& p : path) EXPECT_NEAR(Vector3::cross(p, top).magnitude(), 0, kEps);
        Object::destroyImmediate(go);
    }
}

// The sway writes centre plus offset instead of adding to the current position, so the move to {9,
// 9, 9} is lost on all axes, including those not swaying. With no frame time the phase stands
// still and the result equals the earlier position exactly.
TEST_F(SceneScriptsTest, SwayOverwritesOtherMovesAndStandsStillAtTimeScaleZero) {
    GameObject* go = make("Buoy");
    auto* m = go->addComponent<MovementController>();
    m->moveY = true;
    tick(3);
    const Vector3 was = go->transform()->position();
    Time::setTimeScale(0);
    go->transform()->setPosition({9, 9, 9});
    tick(3);
    EXPECT_EQ(go->transform()->position(), was);
}

// look() puts the watcher at the origin facing +z and has to run before facing(), which uses the
// pointer it sets.
class WatcherTest : public test::EngineFixture {
protected:
    GameObject* tagged(const std::string& name, const std::string& tag, Vector3 at) {
        GameObject* g = make(name);
        g->setTag(tag);
        g->transform()->setPosition(at);
        return g;
    }
    Vector3 facing() const { return watcher->transform()->forward(); }
    AILook* look() {
        watcher = make("Watcher");
        return watcher->addComponent<AILook>();
    }
    GameObject* watcher = nullptr;
};

// Later tags override earlier ones whatever the distance: the ally 20 units away beats the enemy 1
// unit away. "Nobody" comes last but matches no object, so it does not clear the choice made for
// "Ally".
TEST_F(WatcherTest, TheLastTagWithObjectsWinsAndTheNearestWithinIt) {
    AILook* a = look();
    a->TargetTag = {"Enemy", "Ally", "Nobody"};
    tagged("NearEnemy", "Enemy", {0, 0, 1});
    tagged("FarAlly", "Ally", {0, 0, -30});
    GameObject* ally = tagged("Ally", "Ally", {20, 0, 0});
    tagged("TieLater", "Ally", {-20, 0, 0});  // as near: the one found first keeps it
    tick();
    EXPECT_EQ(AILookProbe::target(*a), ally);
    EXPECT_EQ(facing(), Vector3::forward()) << "the search frame does not turn";
}

// TargetTag is left at its default, so this test relies on that default including "Enemy".
TEST_F(WatcherTest, TurnsByAShareOfFrameTimesThreeAndChoosesAgainAfterThreeSeconds) {
    AILook* a = look();
    GameObject* first = tagged("E1", "Enemy", {10, 0, 0});
    tick();  // chosen at time 1/60
    ASSERT_EQ(AILookProbe::target(*a), first);
    tick();
    // The frame after the search turns by 3 / 60, a share of 0.05, from the starting rotation
    // towards the target on +x.
    const Quaternion want = Quaternion::lerp(Quaternion::identity(), Quaternion::lookRotation({1, 0, 0}), 3.0f / 60);
    EXPECT_NEAR(Quaternion::angle(watcher->transform()->rotation(), want), 0, 0.01f);

    GameObject* nearer = tagged("E2", "Enemy", {0, 0, -2});
    // The choice was made at 1/60 s and one more frame has passed, so this ends about 2.92 s after
    // it, just short of the limit. The 0.2 s below brings it to about 3.12 s, and the enemy 2
    // units away replaces the one at 10.
    runFor(2.9f);
    EXPECT_EQ(AILookProbe::target(*a), first) << "kept until more than 3 s have passed";
    runFor(0.2f);
    EXPECT_EQ(AILookProbe::target(*a), nearer);
}

TEST_F(WatcherTest, AThirdOfASecondFacesAtOnce) {
    look();
    tagged("E", "Enemy", {0, 5, 5});
    tick();
    // The first tick only chooses the target. This frame gives a share of 1/3 * 3 = 1, so the
    // watcher faces it completely, including the upward tilt.
    tick(1, 1.0f / 3);
    EXPECT_NEAR(Vector3::distance(facing(), Vector3{0, 1, 1}.normalized()), 0, kEps);
}

TEST_F(WatcherTest, TimeScaleZeroKeepsTheTargetAndDoesNotTurn) {
    AILook* a = look();
    GameObject* e = tagged("E", "Enemy", {5, 0, 0});
    tick();
    // Stopped right after the search frame, which does not turn, so the rotation is still exactly
    // the identity. The wait of 3 s is measured in scaled time and does not run out during the 10
    // s below.
    Time::setTimeScale(0);
    tagged("Nearer", "Enemy", {0, 0, 1});
    runFor(10);
    EXPECT_EQ(AILookProbe::target(*a), e);
    EXPECT_EQ(watcher->transform()->rotation(), Quaternion::identity());
}

TEST_F(WatcherTest, AGoneTargetIsReplacedAtOnceAndNoTagsMeansNoTurn) {
    AILook* a = look();
    GameObject* e = tagged("E", "Enemy", {5, 0, 0});
    tick();
    Object::destroyImmediate(e);
    GameObject* f = tagged("F", "Enemy", {-5, 0, 0});
    // One frame is enough: losing the target starts a new search without waiting for the 3 s to
    // pass.
    tick();
    EXPECT_EQ(AILookProbe::target(*a), f);
    Object::destroyImmediate(f);
    // With no tagged object left, these frames search in vain and must pass without a target.
    tick(5);
    EXPECT_EQ(AILookProbe::target(*a), nullptr);
}

}  // namespace
}  // namespace flume
