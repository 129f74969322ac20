// flume: the command line. For now it only answers --version and --help; the windowed player and
// the headless runner come with the engine.
#include <cstdio>
#include <set>
#include <string_view>

#ifndef FLUME_VERSION
#define FLUME_VERSION "0.0.0"
#endif

namespace {

// The options listed here as not in this build are named again in the set in main. One added only
// to this text would be answered as unknown.
constexpr const char* kUsage =
    "usage: flume [options]\n"
    "\n"
    "  --help                    print this help and exit\n"
    "  --version                 print the version and exit\n"
    "\n"
    "Player and headless runner (not in this build yet):\n"
    "  --headless                run without a window or sound device\n"
    "  --autoplay                let a bot play\n"
    "  --levels A-B              the levels the bot plays\n"
    "  --script FILE             run a scenario script\n"
    "  --prefs PATH|:memory:     the preference store (default under $XDG_DATA_HOME/flume/)\n"
    "  --platform android|desktop|editor\n"
    "                            the platform the game is told it runs on (default android)\n"
    "  --offline                 report no internet connection\n"
    "  --ads fill|nofill         whether ad requests are filled\n"
    "  --seed N                  seed of the random generator\n"
    "  --dt SECONDS              fixed frame time\n"
    "  --log FILE                also write the log to FILE\n"
    "  --verbose                 echo info lines too\n"
    "  --size WxH                window size\n"
    "  --fullscreen              full-screen window\n"
    "  --screenshot FILE --after SECONDS\n"
    "                            save a PNG of the frame after SECONDS and exit\n";

void printVersion() { std::printf("flume %s\n", FLUME_VERSION); }

}  // namespace

// Decides on the first argument alone, as every path through the loop returns: "--version --bogus"
// prints the version and exits with 0, while "--headless --help" reports --headless and exits with
// 2.
int main(int argc, char** argv) {
    if (argc == 1) {
        printVersion();
        std::fputs(kUsage, stdout);
        return 0;
    }
    // The views point at string literals, which live as long as the program, so the set needs no
    // copies.
    const std::set<std::string_view> planned = {"--headless", "--autoplay",   "--levels",     "--script",
                                                "--prefs",    "--platform",   "--offline",    "--ads",
                                                "--seed",     "--dt",         "--log",        "--verbose",
                                                "--size",     "--fullscreen", "--screenshot", "--after"};
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--version") {
            printVersion();
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Matches the whole argument: "--levels" is found, but "--levels=1-3" is not and goes on
        // to the unknown option line.
        if (planned.count(arg)) {
            // Prints argv[i] rather than arg, because %s needs a terminated string and a
            // string_view does not promise one.
            std::fprintf(stderr, "flume: %s is not available in this build yet\n", argv[i]);
            return 2;
        }
        std::fprintf(stderr, "flume: unknown option '%s' (see flume --help)\n", argv[i]);
        return 2;
    }
    // Not reached with one argument or more; the loop has then returned.
    return 0;
}
