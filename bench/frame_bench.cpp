// Where a rendered frame's time goes at the phone's 540 x 960, offscreen: update (everything the
// engine's frame does but physics), physics (the world's steps) and render (scene and UI drawn, and
// finished: glFinish waits for the rasteriser, which is the CPU on a software renderer). The bot
// plays the first three levels; the figure has no target, it is reported.
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>

#include "bench/OffscreenWindow.h"
#include "bench/PhysicsTimer.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlWindow.h"
#include "platform/ui/UiSystem.h"
#include "soak/GameRun.h"

namespace {

using Clock = std::chrono::steady_clock;
using flume::test::GameRun;
using flume::test::LevelOutcome;

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

}  // namespace

int main() {
    constexpr int kWidth = 540, kHeight = 960;
    flume::GlWindow window;
    if (std::string error = flume::bench::openOffscreenWindow(window, kWidth, kHeight); !error.empty()) {
        std::fprintf(stderr, "no GL window: %s\n", error.c_str());
        std::printf("frame split: not measured (no GL context), target: reported\n");
        return 1;
    }
    int width = 0, height = 0;
    window.drawableSize(width, height);

    GameRun run;
    flume::gl::GlRenderer renderer;
    if (std::string error = renderer.init(); !error.empty()) {
        std::fprintf(stderr, "no renderer: %s\n", error.c_str());
        std::printf("frame split: not measured (no renderer), target: reported\n");
        return 1;
    }
    run.engine().service<flume::UiSystem>().setScreenSize(width, height);
    flume::bench::PhysicsTimer physics(run.engine());

    double tick = 0, render = 0, stepping = 0;
    long long frames = 0;
    for (int n = 1; n <= 3; ++n) {
        run.enterLevel(n);
        for (int i = 0; i < 30; ++i) {  // shaders and meshes are made on first use: not counted
            run.frame();
            renderer.draw(width, height);
            renderer.finish();
            glFinish();
        }
        physics.reset();
        double levelTick = 0, levelRender = 0;
        long long levelFrames = 0;
        while (run.outcome() == LevelOutcome::Playing && levelFrames < 60 * 120) {
            auto t0 = Clock::now();
            run.frame();
            levelTick += since(t0);
            t0 = Clock::now();
            renderer.draw(width, height);
            renderer.finish();
            glFinish();
            levelRender += since(t0);
            window.swap();
            ++levelFrames;
        }
        std::fprintf(stderr, "level %d: %lld frames; a frame: %.3f ms update, %.3f ms physics, %.3f ms render\n", n,
                     levelFrames, (levelTick - physics.seconds()) / levelFrames * 1e3, physics.seconds() / levelFrames * 1e3,
                     levelRender / levelFrames * 1e3);
        tick += levelTick;
        render += levelRender;
        stepping += physics.seconds();
        frames += levelFrames;
    }
    const double update = tick - stepping, total = tick + render;
    std::printf("frame split: update %.1f %%, physics %.1f %%, render %.1f %% of %.2f ms a frame at %dx%d on %s, "
                "target: reported\n",
                100 * update / total, 100 * stepping / total, 100 * render / total, total / frames * 1e3, width, height,
                window.rendererName().c_str());
    return 0;
}
