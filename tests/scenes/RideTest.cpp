// Rides of the shipped levels on the real physics: the line follower holds the controls (or nobody
// does) in a small level scene, stepped at 1/60 s, and the ride's figures are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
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
#include "SceneRig.h"

namespace flume {
namespace {

// Sits next to the rider's PlayerControl and notes the finish and a fail contact while armed.
struct RideLog : Behaviour {
    bool finished = false;
    bool failedArmed = false;
    void onTriggerEnter(Collider& other) override {
        if (other.gameObject()->compareTag("Finish")) finished = true;
    }
    void onCollisionEnter(const Collision& c) override {
        auto* control = getComponent<PlayerControl>();
        if (c.gameObject && c.gameObject->compareTag("Fail") && control && control->IsFailChecked) failedArmed = true;
    }
};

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
    static constexpr int kTeachingLevels = 2;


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
    // A newcomer's hands: now and then one of the controls, held for up to a second.
    static Hands randomTaps(unsigned seed) {
        auto rng = std::make_shared<std::mt19937>(seed);
        auto next = std::make_shared<float>(0.0f), until = std::make_shared<float>(0.0f);
        auto dir = std::make_shared<int>(0);
        return [=](LineFollower&, Transform*, Rigidbody*, float time) {
            if (time >= *next) {
                std::uniform_real_distribution<float> gap(0.5f, 3.0f), hold(0.05f, 1.0f);
                *dir = std::uniform_int_distribution<int>(0, 1)(*rng) ? 1 : -1;
                *until = time + hold(*rng);
                *next = *until + gap(*rng);
            }
            return time < *until ? *dir : 0;
        };
    }
    RideResult ride(int level, int vehicle, const Hands& hands, float timeout = 150,
                    const std::function<void(const RideResult&, Transform*)>& watch = {}) {
        engine.reset();
        engine = std::make_unique<Engine>();
        Random::initState(7);
        const GameContent& content = shipped();
        const TrackGeometry& track = content.track(static_cast<std::size_t>(level));

        GameObject* levels = GameObject::create("LevelParent");
        GameObject* positions = GameObject::create("PositionParent");
        GameObject* riders = GameObject::create("PlayerParent");
        buildLevelContent(track, content.data.levels[static_cast<std::size_t>(level)], level, levels->transform());
        buildStartPoint(track, positions->transform());
        GameObject* rider = buildRider(content.data.vehicles[static_cast<std::size_t>(vehicle)], vehicle, riders->transform());
        auto* log = rider->addComponent<RideLog>();
        auto* gm = GameObject::create("GameManager")->addComponent<gameManager>();
        gm->LevelParent = levels;
        gm->PositionParent = positions;
        gm->PlayerParent = riders;
        gm->AllLevelsData.resize(1);
        gm->IsGameStart = true;
        gm->FirstTimeTimer = true;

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
// slide, at speeds that feel fast; and the room shrinks from level to level.
TEST_F(RideTest, SteeredRidesFinishEveryLevelOnEveryVehicle) {
    const GameContent& content = shipped();
    const int levels = static_cast<int>(content.data.levels.size());
    const int vehicles = static_cast<int>(content.data.vehicles.size());
    std::vector<std::vector<float>> room(static_cast<std::size_t>(levels));
    for (int vehicle = 0; vehicle < vehicles; ++vehicle) {
        for (int level = 0; level < levels; ++level) {
            RideResult r = ride(level, vehicle, true);
            if (vehicle == 0 || vehicle == vehicles - 1) print("steered", level, vehicle, r);
            SCOPED_TRACE("level " + std::to_string(level + 1) + ", vehicle " + std::to_string(vehicle));
            room[static_cast<std::size_t>(level)].push_back(r.closestEdge);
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
    // The difficulty curve: each level leaves the good line no more room than the one before, and
    // the last level far less than the first. One ride's closest pass is chaotic (a rounding apart,
    // as between two builds' maths libraries, the line follower dodges an obstacle on the other
    // side and passes tens of centimetres nearer the rim), so a level's room is the median of its
    // rides on every vehicle, steady to a couple of centimetres; a few more are the ride's wobble.
    std::vector<float> median;
    for (auto& rides : room) {
        std::sort(rides.begin(), rides.end());
        const std::size_t n = rides.size();
        median.push_back(n % 2 ? rides[n / 2] : (rides[n / 2 - 1] + rides[n / 2]) / 2);
    }
    for (std::size_t l = 0; l < median.size(); ++l) {
        std::printf("level %2zu: median room %4.2f m\n", l + 1, median[l]);
        if (l > 0) {
            EXPECT_LT(median[l], median[l - 1] + 0.05f) << "level " << l + 1 << " leaves more room than the level before";
        }
    }
    EXPECT_LT(median.back(), median.front() - 0.6f) << "the last level asks far more";
}

// The first two levels teach: their slides are slippery enough that a tube slides round the bends
// whichever way it points, so a rider holding nothing finishes them. From the third level on the
// slide grips the keel: holding nothing, the tube keeps its heading, rides up the low outer wall of
// a fast curve and off; a fall zone arms the fall and the ground (or the fall sensor) ends the level.
TEST_F(RideTest, HandsOffRidesFinishTheFirstTwoLevelsAndFallFromTheThird) {
    const GameContent& content = shipped();
    const int levels = static_cast<int>(content.data.levels.size());
    const int vehicles = static_cast<int>(content.data.vehicles.size());
    for (int vehicle = 0; vehicle < vehicles; ++vehicle) {
        for (int level = 0; level < levels; ++level) {
            RideResult r = ride(level, vehicle, false);
            if (vehicle == 0 || vehicle == vehicles - 1) print("hands-off", level, vehicle, r);
            SCOPED_TRACE("level " + std::to_string(level + 1) + ", vehicle " + std::to_string(vehicle));
            const bool teaching = level < kTeachingLevels;
            EXPECT_EQ(r.finished, teaching);
            EXPECT_EQ(r.fell, !teaching);
            if (!teaching) {
                EXPECT_TRUE(r.armed);
                EXPECT_TRUE(r.failContact);
            }
        }
    }
}

// A newcomer who taps the controls at random, holding one for up to a second now and then, still
// finishes the first two levels nearly every time.
TEST_F(RideTest, RandomTapsStillFinishTheFirstTwoLevels) {
    for (int level = 0; level < kTeachingLevels; ++level) {
        int finished = 0;
        for (unsigned seed = 1; seed <= 10; ++seed) finished += ride(level, 0, randomTaps(seed)).finished;
        std::printf("random taps on level %d: %d of 10 rides finished\n", level + 1, finished);
        EXPECT_GE(finished, 9) << "level " << level + 1;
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
