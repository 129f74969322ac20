// Rides of the shipped levels on the real physics: the line follower holds the controls (or nobody
// does) in a small level scene, stepped at 1/60 s, and the ride's figures are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include "playflow/gameManager.h"
#include "rider/PlayerControl.h"
#include "content/GameContent.h"
#include "scenes/LevelBuilder.h"
#include "app/bot/LineFollower.h"
#include "scenes/RiderBuilder.h"
#include "RideRig.h"
#include "SceneRig.h"

namespace flume {
namespace {

using test::RideLog;

struct RideResult {
    bool finished = false;
    bool fell = false;          // the fall was handled (either path)
    bool armed = false;         // a fall zone was entered
    bool failContact = false;   // a fail surface was touched while armed
    float time = 0;             // seconds from the release to the finish or the fall
    int coins = 0, coinsTotal = 0;
    float closestEdge = 1e9f;   // metres from the tube's centre to the nearer rim, while on the slide
    float closestAt = 0;        // ... and where along the track
    float lowest = 1e9f;        // lowest height of the tube's centre over the floor, while on the slide
    float topSpeed = 0;
    float along = 0;            // where the ride ended
    Vector3 end;
    bool restsInPool = false;   // a few seconds after the finish, still in the pool
};


class RideTest : public test::SceneRig {
protected:
    static constexpr int kEarlyLevels = 3;


    // One level from the release (the level controller starts with the rider free) to the finish, a
    // fall or the time-out, on a fresh engine. `watch` sees every frame.
    RideResult ride(int level, int vehicle, bool steered, float timeout = 150,
                    const std::function<void(const RideResult&, Transform*)>& watch = {}) {
        return ride(level, vehicle, steered ? Hands(followTheLine) : Hands(), timeout, watch);
    }
    // Who holds the controls: each frame, -1 (left), 0 or +1 (right), given the ride's time.
    using Hands = std::function<int(LineFollower&, Transform*, Rigidbody*, float time)>;
    static int followTheLine(LineFollower& f, Transform* t, Rigidbody* body, float) {
        return f.steer(t->position(), t->eulerAngles().y, body->velocity());
    }
    RideResult ride(int level, int vehicle, const Hands& hands, float timeout = 150,
                    const std::function<void(const RideResult&, Transform*)>& watch = {}) {
        const test::RideRig rig = test::buildRide(engine, shipped(), level, vehicle);
        const TrackGeometry& track = *rig.track;
        gameManager* gm = rig.level;
        GameObject* rider = rig.rider;
        RideLog* log = rig.log;

        RideResult r;
        r.coinsTotal = static_cast<int>(track.coins.size());
        LineFollower follower(track);  // made before the rider is placed, as the bot does
        auto* body = rider->getComponent<Rigidbody>();
        auto* control = rider->getComponent<PlayerControl>();
        Transform* t = rider->transform();
        const int frames = static_cast<int>(timeout / kDt);
        for (int f = 0; f < frames && !log->finished && !control->IsOnce; ++f) {
            if (hands) {
                int s = hands(follower, t, body, r.time);
                gm->RotationPlayer(s > 0);
                gm->RotationPlayerLeft(s < 0);
            }
            tick();
            r.time += kDt;
            const Vector3 p = t->position();
            r.along = track.project(p, r.along);
            if ((track.at(r.along).centre - p).sqrMagnitude() > 64) r.along = track.project(p);
            r.topSpeed = std::max(r.topSpeed, body->velocity().magnitude());
            if (r.along < track.length - 1 && !control->IsFailChecked) {
                const TrackSample& s = track.at(r.along);
                if (const float edge = LineFollower::edgeDistance(track, p, r.along); edge < r.closestEdge) {
                    r.closestEdge = edge;
                    r.closestAt = r.along;
                }
                r.lowest = std::min(r.lowest, Vector3::dot(p - s.centre, s.up));
            }
            if (watch) watch(r, t);
        }
        r.finished = log->finished;
        r.fell = control->IsOnce || log->failedArmed;
        r.armed = control->IsFailChecked;
        r.failContact = log->failedArmed;
        r.coins = gm->CoinsCounter;
        r.end = t->position();
        if (r.finished) {
            gm->RotationPlayer(false);
            gm->RotationPlayerLeft(false);
            runFor(5);
            const Vector3 inPool = Quaternion::inverse(track.pool.rotation) * (t->position() - track.pool.centre);
            r.restsInPool = std::fabs(inPool.x) < track.pool.size.x / 2 && std::fabs(inPool.z) < track.pool.size.z / 2 &&
                            body->velocity().magnitude() < 0.5f && !control->IsOnce;
        }
        return r;
    }

    static void print(const char* how, int level, int vehicle, const RideResult& r) {
        std::printf("%-9s level %2d, vehicle %d: %-8s %5.1f s, %2d/%2d coins, closest to the edge %4.2f m (at %3.0f m), top "
                    "%4.1f m/s\n",
                    how, level + 1, vehicle, r.finished ? "finished" : (r.fell ? "fell" : "stopped"), r.time, r.coins,
                    r.coinsTotal, r.closestEdge, r.closestAt, r.topSpeed);
    }
};

// Every vehicle finishes every level with room to spare: never near the rim, never sinking into the
// slide, at speeds that feel fast. (How hard a level is for a newcomer is the novice table's to say.)
TEST_F(RideTest, SteeredRidesFinishEveryLevelOnEveryVehicle) {
    const GameContent& content = shipped();
    const int levels = static_cast<int>(content.data.levels.size());
    const int vehicles = static_cast<int>(content.data.vehicles.size());
    for (int vehicle = 0; vehicle < vehicles; ++vehicle) {
        for (int level = 0; level < levels; ++level) {
            RideResult r = ride(level, vehicle, true);
            if (vehicle == 0 || vehicle == vehicles - 1) print("steered", level, vehicle, r);
            SCOPED_TRACE("level " + std::to_string(level + 1) + ", vehicle " + std::to_string(vehicle));
            EXPECT_TRUE(r.finished);
            EXPECT_TRUE(r.restsInPool) << "the tube comes to rest in the pool";
            EXPECT_FALSE(r.fell);
            EXPECT_FALSE(r.armed);
            EXPECT_GE(r.closestEdge, 0.5f);
            EXPECT_GE(r.lowest, 0.15f) << "the tube sank into the slide";
            EXPECT_GE(r.topSpeed, 12.0f);
            EXPECT_GE(r.coins * 4, r.coinsTotal * 3) << "the coins lie along the good line";
        }
    }
}

// Every level asks for steering, the first one too: holding nothing, the tube keeps its heading,
// rides up the low outer wall of a bend and off; a fall zone arms the fall and the ground (or the
// fall sensor) ends the level.
TEST_F(RideTest, HandsOffRidesFallFromEveryLevel) {
    const GameContent& content = shipped();
    const int levels = static_cast<int>(content.data.levels.size());
    const int vehicles = static_cast<int>(content.data.vehicles.size());
    for (int vehicle = 0; vehicle < vehicles; ++vehicle) {
        for (int level = 0; level < levels; ++level) {
            RideResult r = ride(level, vehicle, false);
            if (vehicle == 0 || vehicle == vehicles - 1) print("hands-off", level, vehicle, r);
            SCOPED_TRACE("level " + std::to_string(level + 1) + ", vehicle " + std::to_string(vehicle));
            EXPECT_FALSE(r.finished);
            EXPECT_TRUE(r.fell);
            EXPECT_TRUE(r.armed);
            EXPECT_TRUE(r.failContact);
        }
    }
}

// On the early levels a tap corrects rather than throws: a good line held by the follower but for
// one second of one turn control held on its own, from the start of a straight. The tube climbs the
// wall and comes back, and the ride still ends in the pool.
TEST_F(RideTest, AOneSecondHoldOnTheEarlyLevelsClimbsTheWallAndComesBack) {
    for (int level = 0; level < kEarlyLevels; ++level) {
        const LevelDef& def = shipped().data.levels[static_cast<std::size_t>(level)];
        float start = 0;
        for (const TrackSegment& seg : def.segments) {
            const float from = start + 2;
            start += seg.centreLength();
            if (seg.turn != 0 || seg.centreLength() < 25) continue;
            for (int direction : {-1, 1}) {
                auto heldAt = std::make_shared<float>(-1.0f);
                auto hands = [from, direction, heldAt](LineFollower& f, Transform* t, Rigidbody* body, float time) {
                    const int follow = followTheLine(f, t, body, time);
                    if (*heldAt < 0 && f.along() >= from) *heldAt = time;
                    return *heldAt >= 0 && time < *heldAt + 1 ? direction : follow;
                };
                RideResult r = ride(level, 0, hands);
                SCOPED_TRACE("level " + std::to_string(level + 1) + ", held " + (direction > 0 ? "right" : "left") +
                             " from " + std::to_string(from) + " m");
                EXPECT_GE(*heldAt, 0.0f);
                EXPECT_TRUE(r.finished);
                EXPECT_FALSE(r.armed);
            }
        }
    }
}

TEST_F(RideTest, TheSameRideTwiceEndsInTheSamePlaceBitForBit) {
    for (bool steered : {true, false}) {
        RideResult a = ride(8, 2, steered), b = ride(8, 2, steered);
        EXPECT_EQ(a.end, b.end);
        EXPECT_EQ(a.time, b.time);
        EXPECT_EQ(a.coins, b.coins);
        EXPECT_EQ(a.finished, b.finished);
    }
}

// Continuous collision keeps a falling tube on the slide: dropped from high above, it lands at about
// 37 to 44 m/s (twice its own thickness per step) on the floor, in a turn and on a low outer wall.
TEST_F(RideTest, ATubeDroppedFromHighAboveLandsOnTheSlide) {
    const GameContent& content = shipped();
    const int level = 5;
    const TrackGeometry& track = content.track(level);
    GameObject* root = buildLevelContent(track, content.data.levels[level], level, nullptr);
    root->setActive(true);
    GameObject* rider = buildRider(content.data.vehicles[0], 0, nullptr, true);
    auto* body = rider->getComponent<Rigidbody>();
    body->setIsKinematic(false);
    struct Drop {
        float along, offset, height;
    };
    for (const Drop& d : {Drop{20, 0, 90}, Drop{80, 0, 70}, Drop{80, -1.5f, 100}, Drop{120, 1.5f, 80},
                          Drop{150, -1.0f, 100}, Drop{200, 1.0f, 100}}) {
        const TrackSample& below = track.at(d.along);
        rider->transform()->setPositionAndRotation(track.pointAt(d.along, d.offset, 0.5f) + Vector3{0, d.height, 0},
                                                   Quaternion::lookRotation({below.forward.x, 0, below.forward.z}));
        body->setVelocity({0, 0, 0});
        float impact = 0;
        for (int f = 0; f < 400; ++f) {
            tick();
            const float down = -body->velocity().y;
            if (down > 1) {
                impact = std::max(impact, down);
            } else if (impact > 5) {
                break;  // it was falling fast and has stopped
            }
        }
        // Landed: where it stopped falling, it stands on the slide.
        const Vector3 p = rider->transform()->position();
        const TrackSample& s = track.at(track.project(p, d.along));
        EXPECT_GT(impact, 35.0f);
        EXPECT_GT(Vector3::dot(p - s.centre, s.up), 0.1f) << "dropped at " << d.along << " m, " << d.offset << " across";
        EXPECT_GT(LineFollower::edgeDistance(track, p, d.along), 0.0f) << "dropped at " << d.along << " m";
    }
}

// A straight track along +z: the follower turns the heading back to the line, from either side and
// from beside the line, and measures the room to the rim across the channel.
TEST(LineFollower, SteersBackToTheLineAndMeasuresTheRoomToTheRim) {
    LevelDef def;
    def.width = 5;
    def.segments = {{100, 0, 0, 10, 0, 0, false}};
    TrackGeometry track = TrackBuilder::build(def);
    const Vector3 onLine = track.pointAt(30, 0, 0.3f);
    const Vector3 forward = track.at(30).forward * 10;
    struct Case {
        Vector3 position;
        float heading;
        int expected;
    };
    const Case cases[] = {
        {onLine, 0, 0},                                       // on the line, along it
        {onLine, 20, -1},                                     // pointing right of it
        {onLine, -20, 1},                                     // pointing left of it
        {track.pointAt(30, 1.5f, 0.3f), 0, -1},               // right of it: back to the left
        {track.pointAt(30, -1.5f, 0.3f), 0, 1},               // left of it: back to the right
    };
    for (const Case& c : cases) {
        LineFollower follower(track);
        EXPECT_EQ(follower.steer(c.position, c.heading, forward), c.expected) << c.heading << " at " << c.position.x;
        EXPECT_NEAR(follower.along(), 30, 1);
    }
    EXPECT_NEAR(LineFollower::edgeDistance(track, onLine), 2.5f, 1e-3f);
    EXPECT_NEAR(LineFollower::edgeDistance(track, track.pointAt(30, -2.0f, 0.3f)), 0.5f, 1e-3f);
    EXPECT_NEAR(LineFollower::edgeDistance(track, track.pointAt(30, 3.0f, 0.3f)), -0.5f, 1e-3f);
}

}  // namespace
}  // namespace flume
