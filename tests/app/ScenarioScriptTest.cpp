#include <gtest/gtest.h>

#include "app/ScenarioScript.h"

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
        {"wait -1", "line 1: a count or a time cannot be negative"},
        {"set-int Cash 99999999999", "line 1: \"99999999999\" is not a whole 32-bit number"},
        {"\"load\" MainMenu", "line 1: a command must start with its name, not a text"},
    };
    for (auto [text, want] : cases) {
        ScenarioParse p = ScenarioScript::parse(text);
        EXPECT_EQ(p.error, want) << text;
        EXPECT_TRUE(p.commands.empty());
    }
}

}  // namespace
}  // namespace flume
