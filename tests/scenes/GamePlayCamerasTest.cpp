// The gameplay scene's cameras as a player meets them: the chase camera at the start, the C key and
// the HUD's camera button stepping through the follow cameras and back, each follow camera behind
// the rider and looking at it, and the finish's confetti and chase settings whichever camera is live.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleCamera.h"
#include "playflow/gameManager.h"
#include "soak/GameRun.h"
#include "world/CameraFollowScript.h"
#include "world/SmoothFollowCamera.h"

namespace flume::test {
namespace {

class GamePlayCamerasTest : public ::testing::Test {
protected:
    std::string live() {
        Camera* main = Camera::main();
        return main ? main->gameObject()->name() : "none";
    }
    bool logged(const std::string& line) { return run.session().capture()->contains(line); }
    Transform* rider() { return run.level()->SelectedPlayer->transform(); }

    void tapC() {
        ScriptedInputBackend* keys = run.engine().service<InputSystem>().scripted();
        keys->pressKey(KeyCode::C);
        keys->releaseKey(KeyCode::C);
        run.frame();
    }
    void closeAds() {
        AdNetwork& ads = run.engine().service<AdNetwork>();
        if (ads.openFullScreenAd()) ads.finishFullScreenAd(AdNetwork::Finish::ClosedEarly);
    }

    // The live camera is `distance` behind the rider measured flat and looks at the rider raised
    // by `look`.
    void expectBehindAndLooking(float distance, float look) {
        Transform* cam = Camera::main()->transform();
        Vector3 flat = cam->position() - rider()->position();
        flat.y = 0;
        EXPECT_NEAR(flat.magnitude(), distance, 0.05f);
        const Vector3 toLook = (rider()->position() + Vector3{0, look, 0} - cam->position()).normalized();
        EXPECT_GT(Vector3::dot(cam->forward(), toLook), 0.9999f);
    }

    GameRun run;
};

TEST_F(GamePlayCamerasTest, KeyCAndTheCameraButtonStepThroughTheFollowCamerasAndBack) {
    run.enterLevel(1, true);
    EXPECT_EQ(live(), "Main Camera");
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    EXPECT_TRUE(run.engine().scenes().activeScene().findAny("Cameras"));
    run.runUntil(5, [&] { return run.level()->IsGameStart; });
    run.runUntil(2, [] { return false; });  // under way, the follow cameras settled behind the rider

    tapC();
    EXPECT_EQ(live(), "Follow Camera");
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    EXPECT_TRUE(logged("C button has been pressed. Switching to the next camera"));
    EXPECT_TRUE(logged("Camera with name: Follow Camera, is now enabled"));
    auto* follow = run.engine().scenes().activeScene().findAny("Follow Camera Rig")->getComponent<SmoothFollowCamera>();
    expectBehindAndLooking(follow->distance, 0);

    closeAds();
    ASSERT_EQ(run.press("CameraIndexChange.changeCamera"), "");
    run.frame();
    EXPECT_EQ(live(), "Tube Camera");
    auto* tube = run.engine().scenes().activeScene().findAny("Tube Camera Rig")->getComponent<CameraFollowScript>();
    expectBehindAndLooking(tube->distance, tube->changeAngle);

    tapC();
    EXPECT_EQ(live(), "Main Camera");
    // Idle all along, the chase camera's rig kept up with the rider: it is behind it at once.
    auto* chase = VehicleCamera::findInScene();
    ASSERT_TRUE(chase);
    EXPECT_LT(Vector3::distance(chase->transform()->position(), chase->goalPosition()), 3.0f);
}

TEST_F(GamePlayCamerasTest, TheFinishReachesTheChaseCameraAndTheLiveCamerasConfetti) {
    gameManager::RateCounter = 0;
    run.enterLevel(1, true);
    run.runUntil(5, [&] { return run.level()->IsGameStart; });
    tapC();
    ASSERT_EQ(live(), "Follow Camera");
    const int completions = gameManager::RateCounter;
    ASSERT_TRUE(run.runUntil(150, [&] { return gameManager::RateCounter != completions; }));
    Transform* confetti = Camera::main()->transform()->getChild(0);
    ASSERT_TRUE(confetti);
    EXPECT_TRUE(confetti->gameObject()->activeSelf());
    auto* chase = VehicleCamera::findInScene();
    ASSERT_TRUE(chase);
    EXPECT_FLOAT_EQ(chase->height, 1);
    EXPECT_FLOAT_EQ(chase->distance, 6);
}

}  // namespace
}  // namespace flume::test
