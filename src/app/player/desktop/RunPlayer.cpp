// The player on a desktop: a window on the display (or offscreen for a screenshot), and the host
// loop run to its end in this call.
#include <cstdio>
#include <cstdlib>

#include "app/player/Player.h"

namespace flume {

namespace {

bool hasDisplay() {
    auto set = [](const char* v) { return v && *v; };
    return set(std::getenv("DISPLAY")) || set(std::getenv("WAYLAND_DISPLAY"));
}

}  // namespace

int runPlayer(const Options& options) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((!driver || !*driver) && !hasDisplay()) {
        if (options.screenshot.empty()) {
            std::fprintf(
                stderr,
                "flume: no display to open a window on (DISPLAY is not set). Run it on a desktop, under "
                "xvfb-run -a, with --headless, or render offscreen with --screenshot FILE\n");
            return 1;
        }
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    Player player(options);
    return player.run();
}

}  // namespace flume
