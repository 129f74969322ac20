/*
 * Hands script texts to ScenarioScript::parse, and files to read, and checks the commands or the
 * refusal that comes back; no game is started and no command runs. A good script gives a list of
 * commands, each with its operation and its arguments sorted into fields by kind. A bad one gives
 * an error instead, which starts with the line at fault, or has no line when the whole script is
 * too large or cannot be read. The error texts are compared exactly, so a change of wording or of
 * a limit in the parser shows up in the tables here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
// Defined only where the C library offers mallinfo2 and its counts cover what the program
// allocates. The condition relies on a standard header included earlier, since __GLIBC__ comes
// from the library's headers and not from the compiler.
#define FLUME_HEAP_STATISTICS 1
#endif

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
    // Eighteen lines give seventeen commands: the comment makes none.
    ASSERT_EQ(p.commands.size(), 17u);
    EXPECT_EQ(p.commands[0].op, ScenarioOp::Load);
    EXPECT_EQ(p.commands[0].word, "MainMenu");
    EXPECT_EQ(p.commands[0].line, 2);
    EXPECT_EQ(p.commands[1].integer, 10);
    EXPECT_DOUBLE_EQ(p.commands[2].number, 2.5);
    // The brackets and quotes of a handler's argument stay part of the word.
    EXPECT_EQ(p.commands[4].word, "playerStoreManager.BtnController(\"Next\")");
    // The key's name goes to word and its direction to text.
    EXPECT_EQ(p.commands[6].word, "Escape");
    EXPECT_EQ(p.commands[6].text, "down");
    EXPECT_EQ(p.commands[8].word, "G_Music");
    EXPECT_DOUBLE_EQ(p.commands[8].number, -10.5);
    // "fill" is taken up by the operation, which leaves "off" as the text.
    EXPECT_EQ(p.commands[10].text, "off");
    // The quotes are removed and the three blanks between them kept.
    EXPECT_EQ(p.commands[12].text, "Start Function   MainMenu");
    // The three escapes are resolved: a quote, a backslash and a real line break.
    EXPECT_EQ(p.commands[13].text, "say \"hi\"\\ok\nnext");
    EXPECT_EQ(p.commands[14].text, "false");
    EXPECT_EQ(p.commands[16].text, "Fail");
    EXPECT_DOUBLE_EQ(p.commands[16].number, 30);
}

TEST(ScenarioScript, MalformedLinesNameTheirLine) {
    // The rows cover a wrong name, count, kind or choice of argument. 99999999999 is made of
    // digits but exceeds 2147483647, so it gets the same text as a word that is no number. "ads"
    // has a text for a missing or unknown second word, and another for a known one with arguments
    // missing, as in "ads latency".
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
        {"ads", "line 1: \"ads\" takes fill on|off, latency SECONDS or cap SECONDS"},
        {"ads speed 3", "line 1: \"ads\" takes fill on|off, latency SECONDS or cap SECONDS"},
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
        // A refusal leaves no commands, even when earlier lines were good: in the first row
        // "frames 3" is dropped with the line after it, so half a script cannot run.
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
    // Most of these values convert well and fail only on their range: 1e308 fits a double and
    // 2147483647 an int, yet both are far too large for a wait. 1e39 also fits a double but
    // exceeds the largest float, about 3.4e38, so it would become infinity when stored as one.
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
    // Both ends of a range belong to it: 3600 seconds and 216000 frames are taken, and so is 0.
    for (const char* fits : {"wait 3600", "frames 216000", "wait 0", "set-timescale 0", "ads latency 0.25"})
        EXPECT_TRUE(ScenarioScript::parse(fits).ok()) << fits;
}

// A refused line is named in one short line, whatever it holds: a long value is cut with its size,
// control bytes are escaped.
TEST(ScenarioScript, RefusalsStayOneShortLine) {
    // 10 * 1024 * 1024 is 10485760, the size the message has to name.
    const std::string huge(10 * 1024 * 1024, 'x');
    std::string error = ScenarioScript::parse(huge).error;
    EXPECT_LT(error.size(), 300u);
    // rfind with position 0 looks only at the start of the text, so this means "begins with".
    EXPECT_EQ(error.rfind("line 1: unknown command \"xxxx", 0), 0u) << error;
    EXPECT_NE(error.find("(10485760 bytes)"), std::string::npos) << error;
    // The carriage return separates words as a blank does, so the unknown name ends before it and
    // the byte 0x7f after it is not quoted.
    EXPECT_EQ(ScenarioScript::parse("fl\x1b[2Jy\r\x7f now").error, "line 1: unknown command \"fl\\x1b[2Jy\"");
    // A control byte at the end is not dropped as a blank would be; it makes the number invalid.
    EXPECT_EQ(ScenarioScript::parse("frames 1\x01").error, "line 1: \"1\\x01\" is not a whole 32-bit number");
}

TEST(ScenarioScript, ReadsTheArgumentsOfTheNewerCommands) {
    // Blanks inside a handler's brackets must not split it, whether they stand within quotes, as
    // in "Buy It", or after a comma, as in (1, 2).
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
    // "ads latency" is an operation of its own, with the seconds in number.
    EXPECT_EQ(p.commands[2].op, ScenarioOp::AdsLatency);
    EXPECT_DOUBLE_EQ(p.commands[2].number, 1.5);
    // A command with several numbers keeps them in order in numbers: four colour parts, then the
    // tolerance.
    EXPECT_EQ(p.commands[3].numbers, (std::vector<double>{1, 0.5, 0, 1, 0.01}));
    // Several words are kept in order in words, and the final true stays a word here.
    EXPECT_EQ(p.commands[4].words, (std::vector<std::string>{"NextButton", "flasher", "true"}));
    EXPECT_EQ(p.commands[5].words, (std::vector<std::string>{"Rider0", "LeftDrag", "true"}));
    EXPECT_EQ(p.commands[6].words, (std::vector<std::string>{"rewarded", "ca-app-pub-1/2"}));
    // word holds the ad unit, the second of the two, while words keeps both.
    EXPECT_EQ(p.commands[6].word, "ca-app-pub-1/2");
    EXPECT_EQ(p.commands[7].words, (std::vector<std::string>{"banner", "npa"}));
    EXPECT_EQ(p.commands[8].text, "market://details?id=x");
}

}  // namespace
}  // namespace flume

namespace flume {
namespace {

// A name or a handler in double quotes may hold blanks and quotes of its own; the bare forms read
// as before, and only names and handlers take quotes.
TEST(ScenarioScript, NamesAndHandlersMayBeQuoted) {
    // Each piece is one script line. In the press line the C++ escapes leave \" in the script,
    // which the parser then turns into a plain quote.
    ScenarioParse p = ScenarioScript::parse(
        "expect-active \"Main Camera 2\" true\n"
        "press \"playerStoreManager.BtnController(\\\"Buy It\\\")\"\n"
        "call \"gameManager.Pause\"\n"
        "mark \"the start\" position \"Follow Camera\"\n"
        "expect-moved \"the start\" 2\n"
        "expect-enabled \"Tube Camera\" \"Camera\" false\n");
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.commands.size(), 6u);
    EXPECT_EQ(p.commands[0].word, "Main Camera 2");
    EXPECT_EQ(p.commands[0].text, "true");
    // The result is the same word that the unquoted form gives, so later code need not know which
    // was written.
    EXPECT_EQ(p.commands[1].word, "playerStoreManager.BtnController(\"Buy It\")");
    EXPECT_EQ(p.commands[2].word, "gameManager.Pause");
    // "position" goes into the operation, which leaves the label and the object's name.
    EXPECT_EQ(p.commands[3].words, (std::vector<std::string>{"the start", "Follow Camera"}));
    EXPECT_EQ(p.commands[4].word, "the start");
    EXPECT_EQ(p.commands[5].words, (std::vector<std::string>{"Tube Camera", "Camera", "false"}));

    // Quotes do not loosen the other rules: a name may not be empty, a handler still needs its
    // dot, and a fixed word such as true or a number must stand bare.
    const std::pair<const char*, const char*> refused[] = {
        {"expect-active \"\" true", "line 1: argument 1 must be a name, not an empty text"},
        {"expect-active HUD \"true\"", "line 1: argument 2 must be a word, not a quoted text"},
        {"call \"game manager\"", "line 1: \"game manager\" is not a handler such as gameManager.Pause or AdsManager.showAd(5)"},
        {"frames \"3\"", "line 1: argument 1 must be a whole number, not a quoted text"},
    };
    for (auto [text, want] : refused) EXPECT_EQ(ScenarioScript::parse(text).error, want) << text;
}

// A check names the mark it compares with; the parser knows every mark before it, so a check
// against none, or against a mark of another kind, stops the script before it runs.
TEST(ScenarioScript, ChecksNeedAnEarlierMarkOfTheirKind) {
    // The label p is marked twice, first as a position and then as a time. Each check is matched
    // with the latest mark above it, so both expect-moved and the later expect-elapsed are
    // accepted.
    ScenarioParse p = ScenarioScript::parse(
        "mark p position Rider0\nmark h heading Rider0\nmark c int Cash\nmark t time\n"
        "expect-moved p 5\nexpect-turned h -60 1.5\nexpect-int-delta c 22\nexpect-elapsed t 2 0.05\n"
        "mark p time\nexpect-elapsed p 1 0\n");
    ASSERT_TRUE(p.ok()) << p.error;
    // The kind of mark is part of the operation, so words holds only the label and the object.
    EXPECT_EQ(p.commands[0].op, ScenarioOp::MarkPosition);
    EXPECT_EQ(p.commands[0].words, (std::vector<std::string>{"p", "Rider0"}));
    EXPECT_EQ(p.commands[3].op, ScenarioOp::MarkTime);
    EXPECT_EQ(p.commands[3].word, "t");
    EXPECT_EQ(p.commands[5].numbers, (std::vector<double>{-60, 1.5}));
    EXPECT_EQ(p.commands[6].integer, 22);

    const std::pair<const char*, const char*> refused[] = {
        {"expect-turned h 60 1", "line 1: no earlier line marks \"h\" (mark LABEL heading NAME)"},
        {"expect-turned h 60 1\nmark h heading Rider0", "line 1: no earlier line marks \"h\" (mark LABEL heading NAME)"},
        {"mark h int Cash\nexpect-turned h 60 1", "line 2: \"h\" marks a stored number, not a heading"},
        {"mark p position Rider0\nmark p time\nexpect-moved p 1", "line 3: \"p\" marks a time, not a position"},
        {"mark h", "line 1: \"mark\" takes LABEL position NAME, LABEL heading NAME, LABEL int KEY or LABEL time"},
        {"mark h speed Rider0", "line 1: \"mark\" takes LABEL position NAME, LABEL heading NAME, LABEL int KEY or LABEL time"},
        {"mark h time Rider0", "line 1: \"mark time\" takes 1 argument(s), not 2"},
        {"mark h heading Rider0\nexpect-turned h 200 1", "line 2: \"200\" must be degrees from -180 to 180"},
        {"mark p position Rider0\nexpect-moved p -1", "line 2: \"-1\" must be a size from 0 to 1000000"},
        {"expect-banner-rect 0 0 -5 10 1", "line 1: \"-5\" must be a size from 0 to 1000000"},
    };
    for (auto [text, want] : refused) EXPECT_EQ(ScenarioScript::parse(text).error, want) << text;
}

// A script may run for hours a frame a line; once read, a line costs a few dozen bytes, not the
// hundreds that a whole command with its strings and vectors would.
TEST(ScenarioScript, ALongScriptStaysSmallOnceRead) {
#ifdef FLUME_HEAP_STATISTICS
    constexpr std::size_t kLines = 200000;
    std::string text;
    for (std::size_t i = 0; i < kLines; ++i) text += "frames 1\n";
    // Adds the blocks mapped directly from the system to those in the heap. Large allocations can
    // be mapped, so a big command list could be missed without hblkhd.
    auto inUse = [] {
        struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;
    };
    // Read after the text is built, so that its memory is in both readings and cancels out. p is
    // still alive at the second reading, so what it keeps is counted.
    const std::size_t before = inUse();
    ScenarioParse p = ScenarioScript::parse(text);
    const std::size_t after = inUse();
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.commands.size(), kLines);
    // The compact form must still give back a command's number, down to the last one.
    EXPECT_EQ(p.commands[kLines - 1].integer, 1);
    // 200000 lines at less than 40 bytes come to under 8000000 bytes for the whole script.
    EXPECT_LT((after - before) / kLines, 40u);
#else
    // Reports the test as skipped, so it does not seem to have passed where nothing was measured.
    GTEST_SKIP() << "needs the C library's heap statistics, which a sanitizer's allocator does not keep";
#endif
}

// Past a million commands, or a file larger than a script may be, the script is refused, the
// file unread.
TEST(ScenarioScript, AScriptHasABoundedSize) {
    std::string text;
    for (std::size_t i = 0; i <= ScenarioLimits::kMostCommands; ++i) text += "wait 0\n";
    EXPECT_EQ(ScenarioScript::parse(text).error, "line 1000001: a script holds at most 1000000 commands");
    // Comments only, so the command limit plays no part. The first line is 12 bytes with its line
    // break, which added to 67108864 gives the 67108876 in the message.
    text = "# a comment\n" + std::string(ScenarioLimits::kLargestScript, '#');
    EXPECT_EQ(ScenarioScript::parse(text).error, "the script holds 67108876 bytes, more than the 67108864 a script may hold");

    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "huge.scenario";
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(file) << "frames 1\n";
    EXPECT_TRUE(ScenarioScript::read(file.string()).ok());
    // One byte over the limit, the smallest size that must be refused.
    std::filesystem::resize_file(file, ScenarioLimits::kLargestScript + 1);  // sparse: nothing written
    EXPECT_EQ(ScenarioScript::read(file.string()).error,
              "the script holds 67108865 bytes, more than the 67108864 a script may hold");
    std::filesystem::remove(file);
    // With the file gone, reading gives an error and not an empty script that would pass.
    EXPECT_EQ(ScenarioScript::read(file.string()).error, "cannot read the script");
}

}  // namespace
}  // namespace flume
