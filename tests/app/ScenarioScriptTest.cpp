#include <gtest/gtest.h>

#include "app/scenario/ScenarioScript.h"

namespace flume {
namespace {

TEST(ScenarioScript, ParsesEveryCommandShape) {
    const char* script = R"(# a comment line
load MainMenu
frames 10   # trailing comment
wait 2.5
press levelManager1.levelSetting(3)
press playerStoreManager.BtnController("Next")
down gameManager.RotationPlayer(true)
key Escape down
set-int Cash 500
set-float G_Music -10.5
net offline
ads fill off
ad watch
expect-log "Start Function   MainMenu"
expect-text TotalCoinsTxt "say \"hi\"\\ok\nnext"
expect-active HUD false
expect-banner shown
until-log "Fail" 30
)";
    ScenarioParse p = ScenarioScript::parse(script);
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.commands.size(), 17u);
    EXPECT_EQ(p.commands[0].op, ScenarioOp::Load);
    EXPECT_EQ(p.commands[0].word, "MainMenu");
    EXPECT_EQ(p.commands[0].line, 2);
    EXPECT_EQ(p.commands[1].integer, 10);
    EXPECT_DOUBLE_EQ(p.commands[2].number, 2.5);
    EXPECT_EQ(p.commands[4].word, "playerStoreManager.BtnController(\"Next\")");
    EXPECT_EQ(p.commands[6].word, "Escape");
    EXPECT_EQ(p.commands[6].text, "down");
    EXPECT_EQ(p.commands[8].word, "G_Music");
    EXPECT_DOUBLE_EQ(p.commands[8].number, -10.5);
    EXPECT_EQ(p.commands[10].text, "off");
    EXPECT_EQ(p.commands[12].text, "Start Function   MainMenu");
    EXPECT_EQ(p.commands[13].text, "say \"hi\"\\ok\nnext");
    EXPECT_EQ(p.commands[14].text, "false");
    EXPECT_EQ(p.commands[16].text, "Fail");
    EXPECT_DOUBLE_EQ(p.commands[16].number, 30);
}

TEST(ScenarioScript, MalformedLinesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"frames 3\nfly away", "line 2: unknown command \"fly\""},
        {"frames x", "line 1: \"x\" is not a whole 32-bit number"},
        {"frames", "line 1: \"frames\" takes 1 argument(s), not 0"},
        {"expect-log Fail", "line 1: argument 1 must be a text in double quotes"},
        {"expect-log \"open", "line 1: a text in double quotes is not closed"},
        {"expect-log \"bad \\q\"", "line 1: unknown escape \\q (use \\\", \\\\ or \\n)"},
        {"key Escape sideways", "line 1: \"sideways\" must be down or up"},
        {"ads fill maybe", "line 1: \"maybe\" must be on or off"},
        {"set-int Cash 99999999999", "line 1: \"99999999999\" is not a whole 32-bit number"},
        {"\"load\" MainMenu", "line 1: a command must start with its name, not a text"},
        {"ads", "line 1: \"ads\" takes fill on|off or latency SECONDS"},
        {"ads speed 3", "line 1: \"ads\" takes fill on|off or latency SECONDS"},
        {"ads latency", "line 1: \"ads latency\" takes 1 argument(s), not 0"},
        {"call gameManager", "line 1: \"gameManager\" is not a handler such as gameManager.Pause or AdsManager.showAd(5)"},
        {"call gameManager.Pause(", "line 1: \"gameManager.Pause(\" is not a handler such as gameManager.Pause or AdsManager.showAd(5)"},
        {"call .Pause", "line 1: \".Pause\" is not a handler such as gameManager.Pause or AdsManager.showAd(5)"},
        {"expect-heading Rider0 90", "line 1: \"expect-heading\" takes 3 argument(s), not 2"},
        {"expect-ad-request video npa", "line 1: \"video\" must be banner, interstitial or rewarded"},
        {"expect-ad-request banner nonpersonal", "line 1: \"nonpersonal\" must be npa or personal"},
        {"expect-consent-meta maybe", "line 1: \"maybe\" must be true, false or none"},
        {"expect-anim Rider0 Idle yes", "line 1: \"yes\" must be true, false or a number"},
        {"expect-vbutton Jump pressed", "line 1: \"pressed\" must be down or up"},
        {"expect-url https://a.example", "line 1: argument 1 must be a text in double quotes"},
        {"expect-no-url now", "line 1: \"expect-no-url\" takes 0 argument(s), not 1"},
        {"expect-count Coins 2.5", "line 1: \"2.5\" is not a whole 32-bit number"},
    };
    for (auto [text, want] : cases) {
        ScenarioParse p = ScenarioScript::parse(text);
        EXPECT_EQ(p.error, want) << text;
        EXPECT_TRUE(p.commands.empty());
    }
}

}  // namespace
}  // namespace flume

namespace flume {
namespace {

// Numbers are checked after their conversion against what makes sense: no wait runs for days,
// no wait overflows into none, no value turns into infinity or zero on its way into a float.
TEST(ScenarioScript, NumbersOutsideWhatMakesSenseAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait 1e12", "line 1: \"1e12\" must be seconds from 0 to 3600"},
        {"wait 1e308", "line 1: \"1e308\" must be seconds from 0 to 3600"},
        {"wait -1", "line 1: \"-1\" must be seconds from 0 to 3600"},
        {"until-log \"x\" 1e300", "line 1: \"1e300\" must be seconds from 0 to 3600"},
        {"until-active HUD 3601", "line 1: \"3601\" must be seconds from 0 to 3600"},
        {"frames 2147483647", "line 1: \"2147483647\" must be a whole number of frames from 0 to 216000"},
        {"frames -1", "line 1: \"-1\" must be a whole number of frames from 0 to 216000"},
        {"ads latency 1e9", "line 1: \"1e9\" must be seconds from 0 to 3600"},
        {"set-float G_Music 1e39", "line 1: \"1e39\" must be a number within a float's range"},
        {"slide SoundsManager.SetSoundsLevel -1e39", "line 1: \"-1e39\" must be a number within a float's range"},
        {"set-timescale 1000", "line 1: \"1000\" must be a time scale from 0 to 100"},
        {"set-timescale -1", "line 1: \"-1\" must be a time scale from 0 to 100"},
        {"expect-position Rider0 0 0 0 -1", "line 1: \"-1\" must be a tolerance from 0 to 1000000"},
        {"place-rider 0 1e7 0", "line 1: \"1e7\" must be a coordinate from -1000000 to 1000000"},
        {"expect-fill Bar 1.5", "line 1: \"1.5\" must be from 0 to 1"},
        {"expect-color Box 1 1 1 2 0", "line 1: \"2\" must be from 0 to 1"},
        {"expect-count Coins -1", "line 1: \"-1\" must be a whole number from 0 to 2147483647"},
        {"expect-heading Rider0 390 1", "line 1: \"390\" must be degrees from -360 to 360"},
        {"expect-anim Rider0 Speed 1e39", "line 1: \"1e39\" must be true, false or a number"},
    };
    for (auto [text, want] : cases) EXPECT_EQ(ScenarioScript::parse(text).error, want) << text;
    for (const char* fits : {"wait 3600", "frames 216000", "wait 0", "set-timescale 0", "ads latency 0.25"})
        EXPECT_TRUE(ScenarioScript::parse(fits).ok()) << fits;
}

// A refused line is named in one short line, whatever it holds: a long value is cut with its size,
// control bytes are escaped.
TEST(ScenarioScript, RefusalsStayOneShortLine) {
    const std::string huge(10 * 1024 * 1024, 'x');
    std::string error = ScenarioScript::parse(huge).error;
    EXPECT_LT(error.size(), 300u);
    EXPECT_EQ(error.rfind("line 1: unknown command \"xxxx", 0), 0u) << error;
    EXPECT_NE(error.find("(10485760 bytes)"), std::string::npos) << error;
    EXPECT_EQ(ScenarioScript::parse("fl\x1b[2Jy\r\x7f now").error, "line 1: unknown command \"fl\\x1b[2Jy\"");
    EXPECT_EQ(ScenarioScript::parse("frames 1\x01").error, "line 1: \"1\\x01\" is not a whole 32-bit number");
}

TEST(ScenarioScript, ReadsTheArgumentsOfTheNewerCommands) {
    const char* script = R"(call playerStoreManager.BtnController("Buy It")
call MobAdsNetwork.LoadInterstitial(1, 2)
ads latency 1.5
expect-color Tube 1 0.5 0 1 0.01
expect-enabled NextButton flasher true
expect-anim Rider0 LeftDrag true
expect-ad-unit rewarded ca-app-pub-1/2
expect-ad-request banner npa
expect-url "market://details?id=x"
)";
    ScenarioParse p = ScenarioScript::parse(script);
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.commands.size(), 9u);
    EXPECT_EQ(p.commands[0].word, "playerStoreManager.BtnController(\"Buy It\")");
    EXPECT_EQ(p.commands[1].word, "MobAdsNetwork.LoadInterstitial(1, 2)");
    EXPECT_EQ(p.commands[2].op, ScenarioOp::AdsLatency);
    EXPECT_DOUBLE_EQ(p.commands[2].number, 1.5);
    EXPECT_EQ(p.commands[3].numbers, (std::vector<double>{1, 0.5, 0, 1, 0.01}));
    EXPECT_EQ(p.commands[4].words, (std::vector<std::string>{"NextButton", "flasher", "true"}));
    EXPECT_EQ(p.commands[5].words, (std::vector<std::string>{"Rider0", "LeftDrag", "true"}));
    EXPECT_EQ(p.commands[6].words, (std::vector<std::string>{"rewarded", "ca-app-pub-1/2"}));
    EXPECT_EQ(p.commands[6].word, "ca-app-pub-1/2");
    EXPECT_EQ(p.commands[7].words, (std::vector<std::string>{"banner", "npa"}));
    EXPECT_EQ(p.commands[8].text, "market://details?id=x");
}

}  // namespace
}  // namespace flume
