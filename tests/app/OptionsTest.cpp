/*
 * Hands argument lists to parseOptions, as they would stand on a command line, and checks what
 * comes back without starting a game. An accepted list gives an Options whose fields are read one
 * by one; a refused list gives an error that must match to the letter. Rewording a message or
 * moving a limit in the parser therefore means changing the table of refusals with it.
 */
#include <gtest/gtest.h>

#include "app/host/Options.h"

namespace flume {
namespace {

OptionsParse parse(std::vector<std::string> a) { return parseOptions(a); }

TEST(Options, ReadsTheRunnerAndPlayerFlags) {
    // The flags stand in one list, so this also shows that they can be used together.
    OptionsParse p = parse({"--headless", "--autoplay", "--levels", "3-5", "--prefs", ":memory:", "--platform", "desktop",
                            "--offline", "--ads", "nofill", "--seed", "9", "--dt", "0.02", "--size", "720x1280"});
    ASSERT_TRUE(p.ok()) << p.error;
    const Options& o = p.options;
    EXPECT_TRUE(o.headless && o.autoplay && o.offline);
    EXPECT_EQ(o.levelFrom, 3);
    EXPECT_EQ(o.levelTo, 5);
    EXPECT_EQ(o.prefs, ":memory:");
    EXPECT_EQ(o.platform, RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(o.adsFill);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    // With no flags the platform is Android; the word desktop above selects the Linux player.
    EXPECT_EQ(parse({}).options.platform, RuntimePlatform::Android);
    EXPECT_EQ(parse({"--levels", "4"}).options.levelTo, 4);
    EXPECT_EQ(parse({"--autoplay", "--novice", "20"}).options.novice, 20);
    // Without --novice the count is 0, a value the flag itself refuses, so 0 means that no novice
    // run was asked for.
    EXPECT_EQ(parse({"--autoplay"}).options.novice, 0);
    EXPECT_EQ(parse({"--scene", "Playground"}).options.scene, "Playground");
}

// The bot and scripts run headless unless a screenshot or --window wants them seen.
TEST(Options, TheBotAndScriptsRunHeadlessUnlessShown) {
    // --autoplay alone turns headless on; --window or --screenshot beside it keeps it off.
    EXPECT_TRUE(parse({"--autoplay"}).options.headless);
    EXPECT_FALSE(parse({"--autoplay", "--window"}).options.headless);
    EXPECT_FALSE(parse({"--autoplay", "--screenshot", "x.png"}).options.headless);
    EXPECT_FALSE(parse({}).options.headless);
}

TEST(Options, WrongFlagsGiveOneLine) {
    // A flag with its value missing gets the same text as one out of range, as two of the --dt
    // rows show. 1e39 lies beyond the largest float, about 3.4e38. The escape byte and the line
    // break in the bogus flag come back as visible characters, which keeps the message on one
    // line.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--bogus"}, "flume: unknown option '--bogus' (see flume --help)"},
        {{"--dt", "0"}, "flume: --dt takes seconds from 0.001 to 0.5 (see flume --help)"},
        {{"--dt"}, "flume: --dt takes seconds from 0.001 to 0.5 (see flume --help)"},
        // 1e-46 is above 0 as a double and 0 as the frame time the runner keeps.
        {{"--dt", "1e-46"}, "flume: --dt takes seconds from 0.001 to 0.5 (see flume --help)"},
        {{"--headless", "--after", "1e39"}, "flume: --after takes seconds from 0 to 3600 (see flume --help)"},
        {{"--bogus\x1b[2J\n"}, "flume: unknown option '--bogus\\x1b[2J\\n' (see flume --help)"},
        {{"--levels", "5-3"}, "flume: --levels takes A-B with 1 <= A <= B, not '5-3' (see flume --help)"},
        {{"--autoplay", "--novice", "0"}, "flume: --novice takes a number of rides from 1 to 1000 (see flume --help)"},
        {{"--novice", "20"}, "flume: --novice goes with --autoplay (see flume --help)"},
        {{"--platform", "ios"}, "flume: --platform takes android, desktop or editor, not 'ios' (see flume --help)"},
        {{"--size", "big"}, "flume: --size takes WxH such as 540x960 (see flume --help)"},
        {{"--script", "/nonexistent/s.txt"}, "flume: cannot read the script '/nonexistent/s.txt' (see flume --help)"},
        {{"--scene"}, "flume: --scene needs a scene name such as MainMenu (see flume --help)"},
        {{"--scene", "MainMenu", "--autoplay"},
         "flume: --scene and --autoplay cannot be used together: the bot starts from the splash screen (see flume --help)"},
        {{"--window", "--autoplay", "--headless"}, "flume: --window and --headless cannot be used together (see flume --help)"},
        {{"--headless", "--screenshot", "x.png", "--after", "0.1"},
         "flume: --screenshot takes its picture in a window: it cannot be used with --headless (see flume --help)"},
        {{"--window"}, "flume: --window goes with --autoplay or --script: the game opens a window anyway (see flume --help)"},
        {{"--after", "3"}, "flume: --after goes with --screenshot, or with --headless for how long to run (see flume --help)"},
    };
    for (const auto& [args, want] : cases) {
        OptionsParse p = parseOptions(args);
        EXPECT_EQ(p.error, want);
        // Checked apart from the text, so an expected message edited to hold a line break would
        // still fail.
        EXPECT_EQ(p.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace flume
