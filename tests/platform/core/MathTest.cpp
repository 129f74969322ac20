/*
 * Checks the math core against hand-worked values: scalar helpers, colour blending, then
 * quaternions built from Euler degrees and read back. The scalar tests run tables of input and
 * expected result, while the quaternion tests turn known axes or compare orientations by the angle
 * between them. Tolerances absorb float error, and exact equality is kept for results that must
 * match bit for bit. The tests share no state, so their order is free.
 */
#include <gtest/gtest.h>

#include "platform/core/Color.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace flume {
namespace {

void expectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Mathf, ScalarHelpers) {
    // `got` is computed while the table is built, so `what` is the only clue to which call failed.
    struct Case {
        const char* what;
        float got, want;
    };
    // Angle results are not wrapped: 350 to 10 has a delta of +20, so halfway is 350 + 10 = 360,
    // not 0. A half turn counts as +180 in either direction, hence 180 to 0 ends at 360.
    const Case cases[] = {
        {"lerp inside", Mathf::Lerp(2, 4, 0.5f), 3},
        {"lerp clamps above", Mathf::Lerp(2, 4, 1.5f), 4},
        {"lerp clamps below", Mathf::Lerp(2, 4, -1), 2},
        {"lerpAngle shorter arc 350 -> 10", Mathf::LerpAngle(350, 10, 0.5f), 360},
        {"lerpAngle 10 -> 350", Mathf::LerpAngle(10, 350, 0.5f), 0},
        {"lerpAngle 180 stays +180", Mathf::LerpAngle(0, 180, 1), 180},
        {"lerpAngle -180 is +180", Mathf::LerpAngle(180, 0, 1), 360},
        {"deltaAngle 190", Mathf::DeltaAngle(0, 190), -170},
        {"pingpong rising", Mathf::PingPong(0.5f, 1), 0.5f},
        {"pingpong falling", Mathf::PingPong(1.5f, 1), 0.5f},
        {"pingpong period", Mathf::PingPong(2.25f, 1), 0.25f},
        {"pingpong negative", Mathf::PingPong(-0.25f, 1), 0.25f},
        {"smoothstep half", Mathf::SmoothStep01(0.5f), 0.5f},
        {"smoothstep quarter", Mathf::SmoothStep01(0.25f), 0.15625f},
        {"smoothstep clamps", Mathf::SmoothStep01(2), 1},
        {"repeat", Mathf::Repeat(370, 360), 10},
        {"repeat negative", Mathf::Repeat(-10, 360), 350},
        {"clamp", Mathf::Clamp(5.0f, 0.0f, 3.0f), 3},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5f) << c.what;
}

TEST(Mathf, RoundsHalvesToEven) {
    // Ties go to the even neighbour on both sides of zero, so 2.5 gives 2 but 3.5 gives 4; 2.9999
    // would expose truncation.
    const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0},
                                           {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}, {2.9999f, 3}};
    for (auto [in, want] : cases) EXPECT_EQ(Mathf::RoundToInt(in), want) << in;
}

TEST(ColorLerp, PerChannelAlphaIncluded) {
    Color c = Color::lerp({0, 0, 0, 0}, {1, 0.5f, 0.25f, 1}, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.25f);
    EXPECT_FLOAT_EQ(c.b, 0.125f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    // A factor of 3 is clamped to 1, so the end colour comes back exactly.
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 3), Color::white());
}

TEST(Quaternion, EulerRoundTripsInto0To360) {
    // Pitch stays within -90 to 90 because beyond it the same orientation has a second triple:
    // (100, 0, 0) equals (80, 180, 180), and the per-angle comparison below would fail.
    const Vector3 cases[] = {{0, 90, 0}, {30, 45, 60}, {-30, -45, -60}, {10, 350, 5}, {0, 180, 0}, {89, 10, 0}};
    for (Vector3 e : cases) {
        Vector3 got = Quaternion::euler(e).eulerAngles();
        EXPECT_EQ(Quaternion::euler(e).eulerY(), got.y);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(got[i], 0.0f);
            EXPECT_LT(got[i], 360.0f);
        }
        // Same orientation, whatever angles represent it.
        EXPECT_LT(Quaternion::angle(Quaternion::euler(got), Quaternion::euler(e)), 0.05f) << e.x << " " << e.y << " " << e.z;
        // Negative inputs come back a turn higher, -30 as 330.
        Vector3 wrapped{Mathf::Repeat(e.x, 360), Mathf::Repeat(e.y, 360), Mathf::Repeat(e.z, 360)};
        expectNear(got, wrapped, 0.01f);
    }
}

TEST(Quaternion, HeadingAloneIsEulerAnglesY) {
    // Straight up or down the heading comes from another column of the matrix.
    const Vector3 cases[] = {{90, 30, 0}, {-90, 200, 0}, {90, 0, 45}, {270, 10, 10}, {45, 359.5f, 180}, {0, 0, 0}};
    for (Vector3 e : cases) {
        const Quaternion q = Quaternion::euler(e);
        EXPECT_EQ(q.eulerY(), q.eulerAngles().y) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(Quaternion, AxesFollowTheWorldConvention) {
    // A heading of 90 degrees turns forward (z) to the right (x); z rotates first, then x, then y.
    expectNear(Quaternion::euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    expectNear(Quaternion::euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    expectNear(Quaternion::euler(0, 0, 90) * Vector3::right(), Vector3::up());
    // The rightmost factor acts on a vector first, so this product reads z, x, y from right to
    // left.
    Quaternion zxy = Quaternion::euler(0, 90, 0) * Quaternion::euler(90, 0, 0) * Quaternion::euler(0, 0, 90);
    EXPECT_LT(Quaternion::angle(zxy, Quaternion::euler(90, 90, 90)), 0.01f);
}

TEST(Quaternion, LookRotationAndLerp) {
    Quaternion q = Quaternion::lookRotation({1, 0, 1}, Vector3::up());
    EXPECT_NEAR(q.eulerAngles().y, 45, 1e-3f);
    expectNear(q * Vector3::forward(), Vector3{1, 0, 1}.normalized());
    // Normalised lerp takes the shorter path: from 350 to 10 goes through 0.
    Quaternion mid = Quaternion::lerp(Quaternion::euler(0, 350, 0), Quaternion::euler(0, 10, 0), 0.5f);
    // The heading may read just above 0 or just below 360; the signed difference accepts both.
    EXPECT_NEAR(Mathf::DeltaAngle(mid.eulerAngles().y, 0), 0, 1e-3f);
    // A zero direction has no heading, so the result falls back to no rotation.
    EXPECT_EQ(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity());
}

}  // namespace
}  // namespace flume
