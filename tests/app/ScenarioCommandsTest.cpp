// Each scenario command against the running game, as a script sees it: level 1 of the real
// gameplay scene, plus two probe objects whose state the test sets, so that every failure text
// can be written out exactly.
#include <gtest/gtest.h>

#include <sstream>

#include "app/bot/AutoplayBot.h"
#include "app/scenario/GameScenarioHooks.h"
#include "app/host/GameSession.h"
#include "app/host/HostLoop.h"
#include "app/scenario/ScenarioRunner.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace flume {
namespace {

// Holds one headless game for a whole test. Each call of run() makes a new runner on that same
// game, so scenes, stored numbers and opened addresses carry over from one script to the next,
// while the runner's own state starts afresh.
class ScenarioCommands : public ::testing::Test {
protected:
    // The session must have started before the bot is built on it. A failed start is a fatal
    // failure here, so the test body does not run with bot_ still null.
    void SetUp() override {
        options_.headless = true;
        options_.prefs = ":memory:";
        session_ = std::make_unique<GameSession>(options_);
        ASSERT_EQ(session_->start(), "");
        bot_ = std::make_unique<AutoplayBot>(*session_);
        session_->enterFirstScene();
    }

    // Runs a script to its end through the host loop; returns what it printed.
    std::string run(const std::string& script) {
        // A script that does not parse is reported with EXPECT, since ASSERT cannot be used in a
        // function that returns a value.
        ScenarioParse p = ScenarioScript::parse(script);
        EXPECT_TRUE(p.ok()) << p.error;
        std::ostringstream out;
        // The runner takes over the parsed commands and writes its failures and summary into out,
        // which has to outlive it.
        ScenarioRunner runner(session_->engine(), session_->capture(), options_.dt,
                              gameScenarioHooks(session_->engine(), *bot_), std::move(p.commands), out);
        // Returns when the runner ends the loop, so the text is complete when it is read below.
        HostLoop(session_->engine(), runner).run();
        return out.str();
    }

    // Call this only once GamePlay is loaded: the widget is hung under GamePlayCanvas, which is
    // looked up by name and used without a check. The values set here are the ones the rows of the
    // big test expect, so changing one means changing its rows.
    void probes() {
        GameObject* probe = GameObject::create("Probe");
        probe->setTag("Probe");
        probe->transform()->setPosition({1, 2, 3});
        // The turn about the y axis is what the heading commands read: 30 degrees, which -330 also
        // names, being a full circle away.
        probe->transform()->setEulerAngles({0, 30, 0});
        probe->addComponent<MeshRenderer>()->setSharedMaterial(Material::create("probe", Color{0, 0.5f, 1, 1}));
        auto* sound = probe->addComponent<AudioSource>();
        // Keeps the source silent, so that "expect-playing Probe false" holds and asking for true
        // fails.
        sound->playOnAwake = false;
        sound->clip = AudioClip::silence("beep", 1);

        // A RectTransform gives this probe an anchored position; the plain Probe has none and is
        // reported as "no widget".
        RectTransform* widget = RectTransform::create("ProbeWidget", GameObject::find("GamePlayCanvas")->transform());
        widget->anchoredPosition = {10, 20};
        auto* image = widget->gameObject()->addComponent<Image>();
        image->color = Color{1, 0, 0, 1};
        image->setFillAmount(0.25f);
        // The group's alpha of 0.5 differs from the image's own alpha of 1, so the rows can tell
        // them apart: expect-alpha reads 0.5 here, while expect-color still reads (1, 0, 0, 1)
        // from the image.
        widget->gameObject()->addComponent<CanvasGroup>()->setAlpha(0.5f);
    }

    Options options_;
    std::unique_ptr<GameSession> session_;
    // Declared after the session it is built on, so it is destroyed first.
    std::unique_ptr<AutoplayBot> bot_;
};

TEST_F(ScenarioCommands, EachSaysWhatItExpectedAndWhatItGot) {
    // The level number is stored before the scene that is to use it loads. Of these four commands
    // only until-scene counts as a check, hence "1 passed".
    ASSERT_EQ(run("set-int Level_Number 1\nload GamePlay\nuntil-scene GamePlay 5\nwait 0.6\n"), "1 passed, 0 failed\n");
    // Comes after the load, which brings the canvas the widget needs. The probes stay in place for
    // the next script, since both scripts run on the same session.
    probes();
    // Lines with "" hold, and set up what the next ones read.
    const std::pair<const char*, const char*> rows[] = {
        {"mark gone position Nobody", "expected an object named Nobody to mark, got no such object"},
        {"expect-moved gone 1", "expected Nobody moved at least 1 since mark gone, got no reading (the mark on line 1 failed)"},
        {"mark h heading Probe", ""},
        {"expect-turned h 0 0.01", ""},
        {"expect-turned h 30 1", "expected Probe turned 30 within 1 since mark h, got 0"},
        {"mark c int Cash", ""},  // absent: 0
        {"set-int Cash 7", ""},
        {"expect-int-delta c 7", ""},
        {"expect-int-delta c 5", "expected Cash grown by 5 since mark c, got 7 (from 0 to 7)"},
        {"mark t time", ""},
        {"frames 30", ""},
        {"expect-elapsed t 0.5 0.001", ""},
        {"expect-elapsed t 1 0.1", "expected 1 s within 0.1 since mark t, got 0.5 s"},
        {"expect-camera \"Main Camera\"", ""},
        {"call CameraIndexChange.changeCamera", ""},
        {"expect-active \"Follow Camera\" true", ""},
        {"expect-camera \"Main Camera\"", "expected the camera on Main Camera drawing the scene, got the one on Follow Camera"},
        {"expect-banner-rect 0 1770 1080 150 1", "expected the banner at (0, 1770) sized (1080, 150) within 1, got no banner shown"},
        {"expect-heading Probe 30 0.01", ""},
        {"expect-heading Probe -330 0.01", ""},
        {"expect-heading Probe 90 1", "expected Probe heading 90 within 1, got 30"},
        {"expect-heading Nobody 0 1", "expected an object named Nobody, got no such object"},
        {"expect-position Probe 1 2 3.1 0.2", ""},
        {"expect-position Probe 0 0 0 0.5", "expected Probe at (0, 0, 0) within 0.5, got (1, 2, 3)"},
        {"expect-anchored ProbeWidget 10 20 0", ""},
        {"expect-anchored ProbeWidget 0 0 1", "expected ProbeWidget anchored at (0, 0) within 1, got (10, 20)"},
        {"expect-anchored Probe 0 0 1", "expected Probe anchored at (0, 0) within 1, got no widget"},
        {"expect-fill ProbeWidget 0.25", ""},
        {"expect-fill ProbeWidget 1", "expected ProbeWidget filled 1, got 0.25"},
        {"expect-fill Probe 1", "expected Probe filled 1, got no image"},
        {"expect-alpha ProbeWidget 0.5", ""},
        {"expect-alpha ProbeWidget 1", "expected ProbeWidget alpha 1, got 0.5"},
        {"expect-alpha Probe 1", "expected Probe alpha 1, got no canvas group or image"},
        {"expect-color ProbeWidget 1 0 0 1 0", ""},
        {"expect-color Probe 0 0.5 1 1 0.01", ""},
        {"expect-color Probe 1 1 1 1 0.01", "expected Probe coloured (1, 1, 1, 1) within 0.01, got (0, 0.5, 1, 1)"},
        {"expect-color Rider0 1 1 1 1 0.01", "expected Rider0 coloured (1, 1, 1, 1) within 0.01, got nothing coloured"},
        {"expect-enabled ProbeWidget Image true", ""},
        {"expect-enabled ProbeWidget Image false", "expected ProbeWidget's Image disabled, got enabled"},
        {"expect-enabled ProbeWidget flasher true", "expected ProbeWidget's flasher enabled, got no such component"},
        {"expect-enabled Rider0 PlayerControl true", ""},
        {"expect-playing Probe false", ""},
        {"expect-playing Probe true", "expected a sound playing on Probe, got none playing"},
        {"expect-playing ProbeWidget false", "expected no sound playing on ProbeWidget, got no sound source"},
        {"expect-clip Probe beep", ""},
        {"expect-clip Probe music", "expected Probe to hold the clip music, got beep"},
        {"expect-anim Rider0 LeftDrag false", ""},
        {"expect-anim Rider0 LeftDrag true", "expected Rider0's animator LeftDrag = true, got false"},
        {"expect-anim Rider0 Speed 1", "expected Rider0's animator Speed = 1, got no such parameter"},
        {"expect-anim Probe Idle true", "expected Probe's animator Idle = true, got no animator"},
        {"expect-mixer Music 0", ""},
        {"expect-mixer Music -10", "expected the mixer's Music = -10 dB, got 0"},
        {"expect-mixer Loudness 0", "expected the mixer's Loudness = 0 dB, got no such parameter"},
        {"expect-slider SoundsManager.SetSoundsLevel 0",
         "expected the slider bound to SoundsManager.SetSoundsLevel at 0, got no active slider bound to it"},
        {"expect-axis Horizontal 0", ""},
        {"expect-axis Horizontal 1", "expected the axis Horizontal = 1, got 0"},
        {"expect-vbutton Jump up", ""},
        {"expect-vbutton Jump down", "expected the virtual button Jump down, got up"},
        {"expect-count Probe 1", ""},
        {"expect-count Probe 2", "expected 2 active objects tagged Probe, got 1"},
        {"expect-no-url", ""},
        {"expect-url \"https://a.example/\"", "expected the address \"https://a.example/\" opened, got none after the url cursor"},
        {"call gameManager.OpenUrl(\"https://a.example/\")", ""},
        {"expect-no-url", "expected no address opened after the url cursor, got \"https://a.example/\""},
        {"expect-url \"https://b.example/\"",
         "expected the address \"https://b.example/\" opened, got \"https://a.example/\" after the url cursor"},
        {"expect-url \"https://a.example/\"", ""},
        {"expect-url \"https://a.example/\"", "expected the address \"https://a.example/\" opened, got none after the url cursor"},
        {"expect-quit", "expected the game to ask to quit, got no such request"},
        {"expect-ad-request interstitial npa", ""},
        {"expect-ad-request interstitial personal",
         "expected the last interstitial request without \"npa\" and the keyword \"game\", got \"npa\" = \"1\""},
        {"expect-ad-unit rewarded x", "expected the last rewarded request for the ad unit x, got ca-app-pub-3940256099942544/5224354917"},
        {"expect-consent-meta none", ""},
        {"expect-consent-meta true", "expected the consent flag true forwarded to the mediation adapter, got none"},
        {"call gameManager.Nope", "expected a handler named gameManager.Nope, got no such handler"},
        {"call gameManager.RotationPlayer(yes)",
         "expected gameManager.RotationPlayer(true|false), got gameManager.RotationPlayer(yes)"},
        {"call MobAdsNetwork.LoadInterstitial(1, 2)",
         "expected MobAdsNetwork.LoadInterstitial or MobAdsNetwork.LoadInterstitial(N), got MobAdsNetwork.LoadInterstitial(1, 2)"},
        {"call StoreManager.Next", "expected a live StoreManager to call StoreManager.Next on, got none"},
        {"place-rider 0 50 0", ""},
        {"expect-position Rider0 0 50 0 0.001", ""},
        {"mark r position \"Rider0\"", ""},
        {"place-rider 3 54 0", ""},
        {"expect-moved r 5", ""},
        {"expect-moved r 5.5", "expected Rider0 moved at least 5.5 since mark r, got 5"},
        // The pause place shows an interstitial over the level: a finger's commands hit it.
        {"call AdsManager.showAd(5)", ""},
        {"frames 2", ""},
        {"expect-banner-rect 0 1770 1080 150 0.5", ""},
        {"expect-banner-rect 0 0 1080 150 1", "expected the banner at (0, 0) sized (1080, 150) within 1, got (0, 1770) sized (1080, 150)"},
        {"press gameManager.OK_Objective",
         "expected to press gameManager.OK_Objective, got the open interstitial ad in the way (finish it with ad watch, "
         "ad close or ad fail-show)"},
        {"down gameManager.RotationPlayer(true)",
         "expected pointer down on gameManager.RotationPlayer(true), got the open interstitial ad in the way (finish it "
         "with ad watch, ad close or ad fail-show)"},
        {"wait 2", ""},  // until its close control shows
        {"ad close", ""},
        {"press gameManager.OK_Objective", ""},
        {"until-active HUD 4", ""},
        {"place-rider 0 0 0", "expected a held rider to place, got one already released"},
        {"set-timescale 0.5", ""},
        {"expect-timescale 0.5", ""},
        // The race clock's step, which no control exposes: level 1 has no time, so the time is up.
        {"call gameManager.GameTimer", ""},
        {"expect-active TimeUi true", ""},
        {"until-active FailPanel 1", ""},
    };
    // One script of all the rows, run by one runner (the url cursor carries from row to row).
    std::string script, expected;
    // n is the script line of the current row, counted from 1, and works only while each row is a
    // single line. Some of the numbers in the rows: 30 frames take 0.5 s at the default frame
    // time; Cash is absent and reads 0 at its mark, so storing 7 is a growth of 7; the rider goes
    // from (0, 50, 0) to (3, 54, 0), a distance of 5 (3, 4, 5), so "at least 5" holds and 5.5
    // fails.
    int n = 0, failures = 0;
    for (const auto& [text, want] : rows) {
        script += std::string(text) + "\n";
        ++n;
        // An empty text begins with its terminating zero, so this is true just for the rows that
        // must fail.
        if (*want) {
            expected += "line " + std::to_string(n) + ": " + want + "\n";
            ++failures;
        }
    }
    // The url rows show why one runner is needed. After the address is opened, expect-no-url and
    // the check for another address both fail and leave the cursor where it was; the matching
    // expect-url passes and moves the cursor beyond the address, so the same check repeated finds
    // none.
    const std::string out = run(script);
    // The search starts one character before the final line break, so it finds the break that ends
    // the line above. For "a\nb\n" it begins at index 2, finds index 1 and gives 2, where "b"
    // starts. If the summary were the only line, the search would find nothing and adding 1 would
    // wrap to 0, the start of the text.
    const std::size_t summary = out.find_last_of('\n', out.size() - 2) + 1;  // the last line: "N passed, M failed"
    // Compares the failures as one text, in order. A row with "" that fails adds a line, and a row
    // that should fail but holds leaves one out; both show up here.
    EXPECT_EQ(out.substr(0, summary), expected);
    // The passed count is left out, because rows such as "frames 30" are not counted as checks and
    // the table does not tell them apart. The comma is searched for from the summary on, since the
    // failure texts above contain commas too.
    EXPECT_EQ(out.substr(out.find(',', summary)), ", " + std::to_string(failures) + " failed\n");
}

// A script that a tool runs after another on the same game sees only the addresses of its own run.
TEST_F(ScenarioCommands, TheUrlCursorStartsAtTheRunsStart) {
    // The three that count are until-scene, call and expect-url; frames does not.
    EXPECT_EQ(run("until-scene MainMenu 10\nframes 1\ncall MainMenuController.OpenPrivacyUrl\n"
                  "expect-url \"https://flume.example/privacy\"\n"),
              "3 passed, 0 failed\n");
    // The address from the first script has already been opened in this same game. A cursor that
    // began at the first address ever opened would find it and make this check fail.
    EXPECT_EQ(run("expect-no-url\n"), "1 passed, 0 failed\n");
}

// In the window the keys come from the device; a script's keys reach the game beside them.
TEST_F(ScenarioCommands, KeysReachTheGameBesideTheWindowsInput) {
    // Delivers no events at all, so a key the game sees can only have come from the script.
    struct Device : InputBackend {
        void pollEvents(std::vector<InputEvent>&) override {}
    };
    // Replaces the backend the session started with, before the script runs. The input system
    // takes ownership of the new one.
    session_->engine().service<InputSystem>().setBackend(std::make_unique<Device>());
    // The key is held for one frame between down and up, so the game has a frame in which to see
    // it. The panel that opens is the proof that Escape arrived.
    const std::string out = run(
        "until-scene MainMenu 10\nframes 1\npress Experience.Not_Agree\n"
        "key Escape down\nframes 1\nkey Escape up\nexpect-active ExitPanel true\n");
    EXPECT_EQ(out, "3 passed, 0 failed\n");
}

}  // namespace
}  // namespace flume
