/*
 * Turns the command line into an Options record or one error line. parseOptions walks the
 * arguments once, checks the values as it reads them and stops at the first fault. The checks of
 * options against each other wait until the walk is over, so the order on the command line does
 * not matter to them. The last step may turn headless on, and main reads that flag to choose
 * between the runner and the window. Limits that need the game's content are left to
 * GameSession::start.
 */
#include "app/host/Options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/scenario/ScenarioScript.h"
#include "app/scenario/ScenarioText.h"

#include "platform/core/NumberText.h"

namespace flume {

namespace {

// A frame time that makes sense: up to 1,000 frames a second, down to 2.
constexpr float kShortestFrame = 0.001f;
constexpr float kLongestFrame = 0.5f;
// The longest run a screenshot or a plain headless run waits for, in game seconds.
constexpr double kLongestRun = 3600;

// The whole string must be the number: from_chars stops at the first character it cannot use, so
// "15x" leaves r.ptr short of the end and is refused. A leading space or plus sign is refused too,
// and a number too large for long long comes back as an error in r.ec.
bool toInt(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool toFloat(const std::string& s, double& out) { return parseFiniteDouble(s, out); }

}  // namespace

// The limits and defaults in this text are written by hand. A change to the frame time bounds, to
// kLongestRun or to a default in Options has to be made here as well.
std::string usageText() {
    return std::string("usage: flume [options]\n"
           "\n"
           "Opens the game in a window. With --headless it runs without a window or sound device.\n"
           "\n"
           "  --help                    print this help and exit\n"
           "  --version                 print the version and exit\n"
           "  --headless                run without a window or sound device\n"
           "  --autoplay                let a bot play from the splash screen (headless: one line per level)\n"
           "  --window                  show the bot or the script in a window instead of headless\n"
           "  --levels A-B              the levels the bot plays (default: all)\n"
           "  --novice N                with --autoplay: the bot rides each level N times (1 to 1000) as a\n"
           "                            newcomer and prints how many rides finish\n"
           "  --script FILE             run a scenario script (headless)\n"
           "  --scene NAME              start in the scene NAME instead of the splash screen: Splash,\n"
           "                            MainMenu, GamePlay, LevelSelection, ItemStore, Playground, AdsTest\n"
           "  --prefs PATH|:memory:     the preference store (default $XDG_DATA_HOME/flume/prefs.sqlite);\n"
           "                            a PATH that holds something else is refused, never moved\n"
           "  --platform android|desktop|editor\n"
           "                            the platform the game is told it runs on (default android)\n"
           "  --offline                 report no internet connection\n"
           "  --ads fill|nofill         whether the test ad network fills requests (default fill)\n"
           "  --seed N                  seed of the game's random generator (default 1)\n"
           "  --dt SECONDS              frame time of a headless run, 0.001 to 0.5 (default 1/60)\n"
           "  --log FILE                also write the log to FILE\n"
           "  --verbose                 write the log to standard output\n"
           "  --size WxH                window size (default 540x960)\n"
           "  --fullscreen              full-screen window\n"
           "  --screenshot FILE --after SECONDS\n"
           "                            save a PNG of the frame after SECONDS (at most 3600) of play and exit\n"
           "                            (it is drawn in a window: not with --headless)\n"
           "  --headless --after SECONDS run the game that long headless, then exit\n"
           "\n"
           "In the window: mouse or touch, Left/Right or A/D to steer, Escape to go back (in a level to\n"
           "pause), P to pause, C to change the camera in a level, Return to press the focused button,\n"
           "F3 for frame times, F12 for a screenshot.\n"
           "\n"
           "A scenario (--script FILE) is a text of one command a line; # starts a comment, texts go in\n"
           "double quotes with \\\", \\\\ and \\n. A failed check prints \"line N: expected ..., got ...\" and\n"
           "the run goes on; a malformed script runs nothing and exits with code 2. Times are seconds of\n"
           "frames at the frame time, unstretched by the time scale (at most 3600); handlers are binding\n"
           "names such as gameManager.RotationPlayer(true).\n"
           "The log cursor and the url cursor start at the run's start.\n"
           "\n") +
           ScenarioScript::summary();
}

// A repeated option overwrites the earlier value: --seed 3 --seed 5 leaves 5. --help and --version
// only set their flags and the walk goes on, so a fault in another argument still comes back as an
// error and main prints that instead of the help.
OptionsParse parseOptions(const std::vector<std::string>& args) {
    OptionsParse r;
    Options& o = r.options;
    // Returns a copy of r with whatever was read before the fault still in its options, so a
    // caller has to look at ok() before using them.
    auto fail = [&](std::string msg) {
        r.error = "flume: " + std::move(msg) + " (see flume --help)";
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it. An argument that
        // begins with two dashes counts as the next option, so "--log --verbose" is a --log
        // without its file, while "-5" goes through to the option's own check.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--levels") {
            if (!value(v)) return fail("--levels needs a range such as 1-15 or 3");
            long long from = 0, to = 0;
            auto dash = v.find('-');
            // Splits at the first dash: "3-7" gives 3 and 7, and a lone "3" sets both ends to 3 on
            // the next line. "-3" has an empty left part, which toInt refuses.
            bool ok = dash == std::string::npos ? toInt(v, from) : (toInt(v.substr(0, dash), from) && toInt(v.substr(dash + 1), to));
            if (dash == std::string::npos) to = from;
            // The content is not loaded yet, so 1000 is only a rough ceiling that also keeps the
            // casts to int in range. GameSession::start compares the upper level with the game's
            // real count when the bot plays.
            if (!ok || from < 1 || to < from || to > 1000) return fail("--levels takes A-B with 1 <= A <= B, not '" + plain(v) + "'");
            o.levelFrom = static_cast<int>(from);
            o.levelTo = static_cast<int>(to);
        } else if (a == "--novice") {
            long long n = 0;
            if (!value(v) || !toInt(v, n) || n < 1 || n > 1000) return fail("--novice takes a number of rides from 1 to 1000");
            o.novice = static_cast<int>(n);
        } else if (a == "--script") {
            if (!value(o.script)) return fail("--script needs a file");
        } else if (a == "--scene") {
            // An empty name is refused because an empty scene stands for the splash screen.
            // Whether the scene exists is checked in GameSession::start, once the scenes are
            // registered.
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name such as MainMenu");
        } else if (a == "--prefs") {
            if (!value(o.prefs)) return fail("--prefs needs a path or :memory:");
        } else if (a == "--platform") {
            if (!value(v)) return fail("--platform needs android, desktop or editor");
            if (v == "android") o.platform = RuntimePlatform::Android;
            else if (v == "desktop") o.platform = RuntimePlatform::LinuxPlayer;
            else if (v == "editor") o.platform = RuntimePlatform::LinuxEditor;
            else return fail("--platform takes android, desktop or editor, not '" + plain(v) + "'");
        } else if (a == "--ads") {
            if (!value(v) || (v != "fill" && v != "nofill")) return fail("--ads takes fill or nofill");
            o.adsFill = v == "fill";
        } else if (a == "--seed") {
            long long s = 0;
            // "-1" has a single dash, so it reaches this check as a value; without the test for s
            // < 0 the cast to unsigned would wrap it to a huge seed.
            if (!value(v) || !toInt(v, s) || s < 0) return fail("--seed takes a whole number 0 or above");
            o.seed = static_cast<std::uint64_t>(s);
        } else if (a == "--dt") {
            // Checked as the float the runner keeps: 1e-46 would be a frame time of 0.
            double d = 0;
            float f = value(v) && toFloat(v, d) ? static_cast<float>(d) : 0.0f;
            // The limits are floats as well, so --dt 0.001 rounds to the same float as
            // kShortestFrame and passes. An absent or unreadable value has become 0 by now and
            // fails here.
            if (!(f >= kShortestFrame && f <= kLongestFrame)) return fail("--dt takes seconds from 0.001 to 0.5");
            o.dt = f;
            o.dtGiven = true;
        } else if (a == "--log") {
            if (!value(o.logFile)) return fail("--log needs a file");
        } else if (a == "--size") {
            auto x = std::string::npos;
            long long w = 0, h = 0;
            // The order of these tests matters: x is set by the find before either substr uses it.
            // "540x960" splits at index 3 into 540 and 960; "540x960x2" fails because "960x2" is
            // not a whole number.
            if (!value(v) || (x = v.find('x')) == std::string::npos || !toInt(v.substr(0, x), w) || !toInt(v.substr(x + 1), h) ||
                w < 160 || h < 160 || w > 8192 || h > 8192)
                return fail("--size takes WxH such as 540x960");
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a file");
        } else if (a == "--after") {
            double d = 0;
            if (!value(v) || !toFloat(v, d) || d < 0 || d > kLongestRun) return fail("--after takes seconds from 0 to 3600");
            o.after = static_cast<float>(d);
            // Tells an explicit --after 0 from no --after at all, as both leave after at 0.
            o.afterGiven = true;
        } else {
            return fail("unknown option '" + plain(a) + "'");
        }
    }
    if (!o.script.empty() && o.autoplay) return fail("--script and --autoplay cannot be used together");
    if (!o.scene.empty() && o.autoplay) return fail("--scene and --autoplay cannot be used together: the bot starts from the splash screen");
    if (o.novice > 0 && !o.autoplay) return fail("--novice goes with --autoplay");
    // Only looks that a regular file is there, so a directory is refused. The text itself is read
    // and parsed in RunDriver::prepare.
    if (!o.script.empty() && !std::filesystem::is_regular_file(o.script)) return fail("cannot read the script '" + plain(o.script) + "'");
    // This check and the two after it must run before headless is turned on below, while the flag
    // still says only what was typed. So --autoplay --after 5 is refused here, though the bot
    // would have run headless.
    if (o.afterGiven && o.screenshot.empty() && !o.headless) return fail("--after goes with --screenshot, or with --headless for how long to run");
    if (o.window && o.headless) return fail("--window and --headless cannot be used together");
    if (!o.screenshot.empty() && o.headless) return fail("--screenshot takes its picture in a window: it cannot be used with --headless");
    if (o.window && o.script.empty() && !o.autoplay) return fail("--window goes with --autoplay or --script: the game opens a window anyway");
    // --autoplay alone leaves here with headless set; --autoplay --screenshot a.png leaves it off,
    // and main then opens the player.
    if (!o.script.empty() || o.autoplay) {
        // Scripts and the bot run headless unless a screenshot or --window asks for a window.
        if (o.screenshot.empty() && !o.window) o.headless = true;
    }
    return r;
}

}  // namespace flume
