// Falling off: the fall zone and fail surface, the fall sensor, the dust window and the ragdoll.
#include <gtest/gtest.h>

#include "RiderRig.h"
#include "platform/physics/BoxCollider.h"
#include "rider/Precipitated.h"

namespace flume::test {
namespace {

class FallTest : public RiderTest {
protected:
    int lines(const std::string& text) const {
        int n = 0;
        for (const std::string& l : infoLines()) n += l == text;
        return n;
    }
    GameObject* failPanel() const { return level->Dialogs[3].get(); }
    // A fall sensor on the rider: a thin trigger just under the tube, reporting to Precipitated.
    void addFallSensor() {
        engine->beginBatch();
        GameObject* sensor = make("FallSensor", riderObject->transform());
        sensor->transform()->setLocalPosition({0, -0.3f, 0});
        auto* zone = sensor->addComponent<BoxCollider>();
        zone->isTrigger = true;
        zone->size = {0.5f, 0.2f, 0.5f};
        sensor->addComponent<Precipitated>();
        engine->endBatch();
    }
};

TEST_F(FallTest, FallZoneThenFailSurfaceIsTheFall) {
    slab("FallZone", "FailCheck", 1.75f, {4, 0.5f, 4}, true);
    slab("Water", "Fail", 0);
    release();
    int step0 = 0;
    while (!rider->IsFailChecked && step0 < 100) {
        step();
        ++step0;
    }
    ASSERT_TRUE(rider->IsFailChecked);
    EXPECT_TRUE(logged("Player Fail Checked"));
    EXPECT_TRUE(level->ScreamSFX->isPlaying());
    EXPECT_FALSE(rider->IsOnce);

    while (!rider->IsOnce && step0 < 200) {
        step();
        ++step0;
    }
    ASSERT_TRUE(rider->IsOnce);
    // The ragdoll takes the figure's place, the dust the rider's.
    ASSERT_EQ(spawns.count("Ragdoll"), 1);
    EXPECT_LT((spawns.last("Ragdoll")->transform()->position() - figure->transform()->position()).magnitude(),
              1e-4f);
    ASSERT_EQ(spawns.count("DustFX"), 1);
    EXPECT_LT(
        (spawns.last("DustFX")->transform()->position() - riderObject->transform()->position()).magnitude(),
        1e-4f);
    EXPECT_FALSE(figure->activeSelf());
    EXPECT_TRUE(level->BonesSFX->isPlaying());
    EXPECT_TRUE(level->LevelFailSFX->isPlaying());
    EXPECT_TRUE(logged("Fail"));
    EXPECT_TRUE(failPanel()->activeSelf());  // the level's fail sequence is running

    // Fallen: a further fail contact raises dust (the window is open), nothing more; the fall sensor's
    // report is not handled either.
    dropAgain(1);
    step(60);
    EXPECT_EQ(spawns.count("Ragdoll"), 1);
    EXPECT_EQ(spawns.count("DustFX"), 2);
    EXPECT_EQ(lines("Fail"), 1);
    rider->OnPrecipitated();
    EXPECT_EQ(spawns.count("Ragdoll"), 1);
}

TEST_F(FallTest, AFailSurfaceWithoutTheFallZoneRaisesDustForThreeSecondsOnly) {
    slab("Water", "Fail", 0);
    release();
    step(60);  // landed
    EXPECT_EQ(spawns.count("DustFX"), 1);
    EXPECT_EQ(spawns.count("Ragdoll"), 0);
    EXPECT_FALSE(rider->IsOnce);
    EXPECT_FALSE(failPanel()->activeSelf());
    EXPECT_FALSE(rider->IsOnceForParticle);

    dropAgain(1);  // within the window
    step(40);
    EXPECT_EQ(spawns.count("DustFX"), 2);
    step(110);  // past 3 s after the first dust
    EXPECT_TRUE(rider->IsOnceForParticle);

    dropAgain(1);
    step(60);
    EXPECT_EQ(spawns.count("DustFX"), 2);
    EXPECT_FALSE(rider->IsOnce);

    // Armed later in the level, the next fail contact is the fall all the same.
    slab("FallZone", "FailCheck", 2.0f, {4, 0.5f, 4}, true);
    dropAgain(2.5f);
    step(80);
    EXPECT_TRUE(rider->IsOnce);
    EXPECT_EQ(spawns.count("Ragdoll"), 1);
    EXPECT_EQ(spawns.count("DustFX"), 3);  // the fall's own dust
}

TEST_F(FallTest, TheDustWindowWaitsInScaledTime) {
    slab("Water", "Fail", 0);
    release();
    step(60);
    ASSERT_EQ(spawns.count("DustFX"), 1);
    level->Pause();
    tick(300, kStep);  // six real seconds, no scaled time
    EXPECT_FALSE(rider->IsOnceForParticle);
    level->Resume();
    step(200);
    EXPECT_TRUE(rider->IsOnceForParticle);
}

TEST_F(FallTest, FallSensorMeetingTheTrackIsTheFallOnceWithALineAtEveryEntry) {
    addFallSensor();
    slab("Slide", "Track", 0);
    release();
    step(100);
    EXPECT_TRUE(rider->IsOnce);
    EXPECT_EQ(lines("OnPrecipitated()"), 1);
    ASSERT_EQ(spawns.count("Ragdoll"), 1);
    // At the figure's place (the rider has come down a little further since).
    EXPECT_LT((spawns.last("Ragdoll")->transform()->position() - figure->transform()->position()).magnitude(),
              0.1f);
    EXPECT_EQ(spawns.count("DustFX"), 0);
    EXPECT_FALSE(figure->activeSelf());
    EXPECT_TRUE(level->ScreamSFX->isPlaying());
    EXPECT_TRUE(level->BonesSFX->isPlaying());
    EXPECT_TRUE(level->LevelFailSFX->isPlaying());
    EXPECT_TRUE(failPanel()->activeSelf());
    EXPECT_FALSE(logged("Fail"));

    // A second entry: one more line, no second fall.
    failPanel()->setActive(false);
    dropAgain(1);
    step(60);
    EXPECT_EQ(lines("OnPrecipitated()"), 2);
    EXPECT_EQ(spawns.count("Ragdoll"), 1);
    EXPECT_FALSE(failPanel()->activeSelf());
}

TEST_F(FallTest, TheSensorIgnoresAnythingButTheTrack) {
    addFallSensor();
    slab("Ground", "Untagged", 0);
    release();
    step(100);
    EXPECT_FALSE(rider->IsOnce);
    EXPECT_EQ(lines("OnPrecipitated()"), 0);
}

}  // namespace
}  // namespace flume::test
