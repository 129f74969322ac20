// The frame tick's countdowns (start and resume, with pause) and the race-clock step.
#include <gtest/gtest.h>

#include <sstream>

#include "LevelRig.h"

namespace flume::test {
namespace {

class CountdownTest : public LevelTest {};

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

TEST_F(CountdownTest, StartCountdownShowsWholeNumbersHalvesToEvenAndReleasesAtZero) {
    struct Case {
        float count;  // RaceStartCount in the scene
        float dt;
        const char* shown;  // the label after each frame, the last one the release frame
    };
    const Case cases[] = {
        {3, 0.25f, "3 2 2 2 2 2 1 1 1 0 0 0"},  // 3 for half a second, 2 and 1 for a second, 0 for half
        {1, 0.125f, "1 1 1 0 0 0 0 0"},
        {0, 0.25f, "0"},     // released on the first frame
        {0.25f, 0.3f, "0"},  // the frame overshoots the count
        {-1, 0.25f, "-1"},   // a negative count shows negative
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " dt " << c.dt);
        options.raceStartCount = c.count;
        Level l = load(c.dt);
        tick(3, c.dt);  // the objective panel: nothing counts yet
        EXPECT_FALSE(l.startPanel->activeSelf());
        EXPECT_EQ(l.gm->RaceStartCount, c.count);

        l.gm->OK_Objective();
        const std::vector<std::string> expected = words(c.shown);
        std::vector<std::string> seen;
        for (std::size_t f = 0; f < expected.size(); ++f) {
            tick(1, c.dt);
            seen.push_back(Level::text(l.startLabel));
            const bool last = f + 1 == expected.size();
            EXPECT_EQ(l.gm->IsGameStart, last) << "frame " << f;
            EXPECT_EQ(l.startPanel->activeSelf(), !last) << "frame " << f;
            EXPECT_EQ(l.hud->activeSelf(), last) << "frame " << f;
        }
        EXPECT_EQ(seen, expected);
        EXPECT_TRUE(l.gm->FirstTimeTimer);

        // The countdown runs once per level: OK again only sets the flag.
        l.gm->OK_Objective();
        tick(5, c.dt);
        EXPECT_EQ(Level::text(l.startLabel), expected.back());
        EXPECT_FALSE(l.startPanel->activeSelf());
        EXPECT_TRUE(l.gm->IsCounterStart);
    }
}

TEST_F(CountdownTest, PauseFreezesTheStartCountdownAndAfterResumeTheFirstToZeroReleases) {
    Level l = load(0.25f);
    l.gm->OK_Objective();
    tick(4, 0.25f);  // one second counted: 2 left
    EXPECT_EQ(Level::text(l.startLabel), "2");

    l.gm->Pause();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(l.gm->IsPause);
    EXPECT_EQ(l.gm->ResumeCounter, 3.0f);
    EXPECT_TRUE(l.dialogs[0]->activeSelf());
    EXPECT_FALSE(l.hud->activeSelf());
    EXPECT_TRUE(l.gm->BtnSFX->isPlaying());
    tick(20, 0.25f);
    EXPECT_EQ(l.gm->RaceStartCount, 2.0f);  // frozen: the frame time is 0
    EXPECT_FALSE(l.pausePanel->activeSelf());

    l.gm->Resume();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(l.dialogs[0]->activeSelf());
    EXPECT_TRUE(l.hud->activeSelf());
    // Both countdowns run together; the start countdown has 2 s left, the resume countdown 3.
    tick(7, 0.25f);
    EXPECT_TRUE(l.startPanel->activeSelf());
    EXPECT_TRUE(l.pausePanel->activeSelf());
    EXPECT_FALSE(l.gm->IsGameStart);
    tick(1, 0.25f);
    EXPECT_TRUE(l.gm->IsGameStart);
    EXPECT_FALSE(l.startPanel->activeSelf());
    // The resume countdown is stopped where it was, its panel up with its last number.
    EXPECT_TRUE(l.pausePanel->activeSelf());
    EXPECT_EQ(Level::text(l.pauseLabel), "1");
    tick(8, 0.25f);
    EXPECT_EQ(l.gm->ResumeCounter, 1.25f);

    // A later pause and resume run the resume countdown alone, for 3 seconds.
    l.gm->Pause();
    tick(2, 0.25f);
    l.gm->Resume();
    tick(11, 0.25f);
    EXPECT_FALSE(l.gm->IsGameStart);
    EXPECT_EQ(Level::text(l.pauseLabel), "0");
    tick(1, 0.25f);
    EXPECT_TRUE(l.gm->IsGameStart);
    EXPECT_FALSE(l.pausePanel->activeSelf());
    EXPECT_EQ(l.gm->ResumeCounter, 3.0f);
    EXPECT_TRUE(l.gm->IsResume);  // stays set; the block is idle until the next pause
    EXPECT_EQ(Level::text(l.startLabel), "0");
}

TEST_F(CountdownTest, PauseDuringTheResumeCountdownStopsItAndTheNextResumeStartsFromThree) {
    options.raceStartCount = 0;
    Level l = load(0.25f);
    l.gm->OK_Objective();
    tick(1, 0.25f);
    ASSERT_TRUE(l.gm->IsGameStart);

    l.gm->Pause();
    l.gm->Resume();
    tick(5, 0.25f);  // 1.75 left
    EXPECT_EQ(Level::text(l.pauseLabel), "2");
    l.gm->Pause();
    tick(10, 0.25f);
    EXPECT_TRUE(l.pausePanel->activeSelf());
    EXPECT_EQ(Level::text(l.pauseLabel), "2");
    EXPECT_EQ(l.gm->ResumeCounter, 3.0f);

    l.gm->Resume();
    tick(1, 0.25f);
    EXPECT_EQ(Level::text(l.pauseLabel), "3");  // 2.75
    tick(10, 0.25f);
    EXPECT_FALSE(l.gm->IsGameStart);
    tick(1, 0.25f);
    EXPECT_TRUE(l.gm->IsGameStart);
}

TEST_F(CountdownTest, ResumeWhileRacingRunsNoCountdown) {
    options.raceStartCount = 0;
    Level l = load(0.25f);
    l.gm->OK_Objective();
    tick(1, 0.25f);
    l.dialogs[0]->setActive(true);
    l.hud->setActive(false);
    AudioListener::setVolume(0);

    l.gm->Resume();
    EXPECT_FALSE(l.dialogs[0]->activeSelf());
    EXPECT_TRUE(l.hud->activeSelf());
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    tick(20, 0.25f);
    EXPECT_FALSE(l.pausePanel->activeSelf());
    EXPECT_EQ(l.gm->ResumeCounter, 0.0f);
    EXPECT_TRUE(l.gm->IsGameStart);
}

TEST_F(CountdownTest, RaceClockCountsDownRaisesTheAlarmAndFailsOnceWhenTimeIsUp) {
    Level l = load(0.25f);
    l.gm->gameTime = 10.5f;
    // Each step takes the last frame's time.
    gameManagerProbe::GameTimer(*l.gm);
    EXPECT_TRUE(l.timeUi->activeSelf());
    EXPECT_EQ(l.gm->gameTime, 10.25f);
    EXPECT_EQ(Level::text(l.clock), "00:10:25");
    EXPECT_FALSE(l.alarm->activeSelf());

    tick(1, 0.25f);
    gameManagerProbe::GameTimer(*l.gm);
    EXPECT_EQ(Level::text(l.clock), "00:10:50");
    EXPECT_TRUE(l.alarm->activeSelf());  // 10 <= 10
    EXPECT_TRUE(l.gm->IsTimeLess);

    // The third field climbs 100 a second and starts again after passing 90.
    for (int i = 0; i < 2; ++i) {
        tick(1, 0.25f);
        gameManagerProbe::GameTimer(*l.gm);
    }
    EXPECT_EQ(Level::text(l.clock), "00:09:100");
    EXPECT_EQ(gameManagerProbe::miliseconds(*l.gm), 0.0f);

    // The alarm stays up, then the time runs out: fail sequence, alarm down, once only.
    l.gm->gameTime = 0.25f;
    tick(1, 0.25f);
    gameManagerProbe::GameTimer(*l.gm);
    EXPECT_TRUE(l.gm->isGameOver);
    EXPECT_FALSE(l.alarm->activeSelf());
    EXPECT_TRUE(l.dialogs[3]->activeSelf());  // the fail panel comes up at once
    EXPECT_EQ(gameManagerProbe::minutes(*l.gm), 0.0f);
    EXPECT_EQ(gameManagerProbe::seconds(*l.gm), 0.0f);
    const std::string last = Level::text(l.clock);
    l.dialogs[3]->setActive(false);
    tick(1, 0.25f);
    gameManagerProbe::GameTimer(*l.gm);
    EXPECT_FALSE(l.dialogs[3]->activeSelf());  // no second fail sequence
    EXPECT_EQ(Level::text(l.clock), last);
    runFor(3.5f, 0.25f);
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // Above 10 s the alarm is kept down.
    Level fresh = load(0.25f);
    tick(1, 0.25f);  // the load frame ran at the frozen time scale
    fresh.alarm->setActive(true);
    fresh.gm->gameTime = 30;
    gameManagerProbe::GameTimer(*fresh.gm);
    EXPECT_FALSE(fresh.alarm->activeSelf());
    EXPECT_EQ(Level::text(fresh.clock), "00:29:25");
}

}  // namespace
}  // namespace flume::test
