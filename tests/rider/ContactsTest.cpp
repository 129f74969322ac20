// What the rider touches: coins, the finish line and loose obstacles.
#include <gtest/gtest.h>

#include "RiderRig.h"
#include "platform/core/GameObject.h"

namespace flume::test {
namespace {

class ContactsTest : public RiderTest {
protected:
    // A loose obstacle with no body, standing at the origin with its origin at its base, as a scene
    // places one.
    GameObject* looseCrate() {
        GameObject* crate = make("Crate");
        crate->setTag("Physics");
        auto* box = crate->addComponent<BoxCollider>();
        box->center = {0, 0.5f, 0};
        box->size = {0.8f, 1, 0.8f};
        return crate;
    }
};

TEST_F(ContactsTest, CoinsEnteredInOneStepAreAllCountedShownAndRemoved) {
    for (float x : {-0.3f, 0.3f}) slab("Coin", "Coins", 1.75f, {0.4f, 0.5f, 0.4f}, true, {x, 0, 0});
    slab("Ground", "Untagged", 0);
    release();
    int stepsWithCoins = 0;
    for (int i = 0; i < 100; ++i) {
        const int before = level->CoinsCounter;
        step();
        stepsWithCoins += level->CoinsCounter != before;
    }
    EXPECT_EQ(level->CoinsCounter, 2);
    EXPECT_EQ(stepsWithCoins, 1);  // both in the same step
    EXPECT_EQ(level->CoinsCounterInGp->textUtf8(), "2");
    EXPECT_EQ(GameObject::find("Coin"), nullptr);
    EXPECT_EQ(spawns.count("CoinFX"), 2);
    EXPECT_TRUE(level->CoinsPickupSFX->isPlaying());
    // The effect appears at the rider's first child, 1 m above the tube, where it was then.
    Vector3 fx = spawns.last("CoinFX")->transform()->position();
    EXPECT_NEAR(fx.y, 1.75f + 0.2f + 1.0f, 0.3f);
    EXPECT_NEAR(fx.x, 0.0f, 1e-3f);
}

// A coin is gone for good once taken, though it leaves the world only at the frame's end: the
// rider meeting it again in that frame (a second physics step of a long frame) takes nothing.
TEST_F(ContactsTest, ACoinMetTwiceBeforeItIsRemovedCountsOnce) {
    GameObject* coin = slab("Coin", "Coins", 1.75f, {0.4f, 0.5f, 0.4f}, true);
    auto* box = coin->getComponent<BoxCollider>();
    Behaviour& contacts = *rider;  // what the physics world calls
    contacts.onTriggerEnter(*box);
    contacts.onTriggerEnter(*box);
    EXPECT_EQ(level->CoinsCounter, 1);
    EXPECT_EQ(level->CoinsCounterInGp->textUtf8(), "1");
    EXPECT_EQ(spawns.count("CoinFX"), 1);
}

TEST_F(ContactsTest, TheFinishCompletesTheLevelOnceAndSetsTheChaseCameraAndConfettiEachTime) {
    slab("Finish", "Finish", 1.5f, {4, 0.5f, 4}, true);
    slab("Ground", "Untagged", 0);
    release();
    step(100);
    EXPECT_EQ(gameManager::RateCounter, 1);
    EXPECT_TRUE(level->LevelCompleteSFX->isPlaying());
    EXPECT_EQ(chase->height, 1.0f);
    EXPECT_EQ(chase->distance, 6.0f);
    EXPECT_TRUE(confetti->gameObject()->activeSelf());
    EXPECT_TRUE(confetti->isPlaying());

    // Through the finish again: the level is not completed twice, the camera and effect come again.
    chase->height = 2.5f;
    chase->distance = 7;
    confetti->Stop();
    confetti->gameObject()->setActive(false);
    level->LevelCompleteSFX->Stop();
    dropAgain(2.5f);
    step(100);
    EXPECT_EQ(gameManager::RateCounter, 1);
    EXPECT_FALSE(level->LevelCompleteSFX->isPlaying());
    EXPECT_EQ(chase->height, 1.0f);
    EXPECT_EQ(chase->distance, 6.0f);
    EXPECT_TRUE(confetti->gameObject()->activeSelf());
    EXPECT_TRUE(confetti->isPlaying());
}

TEST_F(ContactsTest, ALooseObstacleIsKnockedAwayOnceAndAnObstacleWithABodyIsLeftAlone) {
    slab("Ground", "Untagged", 0, {60, 1, 60});
    GameObject* crate = looseCrate();
    auto* box = crate->getComponent<BoxCollider>();
    release();
    int steps = 0;
    while (!crate->getComponent<Rigidbody>() && steps < 100) {
        step();
        ++steps;
    }
    ASSERT_NE(crate->getComponent<Rigidbody>(), nullptr) << "the rider never touched the crate";
    EXPECT_EQ(spawns.count("HitFX"), 1);
    EXPECT_TRUE(level->HitSFX->isPlaying());
    EXPECT_FALSE(crate->getComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(box->attachedRigidbody(), crate->getComponent<Rigidbody>());

    // Later contacts with it do nothing here: it carries a body now.
    step(100);
    level->HitSFX->Stop();
    Vector3 at = crate->transform()->position();
    riderObject->transform()->setPosition({at.x, at.y + 2.5f, at.z});
    body->setVelocity(Vector3::zero());
    step(100);
    EXPECT_EQ(spawns.count("HitFX"), 1);
    EXPECT_FALSE(level->HitSFX->isPlaying());

    // An obstacle that already has a body: no effect, no sound.
    GameObject* barrel = make("Barrel");
    barrel->setTag("Physics");
    barrel->transform()->setPosition({20, 0.5f, 0});
    barrel->addComponent<BoxCollider>();
    barrel->addComponent<Rigidbody>()->mass = 5;
    riderObject->transform()->setPosition({20, 3, 0});
    body->setVelocity(Vector3::zero());
    step(100);
    EXPECT_EQ(spawns.count("HitFX"), 1);
    EXPECT_FALSE(level->HitSFX->isPlaying());
}

TEST_F(ContactsTest, TheKnockIsAnExplosionFromTheObstaclesOwnPosition) {
    slab("Ground", "Untagged", 0, {60, 1, 60});
    // The crate's origin is at its base: the push from there comes from below the centre of its box
    // and lifts it, whatever the rider's own push.
    GameObject* crate = looseCrate();
    riderObject->transform()->setPosition({-3, 0.21f, 0});
    release();
    step(2);
    body->setVelocity({6, 0, 0});
    Rigidbody* knocked = nullptr;
    for (int i = 0; i < 60 && !knocked; ++i) {
        step();
        knocked = crate->getComponent<Rigidbody>();
    }
    ASSERT_NE(knocked, nullptr) << "the rider never reached the crate";
    step();
    EXPECT_GT(knocked->velocity().y, 1.0f);
    EXPECT_EQ(spawns.count("HitFX"), 1);
}

}  // namespace
}  // namespace flume::test
