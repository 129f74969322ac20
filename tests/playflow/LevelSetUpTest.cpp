// Level set-up: which level and rider are chosen on Android and elsewhere, the rider at the start
// point, the dialogs hidden, the time scale and listener restored, the objective typewriter.
#include <gtest/gtest.h>

#include "LevelRig.h"

namespace flume::test {
namespace {

class LevelSetUpTest : public LevelTest {};

TEST_F(LevelSetUpTest, LevelIndexComesFromTheStoreOnAndroidAndFromTheSceneElsewhere) {
    struct Case {
        RuntimePlatform platform;
        int storedLevelNumber;  // "Level_Number"
        int sceneLevelNumber;
        int played;    // level index shown and kept in LevelNumber
        bool outside;  // an info line says the index was outside the list
    };
    const Case cases[] = {
        {RuntimePlatform::Android, 3, 0, 2, false},     {RuntimePlatform::Android, 1, 2, 0, false},
        {RuntimePlatform::LinuxPlayer, 3, 1, 1, false},  // the store is not read
        {RuntimePlatform::Android, 0, 0, 0, true},       // fresh install: -1 plays the first level
        {RuntimePlatform::Android, 4, 0, 2, true},       // after the last level: plays the last
        {RuntimePlatform::LinuxPlayer, 0, 7, 2, true},  {RuntimePlatform::LinuxPlayer, 0, -3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << platformName(c.platform) << " Level_Number " << c.storedLevelNumber
                                        << " scene " << c.sceneLevelNumber);
        log->clear();
        Application::setPlatform(c.platform);
        PlayerPrefs::setInt(PrefKeys::Level_Number, c.storedLevelNumber);
        options.sceneLevelNumber = c.sceneLevelNumber;
        Level l = load();
        ASSERT_NE(l.gm, nullptr);
        EXPECT_EQ(l.gm->LevelNumber, c.played);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Level::shown(l.contents[i]), i == c.played) << "content " << i;
        // Rider 0 (the default "EquipedItem") stands at the start point of the level played.
        Transform* rider = l.riders[0]->transform();
        Transform* start = l.starts[static_cast<std::size_t>(c.played)]->transform();
        EXPECT_LT((rider->position() - start->position()).magnitude(), 1e-5f);
        EXPECT_NEAR(rider->eulerAngles().y, 30.0f * c.played, 1e-3f);
        bool said = false;
        for (const std::string& line : infoLines())
            said |= line.find("outside the 3 levels") != std::string::npos;
        EXPECT_EQ(said, c.outside);
    }
}

TEST_F(LevelSetUpTest, RecordsTakeOnlyTheirOwnChildrenAndTheEquippedRiderIsShownAndPlaced) {
    Application::setPlatform(RuntimePlatform::Android);
    PlayerPrefs::setInt(PrefKeys::Level_Number, 2);
    PlayerPrefs::setInt(PrefKeys::EquipedItem, 2);
    Level l = load();

    ASSERT_EQ(l.gm->AllLevelsData.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(l.gm->AllLevelsData[i].Levels.get(), l.contents[i]);
        EXPECT_EQ(l.gm->AllLevelsData[i].PlayerPosition.get(), l.starts[i]);
    }
    // Children 3 and 4 belong to no record and are left alone.
    EXPECT_FALSE(l.contents[3]->activeSelf());
    EXPECT_FALSE(l.contents[4]->activeSelf());

    ASSERT_EQ(l.gm->Player.size(), 3u);
    EXPECT_EQ(l.gm->SelectedPlayer.get(), l.riders[2]);
    EXPECT_TRUE(l.riders[2]->activeSelf());
    EXPECT_TRUE(l.riders[0]->activeSelf());  // as the scene had them
    EXPECT_FALSE(l.riders[1]->activeSelf());
    EXPECT_LT((l.riders[2]->transform()->position() - Vector3(10, 5, -2)).magnitude(), 1e-5f);
    EXPECT_NEAR(l.riders[2]->transform()->eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_EQ(l.riders[0]->transform()->position(), Vector3::zero());
}

TEST_F(LevelSetUpTest, AnEquippedItemWithoutARiderModelUsesRiderZero) {
    for (int item : {3, -1, 99}) {
        SCOPED_TRACE(item);
        PlayerPrefs::setInt(PrefKeys::EquipedItem, item);
        Level l = load();
        EXPECT_EQ(l.gm->SelectedPlayer.get(), l.riders[0]);
        EXPECT_TRUE(l.riders[0]->activeSelf());
        EXPECT_FALSE(l.riders[2]->activeSelf());
    }
}

TEST_F(LevelSetUpTest, SetUpHidesTheDialogsShowsTheObjectiveAndRestoresTimeAndSound) {
    Time::setTimeScale(0);
    AudioListener::setVolume(0);
    Level l = load();
    for (GameObject* d : l.dialogs) EXPECT_FALSE(d->activeSelf()) << d->name();
    EXPECT_TRUE(l.objective->activeSelf());
    EXPECT_FALSE(l.timeUi->activeSelf());
    EXPECT_FALSE(l.hud->activeSelf());  // as the scene had it; the countdown shows it
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(l.gm->IsCounterStart);
    EXPECT_FALSE(l.gm->IsGameStart);
    EXPECT_EQ(gameManager::instance.get(), l.gm);

    // An unset entry of Dialogs is skipped.
    options.records = 1;
    SceneManager::get().registerScene("GamePlay", [this](Scene&) {
        buildLevel(options);
        GameObject::find("GameManager")->getComponent<gameManager>()->Dialogs[2] = nullptr;
    });
    Level again = load();
    EXPECT_EQ(again.gm->Dialogs[2].get(), nullptr);
    EXPECT_FALSE(again.dialogs[1]->activeSelf());
    EXPECT_TRUE(again.objective->activeSelf());
}

TEST_F(LevelSetUpTest, ASecondControllerDoesNotTakeTheSharedInstance) {
    Level l = load();
    GameObject* other = make("Second");
    auto* second = other->addComponent<gameManager>();
    tick();
    EXPECT_EQ(gameManager::instance.get(), l.gm);
    EXPECT_NE(gameManager::instance.get(), second);
}

TEST_F(LevelSetUpTest, TheObjectiveTypewriterTypesTheLevelsTextWithASoundPerCharacter) {
    options.objective = "Go!";
    Level l = load(0.05f);
    // The first wait: the label keeps the scene's text for 0.2 s.
    tick(2, 0.05f);
    EXPECT_EQ(Level::text(l.objectiveLabel), "Reach the finish");
    std::vector<std::string> seen{Level::text(l.objectiveLabel)};
    for (int i = 0; i < 12; ++i) {
        tick(1, 0.05f);
        if (seen.back() != Level::text(l.objectiveLabel)) seen.push_back(Level::text(l.objectiveLabel));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Reach the finish", "G", "Go", "Go!"}));
    EXPECT_TRUE(l.gm->sound->isPlaying());

    // With no objective text the label stays as the scene made it.
    options.objective = "";
    Level plain = load(0.05f);
    tick(20, 0.05f);
    EXPECT_EQ(Level::text(plain.objectiveLabel), "Reach the finish");
    EXPECT_FALSE(plain.gm->sound->isPlaying());
}

TEST_F(LevelSetUpTest, OkOnTheObjectiveHidesItAndAsksForTheCountdownOnly) {
    Level l = load();
    l.gm->OK_Objective();
    EXPECT_FALSE(l.objective->activeSelf());
    EXPECT_TRUE(l.gm->IsCounterStart);
    EXPECT_FALSE(l.gm->IsGameStart);
    l.gm->StartObjective();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace flume::test
