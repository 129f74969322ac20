// What a ride tells the player in the gameplay scene: a coin taken pops, seen and heard, and the
// completion panel counts the coins taken out of the level's coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "SceneRig.h"
#include "app/bot/LineFollower.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "playflow/gameManager.h"

namespace flume {
namespace {

class RideFeedbackTest : public test::SceneRig {
protected:
    // One frame of level 1 with the line follower on the controls.
    void ride() {
        gameManager* gm = gameManager::instance.get();
        Transform* t = gm->SelectedPlayer->transform();
        const int s =
            follower_->steer(t->position(), t->eulerAngles().y, t->getComponent<Rigidbody>()->velocity());
        gm->RotationPlayer(s > 0);
        gm->RotationPlayerLeft(s < 0);
        tick();
    }
    void start() {
        PlayerPrefs::setInt(PrefKeys::Level_Number, 1);
        load("GamePlay");
        follower_ = std::make_unique<LineFollower>(shipped().track(0));
        gameManager::instance->OK_Objective();
    }
    std::unique_ptr<LineFollower> follower_;
};

TEST_F(RideFeedbackTest, ACoinTakenPopsWhereTheCameraSeesItAndHearsIt) {
    start();
    gameManager* gm = gameManager::instance.get();
    for (int f = 0; f < 60 * 20 && gm->CoinsCounter == 0; ++f) ride();
    ASSERT_EQ(gm->CoinsCounter, 1);

    GameObject* pop = engine->scenes().activeScene().findAny("CoinPop");
    ASSERT_NE(pop, nullptr);
    Transform* coin = pop->transform()->find("PoppedCoin");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->gameObject()->getComponent<MeshRenderer>()->isActiveAndEnabled());
    const Vector3 seen = Camera::main()->worldToScreenPoint(coin->position(), 1080, 1920);
    EXPECT_GT(seen.z, 0);
    EXPECT_TRUE(seen.x > 0 && seen.x < 1080 && seen.y > 0 && seen.y < 1920) << "in the picture";

    AudioSource* sound = gm->CoinsPickupSFX.get();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isPlaying());
    // It starts with a pop: loud within its first 50 ms.
    const auto& samples = sound->clip->samples;
    const std::size_t head = std::min(samples.size(), static_cast<std::size_t>(sound->clip->sampleRate / 20));
    float peak = 0;
    for (std::size_t i = 0; i < head; ++i) peak = std::max(peak, std::abs(samples[i]));
    EXPECT_GT(peak, 0.5f);

    // It springs up out of the burst, and is gone within a second.
    Ref<Transform> popped = coin;
    Ref<GameObject> first = pop;
    for (int f = 0; f < 12; ++f) ride();
    ASSERT_TRUE(popped);
    EXPECT_GT(popped->localPosition().y, 0.3f);
    for (int f = 0; f < 60; ++f) ride();
    EXPECT_FALSE(first) << "the pop removes itself";
}

TEST_F(RideFeedbackTest, TheCompletionPanelCountsTheCoinsTakenOutOfTheLevels) {
    start();
    gameManager* gm = gameManager::instance.get();
    GameObject* panel = engine->scenes().activeScene().findAny("CompletePanel");
    for (int f = 0; f < 60 * 60 && !panel->activeSelf(); ++f) ride();
    ASSERT_TRUE(panel->activeSelf());
    runFor(4);  // the counters have counted up
    const auto text = [&](const char* name) {
        return engine->scenes().activeScene().findAny(name)->getComponent<Text>()->textUtf8();
    };
    EXPECT_GT(gm->CoinsCounter, 0);
    EXPECT_EQ(text("ScoreCounter"), std::to_string(gm->CoinsCounter));
    EXPECT_EQ(text("ScoreTotal"), "/ " + std::to_string(shipped().track(0).coins.size()));
}

}  // namespace
}  // namespace flume
