// flume: the windowed player, or with --headless the headless runner.
#include <cstdio>
#include <string>
#include <vector>

#include "app/host/HeadlessRunner.h"
#include "app/host/Options.h"
#include "app/player/Player.h"

#ifndef FLUME_VERSION
#define FLUME_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
    // Leaves out argv[0], the program's own name.
    std::vector<std::string> args(argv + 1, argv + argc);
    flume::OptionsParse parse = flume::parseOptions(args);
    if (!parse.ok()) {
        std::fprintf(stderr, "%s\n", parse.error.c_str());
        return 2;
    }
    const flume::Options& o = parse.options;
    // With both flags given, only the help is printed; its first line carries the version.
    if (o.help) {
        std::printf("flume %s\n\n%s", FLUME_VERSION, flume::usageText().c_str());
        return 0;
    }
    if (o.version) {
        std::printf("flume %s\n", FLUME_VERSION);
        return 0;
    }
    // parseOptions also sets headless for a script or a bot run without a window, so this is not
    // only for a typed --headless.
    if (o.headless) return flume::HeadlessRunner(o).run();
    return flume::runPlayer(o);
}
