// The waypoint mover: circuits, the arrival radius, overshooting, the frame-time step, and a root
// without children.
#include <cmath>
#include <vector>

#include "platform/core/Time.h"
#include "support/EngineFixture.h"
#include "world/WayPoints.h"

namespace flume {

struct WayPointsProbe {
    static int index(const WayPoints& w) { return w.wayPointIndex; }
};

namespace {

constexpr float kEps = 1e-3f;

class WayPointsTest : public test::EngineFixture {
protected:
    WayPoints* circuit(const std::vector<Vector3>& points, float stop, int speed = 10) {
        GameObject* root = make("Circuit");
        for (std::size_t i = 0; i < points.size(); ++i)
            make("P" + std::to_string(i), root->transform())->transform()->setPosition(points[i]);
        mover = make("Boat");
        auto* w = mover->addComponent<WayPoints>();
        w->wayPointsRoot = root;
        w->wayPoints = {make("Stale")};  // whatever the scene put here is replaced
        w->Stop = stop;
        w->speed = speed;
        return w;
    }
    Vector3 at() const { return mover->transform()->position(); }
    GameObject* mover = nullptr;
};

TEST_F(WayPointsTest, ThreePointsAreCircledForEver) {
    WayPoints* w = circuit({{0, 0, 10}, {10, 0, 10}, {10, 0, 0}}, 0.5f);
    std::vector<int> visits;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        tick();
        if (visits.empty() || visits.back() != WayPointsProbe::index(*w)) visits.push_back(WayPointsProbe::index(*w));
    }
    ASSERT_EQ(w->wayPoints.size(), 3u);
    EXPECT_EQ(w->wayPoints[0]->name(), "P0");
    // 10 units a second on a square of side 10 with one corner cut: about 3.4 s a lap.
    EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
}

TEST_F(WayPointsTest, EachFrameFacesThePointFullyAndStepsSpeedTimesFrameTime) {
    WayPoints* w = circuit({{0, 3, 4}}, 0);
    (void)w;
    tick(1, 0.1f);
    // Facing straight at (0, 3, 4) from the origin, climbing: one unit along that line.
    EXPECT_NEAR(Vector3::distance(at(), {0, 0.6f, 0.8f}), 0, kEps);
    EXPECT_NEAR(Vector3::distance(mover->transform()->forward(), {0, 0.6f, 0.8f}), 0, kEps);
}

TEST_F(WayPointsTest, RadiusZeroNeverArrivesAndOnePointIsCrossedBackAndForth) {
    struct Case {
        const char* what;
        std::vector<Vector3> points;
        float stop;
    };
    // Steps of 1/6 unit; the point at z = 1.08 lies between two steps, never nearer than 0.08.
    const Case cases[] = {
        {"Stop 0 on a circuit of two", {{0, 0, 1.08f}, {5, 0, 0}}, 0.0f},
        {"a radius the steps jump over", {{0, 0, 1.08f}, {5, 0, 0}}, 0.05f},
        {"one point, reached every pass", {{0, 0, 1.0f}}, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WayPoints* w = circuit(c.points, c.stop);
        float farthest = 0;
        for (int frame = 0; frame < 120; ++frame) {
            tick();
            EXPECT_EQ(WayPointsProbe::index(*w), 0);
            if (frame > 10) farthest = std::max(farthest, Vector3::distance(at(), c.points[0]));
        }
        // It keeps turning back at the point instead of leaving it.
        EXPECT_LT(farthest, 0.34f);
        Object::destroyImmediate(mover);
        Object::destroyImmediate(GameObject::find("Circuit"));
    }
}

TEST_F(WayPointsTest, TimeScaleZeroTurnsButDoesNotMove) {
    circuit({{10, 0, 0}}, 0.5f);
    Time::setTimeScale(0);
    tick(5);
    EXPECT_EQ(at(), Vector3::zero());
    EXPECT_NEAR(Vector3::distance(mover->transform()->forward(), {1, 0, 0}), 0, kEps);
}

TEST_F(WayPointsTest, ARootWithoutChildrenLogsOnceAndTheMoverStaysPut) {
    WayPoints* w = circuit({}, 0.5f);
    tick(10);
    EXPECT_EQ(takeErrors().size(), 1u);
    EXPECT_FALSE(w->enabled());
    EXPECT_EQ(at(), Vector3::zero());
}

}  // namespace
}  // namespace flume
