#include "app/Player.h"

#include <cstdio>

#include "app/HeadlessRunner.h"

namespace flume {

int runPlayer(const Options& options) {
    // The window comes with the renderer; until then the game runs headless.
    std::fprintf(stderr, "flume: this build has no window yet; running headless instead\n");
    Options headless = options;
    headless.headless = true;
    return HeadlessRunner(headless).run();
}

}  // namespace flume
