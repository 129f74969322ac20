// The two scenes that belong to no race, through their own controls: the playground's walking
// character and the ad test bench. Both are reached from the main menu's tester panel.
#include <cmath>
#include <initializer_list>
#include <string>

#include "ads/RewardedVideo.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Text.h"
#include "scenes/SceneRig.h"
#include "world/Controller.h"

namespace flume {

struct ControllerProbe {
    static bool isOnSlope(const Controller& c) { return c.isOnSlope; }
};

namespace {

class TesterScenesTest : public test::SceneRig {
protected:
    void SetUp() override {
        SceneRig::SetUp();
        // The stand-alone loader loads once per process; every test here is a process of its own
        // in the game, so each starts it afresh.
        RewardedVideo::FirstTimeFlag = false;
        RewardedVideo::rewardedAd.reset();
    }
    void TearDown() override {
        RewardedVideo::rewardedAd.reset();
        SceneRig::TearDown();
    }
    ScriptedInputBackend& keys() { return *engine->service<InputSystem>().scripted(); }
    void hold(KeyCode key, float seconds) {
        keys().pressKey(key);
        runFor(seconds);
        keys().releaseKey(key);
        tick();
    }
    Transform* walker() { return find("PlaygroundWalker")->transform(); }
    GameObject* healEffect() {
        Transform* at = walker()->find("FXPos");
        return at && at->childCount() > 0 ? at->getChild(0)->gameObject() : nullptr;
    }
};

TEST_F(TesterScenesTest, TheMainMenuTitleOpensTheTesterPanelAfterFiveQuickTaps) {
    loadMenu();
    tick(60);  // the title has slid in
    for (int i = 0; i < 4; ++i) press("TesterGate.Tap");
    EXPECT_FALSE(find("TesterPanel")->activeInHierarchy());
    press("TesterGate.Tap");
    ASSERT_TRUE(find("TesterPanel")->activeInHierarchy());
    press("SceneLink.LoadScene(\"Playground\")");
    tick();
    EXPECT_EQ(engine->scenes().activeScene().name(), "Playground");
    press("SceneLink.LoadScene(\"MainMenu\")");
    tick();
    EXPECT_EQ(engine->scenes().activeScene().name(), "MainMenu");
}

TEST_F(TesterScenesTest, ThePlaygroundCharacterWalksJumpsAndFollowsTheCamera) {
    load("Playground");
    tick(30);  // settled on the floor
    const Vector3 start = walker()->position();
    hold(KeyCode::UpArrow, 0.5f);
    const Vector3 walked = walker()->position() - start;
    EXPECT_NEAR(walked.z, 3, 0.25f) << "six units a second ahead";
    EXPECT_NEAR(walked.x, 0, 0.01f);
    EXPECT_GT(walker()->forward().z, 0.99f) << "it faces where it walked";

    const float ground = walker()->position().y;
    keys().pressKey(KeyCode::Space);
    float highest = ground;
    for (int i = 0; i < 30; ++i) {
        tick();
        highest = std::max(highest, walker()->position().y);
    }
    keys().releaseKey(KeyCode::Space);
    runFor(1.5f);
    EXPECT_GT(highest - ground, 1.2f) << "a jump at 8 units a second against a gravity of 20";
    EXPECT_NEAR(walker()->position().y, ground, 0.05f) << "and back on the floor";
    // The orbit camera keeps it in view.
    Transform* cam = find("Main Camera")->transform();
    EXPECT_GT(Vector3::dot(cam->forward(), (walker()->position() - cam->position()).normalized()), 0.99f);
}

TEST_F(TesterScenesTest, TheRedWallIsTooSteepToStandOnAndSlidesTheCharacterDown) {
    load("Playground");
    Transform* wall = find("SteepWall")->transform();
    EXPECT_NEAR(Vector3::angle(wall->up(), Vector3::up()), 60, 0.5f);
    // Dropped onto the wall's upper part, the character slides down to its foot and beyond.
    const Vector3 upTheWall = Vector3::cross(Vector3::cross(Vector3::up(), wall->up()), wall->up()) * -1.0f;
    walker()->setPosition(wall->position() + wall->up() * 1.2f + upTheWall.normalized() * 2.0f);
    auto* walk = component<Controller>("PlaygroundWalker");
    bool slid = false;
    for (int i = 0; i < 120; ++i) {
        tick();
        slid = slid || ControllerProbe::isOnSlope(*walk);
    }
    EXPECT_TRUE(slid);
    // Where the wall's surface meets the floor.
    const Vector3 top = wall->position() + wall->up() * 0.25f, downhill = upTheWall.normalized() * -1.0f;
    const float foot = top.x + downhill.x * (top.y / -downhill.y);
    EXPECT_GT(walker()->position().x, foot) << "past the wall's foot";
    EXPECT_NEAR(walker()->position().y, 0, 0.1f) << "on the floor";
}

TEST_F(TesterScenesTest, TheGreenStepHealsForAMoment) {
    load("Playground");
    tick(30);
    EXPECT_EQ(healEffect(), nullptr);
    // Up the stairs to the right: the third step is the green one.
    keys().pressKey(KeyCode::RightArrow);
    bool healing = false;
    for (int i = 0; i < 120 && !healing; ++i) {
        tick();
        healing = healEffect() != nullptr;
    }
    keys().releaseKey(KeyCode::RightArrow);
    ASSERT_TRUE(healing) << "reached x " << walker()->position().x;
    EXPECT_GT(walker()->position().x, 4.8f);
    // Back down to the second step: the effect ends 1.9 s after it began and does not come back.
    hold(KeyCode::LeftArrow, 0.3f);
    runFor(2);
    EXPECT_EQ(healEffect(), nullptr);
}

TEST_F(TesterScenesTest, TheAdBenchCountsRewardsAndAsksForConsentItsOwnWay) {
    load("AdsTest");
    // A first launch: the second consent dialog asks; nothing stored consent on its own.
    EXPECT_TRUE(find("AdsTestConsentPanel")->activeInHierarchy());
    runFor(2);
    EXPECT_FALSE(PlayerPrefs::hasKey("ConsentSet"));
    // Its privacy panel can be read before answering, over the question.
    press("ConcentAndPolicy.ShowPrivacy");
    EXPECT_TRUE(find("AdsTestPrivacyPanel")->activeInHierarchy());
    press("ConcentAndPolicy.PrivacyOkay");
    EXPECT_FALSE(find("AdsTestPrivacyPanel")->activeInHierarchy());
    press("ConcentAndPolicy.Decline");
    EXPECT_EQ(PlayerPrefs::getInt("ConsentSet"), 0);
    EXPECT_FALSE(find("AdsTestConsentPanel")->activeInHierarchy());
    press("Activator.Activate");
    tick();
    EXPECT_EQ(PlayerPrefs::getInt("ConsentSet"), 1) << "agreed on the player's behalf, when asked";

    // A rewarded video offered and watched counts as paid; one that cannot be shown, as failed.
    AdNetwork& net = engine->service<AdNetwork>();
    auto video = [&](std::initializer_list<const char*> controls, AdNetwork::Finish how) {
        for (const char* control : controls) press(control);
        tick();
        ASSERT_TRUE(net.openFullScreenAd());
        net.finishFullScreenAd(how);
        tick(2);
    };
    runFor(1);
    video({"AdsCallingScript.ShowRewardedAd", "MobAdsNetwork.ShowRewardedVideo"}, AdNetwork::Finish::Watched);
    EXPECT_EQ(component<Text>("successCount")->textUtf8(), "1");
    video({"AdsCallingScript.ShowRewardedAd", "MobAdsNetwork.ShowRewardedVideo"}, AdNetwork::Finish::FailedToShow);
    EXPECT_EQ(component<Text>("failCOunt")->textUtf8(), "1");
    press("AdsCallingScript.InitializeAds");
    EXPECT_EQ(component<Text>("successCount")->textUtf8(), "0");
    EXPECT_EQ(component<Text>("failCOunt")->textUtf8(), "0");

    // The stand-alone loader's own video, loaded a second after the scene started.
    video({"RewardedVideo.ShowRewardedAd"}, AdNetwork::Finish::Watched);
    EXPECT_TRUE(logged("onSuccess: MM"));
}

}  // namespace
}  // namespace flume
