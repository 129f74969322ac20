// The chase camera over every level's ride in the gameplay scene: steered as the bot steers, to the
// finish and on into the pool, and hands-off, to the fall and the frozen wipe-out. It never enters a
// collider (the slide, the ground, the pool, the scenery's stand-ins, a loose obstacle), keeps the
// road ahead in the picture while the rider rides, the ragdoll after a fall, and the rider low in
// it (below the completion panel) after the finish.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "SceneRig.h"
#include "app/bot/LineFollower.h"
#include "assets/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleCamera.h"
#include "playflow/gameManager.h"
#include "rider/PlayerControl.h"

namespace flume {
namespace {

// A portrait phone screen, as the camera's picture is judged.
constexpr float kWidth = 1080, kHeight = 1920;
// The road this far ahead of the rider must be in the picture: past the next bend's entry at speed.
constexpr float kSeeAhead = 25;
// A knocked obstacle this near the camera would fill the picture.
constexpr float kObstacleNear = 2.5f;

struct Watch {
    int frames = 0;
    int inside = 0;           // frames with the camera inside a collider
    std::string firstInside;  // what, and when
    int roadFrames = 0, roadSeen = 0;
    int wipeOutFrames = 0, wipeOutSeen = 0;
    int finishFrames = 0, finishSeen = 0;  // after the finish: the rider clear of the completion panel
    float nearestObstacle = 1e9f;  // metres from the camera to a knocked loose obstacle
    int obstacleInView = 0;        // frames with one near the camera and not faded
    bool finished = false, fell = false;
};

class ChaseCameraTest : public test::SceneRig {
protected:
    static bool onScreen(const Camera& cam, Vector3 p) {
        const Vector3 s = cam.worldToScreenPoint(p, kWidth, kHeight);
        return s.z > 0 && s.x >= 0 && s.x <= kWidth && s.y >= 0 && s.y <= kHeight;
    }

    Watch ride(int level, bool steered) {
        restart();
        Application::setPlatform(RuntimePlatform::Android);
        PlayerPrefs::setInt(PrefKeys::Level_Number, level + 1);
        load("GamePlay");
        gameManager* gm = gameManager::instance.get();
        gm->OK_Objective();
        const TrackGeometry& track = shipped().track(static_cast<std::size_t>(level));
        LineFollower follower(track);
        Watch w;
        const float near = 0.3f;
        for (int f = 0; f < 60 * 150; ++f) {
            GameObject* rider = gm->SelectedPlayer.get();
            auto* body = rider->getComponent<Rigidbody>();
            Transform* t = rider->transform();
            // The follower also tells where along the road the rider is.
            const int s = follower.steer(t->position(), t->eulerAngles().y, body->velocity());
            if (steered && gm->IsGameStart) {
                gm->RotationPlayer(s > 0);
                gm->RotationPlayerLeft(s < 0);
            }
            tick();
            if (Time::timeScale() == 0) break;  // an outcome froze the scene
            Camera* cam = Camera::main();
            if (!cam) continue;
            const Vector3 at = cam->transform()->position();
            ++w.frames;
            const auto hit = Physics::overlapSphere(at, near, Physics::AllLayers & ~(1 << layers::kRider),
                                                    QueryTriggerInteraction::Ignore);
            if (!hit.empty() && w.inside++ == 0)
                w.firstInside =
                    hit.front()->gameObject()->name() + " at " + std::to_string(Time::time()) + " s";
            PlayerControl* control = rider->getComponent<PlayerControl>();
            const float along = follower.along();
            if (gm->IsGameStart && !control->IsFailChecked && along + kSeeAhead < track.length &&
                body->velocity().magnitude() > 5) {
                ++w.roadFrames;
                w.roadSeen += onScreen(*cam, track.at(along + kSeeAhead).centre);
            }
            if (control->IsOnce)
                if (GameObject* ragdoll = engine->scenes().activeScene().findAny("Ragdoll")) {
                    ++w.wipeOutFrames;
                    w.wipeOutSeen += onScreen(*cam, ragdoll->transform()->find("Torso")->position());
                }
            // A knocked obstacle near the camera is faded out of the picture.
            for (const auto& go : engine->scenes().activeScene().objects())
                if (go->compareTag("Physics") && go->activeInHierarchy() && go->getComponent<Rigidbody>()) {
                    const float d = Vector3::distance(go->transform()->position(), at);
                    const Material* look = go->getComponent<MeshRenderer>()->renderMaterial();
                    if (d < kObstacleNear && look->color.a > 0.5f) ++w.obstacleInView;
                    w.nearestObstacle = std::min(w.nearestObstacle, d);
                }
            if (gm->completed() && !control->IsOnce) {
                // In the picture, and once the completion panel is up under its box (whose lower edge
                // is 410 units up the screen).
                ++w.finishFrames;
                const bool panel = engine->scenes().activeScene().findAny("CompletePanel")->activeSelf();
                const Vector3 s = cam->worldToScreenPoint(t->position() + Vector3::up() * 0.5f, kWidth, kHeight);
                w.finishSeen += onScreen(*cam, t->position()) && (!panel || s.y < 410);
            }
            w.finished = w.finished || engine->scenes().activeScene().findAny("CompletePanel")->activeSelf();
            w.fell = w.fell || control->IsOnce;
        }
        return w;
    }
};

TEST_F(ChaseCameraTest, NeverInsideAColliderAndShowsTheWayOnEveryLevel) {
    const int levels = static_cast<int>(shipped().data.levels.size());
    for (int level = 0; level < levels; ++level) {
        for (bool steered : {true, false}) {
            SCOPED_TRACE("level " + std::to_string(level + 1) + (steered ? ", steered" : ", hands-off"));
            const Watch w = ride(level, steered);
            std::printf(
                "level %2d %-9s %5d frames: inside %d, road ahead seen %3.0f%%, wipe-out seen %3.0f%%, finish seen "
                "%3.0f%%, loose obstacles no nearer than %.1f m\n",
                level + 1, steered ? "steered" : "hands-off", w.frames, w.inside,
                100.0 * w.roadSeen / std::max(1, w.roadFrames),
                100.0 * w.wipeOutSeen / std::max(1, w.wipeOutFrames),
                100.0 * w.finishSeen / std::max(1, w.finishFrames), std::min(w.nearestObstacle, 99.0f));
            EXPECT_EQ(w.inside, 0) << "first inside " << w.firstInside;
            EXPECT_TRUE(w.finished || w.fell);
            // Riding hands-off, the tube may point off the road before the fall zone arms the fall.
            EXPECT_GE(w.roadSeen, w.roadFrames * (steered ? 95 : 80) / 100)
                << "the road " << kSeeAhead << " m ahead in view";
            if (w.fell) {
                EXPECT_GE(w.wipeOutSeen, w.wipeOutFrames * 95 / 100) << "the ragdoll in view";
            }
            if (w.finishFrames > 0) {
                EXPECT_GE(w.finishSeen, w.finishFrames * 85 / 100) << "the rider in view below the completion panel";
            }
            EXPECT_EQ(w.obstacleInView, 0) << "a loose obstacle filled the picture";
        }
    }
}

}  // namespace
}  // namespace flume
