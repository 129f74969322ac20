// No tube ever stays still on a slide: put at rest anywhere along any shipped level, pointing any
// way, with nobody at the controls, it reaches the finish or is thrown off within a bounded time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Transform.h"
#include "rider/SlideWater.h"
#include "RideRig.h"
#include "SceneRig.h"

namespace flume {
namespace {

class SlideWaterTest : public test::SceneRig, public ::testing::WithParamInterface<int> {};

// Starting points at this many headings all round, each heading every this many metres down the
// slide, the headings staggered along it: a start every eighth of that, each a different heading.
constexpr int kHeadings = 8;
constexpr float kEvery = 100;
// Simulated seconds a still tube may take to reach the finish or fall: a few, and the rest of the
// slide at a crawl.
constexpr float kSettle = 20, kCrawl = 2.5f;

TEST_P(SlideWaterTest, ATubeAtRestAnywhereOnTheSlideMovesOnToTheFinishOrOff) {
    const int level = GetParam();
    const TrackGeometry& track = shipped().track(static_cast<std::size_t>(level));
    float slowest = 0;
    int finished = 0, fell = 0;
    for (float first = 3; first < track.length - 4; first += kEvery) {
        for (int k = 0; k < kHeadings; ++k) {
            const float along = first + kEvery * static_cast<float>(k) / kHeadings;
            if (along >= track.length - 4) break;
            const test::RideRig rig = test::buildRide(engine, shipped(), level, 0);
            tick();  // the level's set-up puts the rider on the start point: moved from there
            const TrackSample& s = track.at(along);
            const float heading = std::atan2(s.forward.x, s.forward.z) * Mathf::Rad2Deg + 360.0f * k / kHeadings;
            rig.rider->transform()->setPositionAndRotation(track.pointAt(along, 0, 0.6f), Quaternion::euler(0, heading, 0));
            rig.body->setVelocity({0, 0, 0});
            const float bound = kSettle + (track.length - along) / kCrawl;
            float t = 0;
            while (!rig.over() && t < bound) {
                tick();
                t += kDt;
            }
            SCOPED_TRACE("level " + std::to_string(level + 1) + ", " + std::to_string(along) + " m, heading " +
                         std::to_string(360 * k / kHeadings));
            EXPECT_TRUE(rig.over()) << "still on the slide after " << bound << " s at "
                                    << track.project(rig.rider->transform()->position());
            slowest = std::max(slowest, t);
            finished += rig.log->finished;
            fell += !rig.log->finished && rig.over();
        }
    }
    std::printf("level %2d: %d finished, %d fell, the slowest in %.1f s\n", level + 1, finished, fell, slowest);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, SlideWaterTest, ::testing::Range(0, 15),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
}  // namespace flume
