// The park's moving scenery in a played level: gulls round their circuits, floats bobbing, the buoy's
// gull riding its anchor as the buoy turns, the television cameras watching the rider; and the ride
// itself the same, bit for bit, whether the scenery moves round it or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "playflow/gameManager.h"
#include "soak/GameRun.h"
#include "world/MovementController.h"
#include "world/WayPoints.h"

namespace flume::test {
namespace {

class ParkLifeTest : public ::testing::Test {
protected:
    void SetUp() override { run.enterLevel(1, true); }

    Transform* find(const std::string& name) {
        GameObject* g = run.engine().scenes().activeScene().findAny(name);
        EXPECT_TRUE(g) << name;
        return g ? g->transform() : nullptr;
    }
    Transform* rider() { return run.level()->SelectedPlayer->transform(); }
    // Frames for `seconds`, `watch` seeing each.
    template <class F>
    void play(double seconds, F&& watch) {
        run.runUntil(seconds, [&] {
            watch();
            return false;
        });
    }

    GameRun run;
};

TEST_F(ParkLifeTest, GullsFlyTheirCircuitsRoundAndRound) {
    struct Flight {
        Transform* gull;
        Transform* circuit;
        float stop, height;
        std::vector<int> reached;  // the points come within the arrival radius, in that order
    };
    std::vector<Flight> flights;
    for (const std::string n : {"1", "2", "3"}) {
        Transform* gull = find("Gull" + n);
        Transform* circuit = find("GullCircuit" + n);
        ASSERT_TRUE(gull && circuit);
        flights.push_back({gull, circuit, gull->gameObject()->getComponent<WayPoints>()->Stop, circuit->getChild(0)->position().y, {}});
    }
    play(16, [&] {
        for (Flight& f : flights) {
            for (std::size_t i = 0; i < f.circuit->childCount(); ++i) {
                if (Vector3::distance(f.gull->position(), f.circuit->getChild(i)->position()) >= f.stop) continue;
                if (f.reached.empty() || f.reached.back() != static_cast<int>(i)) f.reached.push_back(static_cast<int>(i));
            }
            ASSERT_NEAR(f.gull->position().y, f.height, 0.01f);
        }
    });
    for (const Flight& f : flights) {
        SCOPED_TRACE(f.gull->gameObject()->name());
        // Once round and on to the first point again.
        const int points = static_cast<int>(f.circuit->childCount());
        ASSERT_GT(f.reached.size(), static_cast<std::size_t>(points));
        for (std::size_t k = 0; k < f.reached.size(); ++k) EXPECT_EQ(f.reached[k], static_cast<int>(k) % points);
    }
}

TEST_F(ParkLifeTest, FloatsBobOnTheSpotAndTheBuoysGullRidesItsTurningBuoy) {
    std::map<std::string, std::pair<float, float>> range;  // lowest and highest y
    const char* floats[] = {"RubberRingRed", "RubberRingYellow", "MarkerBuoy"};
    std::map<std::string, Vector3> start;
    for (const char* name : floats) start[name] = find(name)->position();
    Transform* buoy = find("MarkerBuoy");
    Transform* gull = find("BuoyGull");
    const float yaw0 = buoy->eulerAngles().y;
    int frames = 0;
    play(6, [&] {
        ++frames;
        for (const char* name : floats) {
            const Vector3 p = find(name)->position();
            auto [it, first] = range.try_emplace(name, p.y, p.y);
            it->second = {std::min(it->second.first, p.y), std::max(it->second.second, p.y)};
            ASSERT_NEAR(p.x, start[name].x, 1e-4f);
            ASSERT_NEAR(p.z, start[name].z, 1e-4f);
        }
        ASSERT_LT(Vector3::distance(gull->position(), buoy->position()), 0.02f) << "the gull left its buoy";
    });
    for (const char* name : floats) {
        SCOPED_TRACE(name);
        const float a = find(name)->gameObject()->getComponent<MovementController>()->amplitude.y;
        EXPECT_NEAR(range[name].first, start[name].y - a, a * 0.05f);
        EXPECT_NEAR(range[name].second, start[name].y + a, a * 0.05f);
    }
    // The buoy turns about its own vertical by the gull's quaternion y component, in degrees, each
    // frame: sin(16° / 2) for a gull at heading 16.
    const float turned = std::fmod(buoy->eulerAngles().y - yaw0 + 360.0f, 360.0f);
    EXPECT_NEAR(turned, std::fmod(static_cast<float>(frames) * std::sin(8.0f * 3.14159265f / 180) , 360.0f), 0.5f);
}

TEST_F(ParkLifeTest, TelevisionCamerasWatchTheRiderComeDown) {
    run.runUntil(4, [&] { return run.level()->IsGameStart; });
    play(8, [] {});
    for (const char* name : {"TvCamera1", "TvCamera2"}) {
        SCOPED_TRACE(name);
        Transform* cam = find(name);
        const Vector3 toRider = (rider()->position() - cam->position()).normalized();
        EXPECT_GT(Vector3::dot(cam->forward(), toRider), std::cos(8.0f * 3.14159265f / 180));
    }
}

// The same ride twice, the second time with the park's scenery taken away at the release: the
// rider, down the slide and at rest in the pool, ends where it ended the first time.
TEST(ParkLifeRide, TheRideIsTheSameWithOrWithoutTheMovingScenery) {
    Vector3 ends[2];
    for (int pass = 0; pass < 2; ++pass) {
        GameRun run;
        run.enterLevel(1, true);
        run.runUntil(4, [&] { return run.level()->IsGameStart; });
        if (pass == 1) Object::destroy(run.engine().scenes().activeScene().findAny("ParkLife"));
        run.runUntil(40, [] { return false; });
        ends[pass] = run.level()->SelectedPlayer->transform()->position();
    }
    EXPECT_EQ(ends[0].x, ends[1].x);
    EXPECT_EQ(ends[0].y, ends[1].y);
    EXPECT_EQ(ends[0].z, ends[1].z);
}

}  // namespace
}  // namespace flume::test
