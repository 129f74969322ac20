// The frame rate of every screen a player meets, drawn by the player's renderer offscreen at the
// phone's 540 x 960 and at 1080 x 1920: the splash, the consent dialog, the main menu and its
// panels, the store, the level list, the item store, the race, the pause, fail and completion
// panels, the resume countdown, the full-screen ads over them and the loading screen. Each screen
// is reached as a player reaches it (the bot steers the race), then timed over a run of whole
// frames: the engine's frame, the scene, the UI and the ad overlay drawn and finished (glFinish:
// a software renderer's rasterising is CPU work). The figure per size is the slowest screen's
// rate, from its median frame, against the 30 frames a second a phone game must keep; each
// screen's own rate is a figure too.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/player/AdOverlay.h"
#include "bench/OffscreenWindow.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlWindow.h"
#include "platform/ui/UiSystem.h"
#include "soak/GameRun.h"

namespace {

using Clock = std::chrono::steady_clock;
using flume::test::GameRun;
using flume::test::LevelOutcome;

constexpr double kTarget = 30;  // frames a second
constexpr int kWarmFrames = 5;  // shaders, meshes and glyphs made on first use: not timed
constexpr int kTimedFrames = 12;

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Processor time of the whole process, the renderer's threads included: the work a frame costs,
// which a busy machine stretches less than it stretches the wall clock.
double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Timing {
    std::string screen;
    double fps = 0, update = 0, scene = 0, ui = 0;  // the rate; median milliseconds: update, scene and UI, ads
    double cpu = 0;                                  // processor milliseconds a frame, all threads
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

class ScreenTour {
public:
    ScreenTour(flume::GlWindow& window, flume::gl::GlRenderer& renderer, int width, int height)
        : window_(window), renderer_(renderer), width_(width), height_(height) {
        run_.engine().service<flume::UiSystem>().setScreenSize(width, height);
    }

    // One frame as the player makes it.
    void frame(double* update = nullptr, double* scene = nullptr, double* ui = nullptr) {
        auto t0 = Clock::now();
        run_.frame();
        auto t1 = Clock::now();
        flume::AdNetwork& ads = run_.engine().service<flume::AdNetwork>();
        const double now = flume::Time::realtimeAsDouble();
        overlay_.update(ads, now);
        renderer_.draw(width_, height_, flume::AdOverlay::coversScreen(ads));
        glFinish();
        auto t2 = Clock::now();
        overlay_.draw(renderer_.canvas(), renderer_.font(), width_, height_, ads, now);
        renderer_.finish();
        glFinish();
        if (update) *update = std::chrono::duration<double, std::milli>(t1 - t0).count();
        if (scene) *scene = std::chrono::duration<double, std::milli>(t2 - t1).count();
        if (ui) *ui = since(t2) * 1e3;
        window_.swap();
    }
    // Frames on the way from one screen to the next: played, not drawn.
    void step() {
        run_.frame();
        overlay_.update(run_.engine().service<flume::AdNetwork>(), flume::Time::realtimeAsDouble());
    }
    void frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / run_.dt()); ++i) step();
    }
    bool until(double seconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(seconds / run_.dt()) && !done(); ++i) step();
        return done();
    }
    bool active(const std::string& name) {
        flume::Engine& e = run_.engine();
        flume::GameObject* g = e.scenes().activeScene().findAny(name);
        if (!g) g = e.scenes().persistentScene().findAny(name);
        return g && g->activeInHierarchy();
    }
    bool adOpen() { return run_.engine().service<flume::AdNetwork>().openFullScreenAd().has_value(); }
    void press(const std::string& handler) {
        if (std::string why = run_.pressWhenReady(handler); !why.empty())
            std::fprintf(stderr, "  could not press %s: %s\n", handler.c_str(), why.c_str());
    }
    void closeAd() {
        flume::AdNetwork& ads = run_.engine().service<flume::AdNetwork>();
        until(flume::AdOverlay::kCloseDelay + 0.5, [&] { return flume::AdOverlay::closeShown(ads, flume::Time::realtimeAsDouble()); });
        ads.finishFullScreenAd(flume::AdNetwork::Finish::ClosedEarly);
        frames(0.2);
    }

    void time(const std::string& screen) {
        for (int i = 0; i < kWarmFrames; ++i) frame();
        std::vector<double> total, update, scene, ui;
        const double cpu0 = processSeconds();
        for (int i = 0; i < kTimedFrames; ++i) {
            double u = 0, s = 0, d = 0;
            auto t0 = Clock::now();
            frame(&u, &s, &d);
            total.push_back(since(t0) * 1e3);
            update.push_back(u);
            scene.push_back(s);
            ui.push_back(d);
        }
        Timing t{screen, 1000.0 / median(total), median(update), median(scene), median(ui),
                 (processSeconds() - cpu0) / kTimedFrames * 1e3};
        const auto& st = renderer_.scene().stats();
        std::fprintf(stderr,
                     "  %-28s %6.1f fps  (update %5.2f, scene and UI %6.2f, ads %6.2f ms; %6.1f ms of processor; "
                     "%d draws, %d triangles%s)\n",
                     screen.c_str(), t.fps, t.update, t.scene, t.ui, t.cpu, st.drawCalls, st.triangles,
                     renderer_.sceneReused() ? ", the scene's kept picture" : "");
        // A screen timed twice (the race) counts by its slower run.
        auto same = std::find_if(timings_.begin(), timings_.end(), [&](const Timing& o) { return o.screen == screen; });
        if (same == timings_.end())
            timings_.push_back(t);
        else if (t.fps < same->fps)
            *same = t;
    }

    // Every screen, in the order a player meets them.
    void tour() {
        flume::Engine& e = run_.engine();
        run_.session().enterFirstScene();
        frames(1);
        time("splash");
        until(10, [&] { return e.scenes().activeScene().name() == "MainMenu"; });
        frames(1);
        if (adOpen()) closeAd();
        time("consent dialog");
        press("Experience.I_Agree");
        frames(0.5);
        time("main menu");
        press("SoundsManager.SettingsPanel");
        frames(0.5);
        time("settings panel");
        press("SoundsManager.SettingsPanelOk");
        flume::ScriptedInputBackend* keys = e.service<flume::InputSystem>().scripted();
        keys->pressKey(flume::KeyCode::Escape);
        keys->releaseKey(flume::KeyCode::Escape);
        frames(0.5);
        time("quit panel");
        press("MainMenuController.ExitNo");
        press("MainMenuController.mainToStoreNext");
        frames(1);
        time("vehicle store");
        press("StoreManager.Select");
        frames(1);
        time("level list");
        press("levelManager1.levelSetting(1)");
        press("levelManager1.Next");
        frames(0.2);
        time("loading screen");
        until(5, [&] { return e.scenes().activeScene().name() == "GamePlay"; });
        if (adOpen()) {
            time("interstitial ad");
            closeAd();
        }
        frames(0.6);
        time("objective panel");
        press("gameManager.OK_Objective");
        frames(0.5);
        time("start countdown");
        run_.bot().setSteering(true);
        frames(4);
        time("race");
        time("race");
        press("gameManager.Pause");
        frames(0.2);
        if (adOpen()) closeAd();
        time("pause panel");
        press("gameManager.Resume");
        frames(0.5);
        time("resume countdown");
        until(120, [&] { return active("CompletePanel"); });
        if (adOpen()) closeAd();
        run_.bot().setSteering(false);
        frames(0.5);
        time("completion panel");

        // A fall: level 3 ridden hands-off, then the fail panel, its ad, the skip offer and its video.
        flume::PlayerPrefs::setInt("levels_0_2", 1);
        run_.enterLevel(3, false);
        until(60, [&] { return active("FailPanel"); });
        frames(0.3);
        time("fail panel");
        until(5, [&] { return adOpen(); });
        if (adOpen()) {
            frames(0.2);
            time("interstitial ad after a fall");
            closeAd();
        }
        until(5, [&] { return active("UnlockLevelPopup"); });
        frames(0.5);
        time("skip offer");
        press("AdsManager.RewardedVideo");
        until(5, [&] { return adOpen(); });
        frames(0.2);
        time("rewarded video");

        e.scenes().loadScene("ItemStore");
        frames(1);
        time("item store");
    }

    const std::vector<Timing>& timings() const { return timings_; }

private:
    GameRun run_;
    flume::AdOverlay overlay_;
    flume::GlWindow& window_;
    flume::gl::GlRenderer& renderer_;
    int width_, height_;
    std::vector<Timing> timings_;
};

// The tour at one size; false when no GL context could be made.
bool measure(int width, int height) {
    flume::GlWindow window;
    if (std::string error = flume::bench::openOffscreenWindow(window, width, height); !error.empty()) {
        std::fprintf(stderr, "no GL window: %s\n", error.c_str());
        return false;
    }
    int w = 0, h = 0;
    window.drawableSize(w, h);
    flume::gl::GlRenderer renderer;
    if (std::string error = renderer.init(); !error.empty()) {
        std::fprintf(stderr, "no renderer: %s\n", error.c_str());
        return false;
    }
    std::fprintf(stderr, "%dx%d on %s:\n", w, h, window.rendererName().c_str());
    ScreenTour tour(window, renderer, w, h);
    tour.tour();
    const auto& all = tour.timings();
    auto slowest = std::min_element(all.begin(), all.end(), [](const Timing& a, const Timing& b) { return a.fps < b.fps; });
    if (slowest == all.end()) return false;
    auto verdict = [](double fps) { return fps >= kTarget ? "holds" : "falls short"; };
    for (const Timing& t : all) {
        const bool named = t.screen.size() > 6 && t.screen.compare(t.screen.size() - 6, 6, "screen") == 0;
        std::printf("%s%s: %.1f fps at %dx%d, target >= %.0f fps: %s\n", t.screen.c_str(), named ? "" : " screen", t.fps, w, h,
                    kTarget, verdict(t.fps));
    }
    std::printf("slowest screen: %.1f fps at %dx%d (the %s; %zu screens), target >= %.0f fps: %s\n", slowest->fps, w, h,
                slowest->screen.c_str(), all.size(), kTarget, verdict(slowest->fps));
    return true;
}

}  // namespace

int main() {
    bool ok = true;
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        if (!measure(w, h)) {
            std::printf("slowest screen: not measured at %dx%d (no GL context), target >= %.0f fps: reported\n", w, h, kTarget);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
