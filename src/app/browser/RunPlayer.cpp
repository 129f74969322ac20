// The player in a browser's page. A page whose script never returns freezes, so main() cannot
// keep the frames: runPlayer starts the player, hands the host loop to the browser's frame callback
// (requestAnimationFrame, through emscripten's main loop, one step a display frame) and returns.
// The player lives on with the page; the page hears of the first frame and of the run's end.
//
// A page that asks for it (Module.flumeFastForward, ?fast=1) has a driven run (the bot, a script)
// play faster than real time: each browser frame first runs the run's frames undrawn for a few
// milliseconds, then one drawn. Those frames keep the fixed frame time, so the run is the same
// frame for frame, only sooner where the browser draws slowly (a software renderer).
#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>

#include "app/host/HostLoop.h"
#include "app/player/Player.h"

namespace flume {

namespace {

struct PageGame {
    explicit PageGame(const Options& options) : player(options) {}
    Player player;
    std::optional<HostLoop> loop;
    bool shown = false;
    bool fastForward = false;
};

// How long a browser frame runs undrawn frames of a fast-forwarded run before its drawn one:
// enough for dozens of the game's frames, short enough that the page still answers input.
constexpr double kUndrawnMs = 25;

// Never freed: the page ends the program.
PageGame* game = nullptr;

// Module.onFirstFrame(), Module.onGameEnded(code) of web/flume-page.js, where the page has them.
// clang-format off: the body is JavaScript
EM_JS(void, tellPage, (const char* what, int code), {
    var f = Module[UTF8ToString(what)];
    if (typeof f == 'function') f(code);
});
EM_JS(int, pageWantsFastForward, (), { return Module.flumeFastForward ? 1 : 0; });
// clang-format on

void frame() {
    if (game->fastForward) {
        const double until = emscripten_get_now() + kUndrawnMs;
        game->player.setDrawing(false);
        while (game->player.driven() && emscripten_get_now() < until && game->loop->step()) {
        }
        game->player.setDrawing(true);
    }
    if (game->loop->step()) {
        if (!game->shown) {
            game->shown = true;
            tellPage("onFirstFrame", 0);
        }
        return;
    }
    emscripten_cancel_main_loop();
    tellPage("onGameEnded", game->player.finish());
}

}  // namespace

int runPlayer(const Options& options) {
    game = new PageGame(options);
    if (int code = game->player.start(); code != 0) {
        tellPage("onGameEnded", code);
        return code;
    }
    game->loop.emplace(game->player.engine(), game->player);
    game->fastForward = pageWantsFastForward() != 0;
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}

}  // namespace flume

// For the page and its figures: "frame update physics render swap", the milliseconds a frame
// lately took and spent on each part; "" before the player is up.
extern "C" EMSCRIPTEN_KEEPALIVE const char* flume_frame_times() {
    static std::string answer;
    answer.clear();
    if (!flume::game || !flume::game->loop) return answer.c_str();
    const flume::FrameProfiler::Times& t = flume::game->player.frameTimes();
    for (double v : {t.frame, t.update, t.physics, t.render, t.swap}) answer += std::to_string(v) + " ";
    answer.pop_back();
    return answer.c_str();
}

// For the page's tests: how many frames the game has run, so that a test waits for the game to see
// a touch by frames rather than by the wall clock, whatever the frame rate.
extern "C" EMSCRIPTEN_KEEPALIVE double flume_frame_count() {
    return flume::game && flume::game->loop ? static_cast<double>(flume::game->loop->frames()) : 0.0;
}
