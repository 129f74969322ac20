#include "app/player/Player.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/host/HostLoop.h"
#include "platform/ads/AdNetwork.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/sdl/SdlAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/sdl/SdlInputBackend.h"
#include "platform/render/gl/PngWriter.h"
#include "platform/ui/UiFinger.h"
#include "platform/ui/UiSystem.h"

namespace flume {

namespace {

// The ad overlay's name for the pointer of a button or finger event: the mouse's buttons from -1
// down, fingers by SDL's id.
long long pointerOf(const SDL_Event& e) {
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) return -static_cast<long long>(e.button.button);
    return static_cast<long long>(e.tfinger.fingerId);
}

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace


Player::Player(const Options& options) : options_(options), session_(options), driver_(options) {}

Player::~Player() = default;

std::string Player::open() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        return std::string("cannot start SDL: ") + SDL_GetError();
    GlWindowSettings s;
    s.width = options_.width;
    s.height = options_.height;
    s.fullscreen = options_.fullscreen;
    if (std::string err = window_.open(s); !err.empty()) return err;
    return renderer_.init();
}

int Player::start() {
    started_ = wallSeconds();
    // A malformed script stops before anything opens.
    if (std::string err = driver_.prepare(); !err.empty()) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 2;
    }
    if (std::string err = session_.start(); !err.empty()) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 2;
    }
    if (std::string err = open(); !err.empty()) {
        std::fprintf(stderr, "flume: %s\n", err.c_str());
        SDL_Quit();
        return 1;
    }
    Engine& engine = session_.engine();
    // A player's taps open the browser; a script's addresses are only recorded for its checks.
    engine.application().launchOpener = options_.script.empty();
    engine.application().onQuit = [this] { quit_ = true; };

    std::string audioError;
    if (auto device = SdlAudioDevice::open(audioError)) engine.service<AudioSystem>().setDevice(std::move(device));
    else Log::info("flume: " + audioError + "; no sound");

    auto backend = std::make_unique<SdlInputBackend>();
    input_ = backend.get();
    InputSystem& input = engine.service<InputSystem>();
    input.setBackend(std::move(backend));
    input.mouseAsTouch = true;
    profiler_ = std::make_unique<FrameProfiler>(engine);
    updateViewport();

    shot_ = !options_.screenshot.empty();
    // A screenshot run with nobody watching draws only the frame it saves.
    drawEveryFrame_ = !shot_ || window_.videoDriver() != "offscreen";
    pace_ = !shot_ && !window_.swapWaitsForDisplay();
    lastFrameEnd_ = wallSeconds();
    Log::info("player: " + window_.videoDriver() + " video, " + window_.rendererName() + ", " +
              engine.service<AudioSystem>().device().name() + " audio");

    session_.enterFirstScene();
    Log::info("player: ready after " + std::to_string(static_cast<int>((wallSeconds() - started_) * 1000)) + " ms");
    driven_ = driver_.start(session_, std::cout);
    wasDriven_ = driven_ != nullptr;
    lastFrameStart_ = wallSeconds();
    return 0;
}

int Player::run() {
    if (int code = start(); code != 0) return code;
    HostLoop(session_.engine(), *this).run();
    return finish();
}

int Player::finish() {
    const FrameProfiler::Times& t = profiler_->average();
    Log::info("player: " + std::to_string(frames_) + " frames; lately " + std::to_string(t.frame) + " ms a frame: update " +
              std::to_string(t.update) + ", physics " + std::to_string(t.physics) + ", render " + std::to_string(t.render) +
              ", swap " + std::to_string(t.swap) + " ms");
    return exitCode();
}

int Player::exitCode() const { return std::max(exitCode_, drivenExit_); }

void Player::stop(int code) {
    exitCode_ = code;
    quit_ = true;
}

void Player::drivenRunEnded() {
    drivenExit_ = driven_->exitCode();
    driven_ = nullptr;
    // The finish as it stands: one more frame, drawn and saved.
    if (shot_)
        captureNow_ = true;
    else
        quit_ = true;
}

void Player::updateViewport() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    window_.windowSize(ww, wh);
    window_.drawableSize(pw, ph);
    if (pw <= 0 || ph <= 0) return;
    if (input_) input_->setViewport(ww, wh, pw, ph);
    if (pw != pixelW_ || ph != pixelH_) {
        pixelW_ = pw;
        pixelH_ = ph;
        session_.engine().service<UiSystem>().setScreenSize(pw, ph);
    }
}

std::optional<float> Player::beginFrame() {
    // The bot or the script acts first and sets the frame time; the fixed frame time also makes a
    // screenshot's frames, the wall clock everything else.
    const double now = wallSeconds();
    float dt = options_.dt;
    if (driven_) {
        if (std::optional<float> driven = driven_->beginFrame())
            dt = *driven;
        else
            drivenRunEnded();
    } else if (!shot_ && !wasDriven_) {
        dt = static_cast<float>(std::clamp(now - lastFrameStart_, 0.0, 0.1));
    }
    lastFrameStart_ = now;
    if (quit_) return std::nullopt;

    profiler_->tickStarted();
    eventTime_ = Time::realtimeAsDouble() + std::max(dt, 0.0f);  // the real time the frame will have
    // Fingers and the mouse are turned into pixels of the size the UI is laid out at in this
    // frame, which is the window's size once every event so far is in. SDL gives a finger as a
    // fraction of the window, so a tap that came before a resize in the queue (a browser lowering
    // its pixel ratio to keep the frame rate) still lands on what the finger touched; converted
    // with the old size it would land elsewhere on the new layout.
    SDL_PumpEvents();
    updateViewport();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (quit_) return std::nullopt;
    updateViewport();
    mapper_.update(session_.engine().service<UiSystem>());
    return dt;
}

void Player::handle(const SDL_Event& e) {
    Engine& engine = session_.engine();
    UiSystem& ui = engine.service<UiSystem>();
    AdNetwork& ads = engine.service<AdNetwork>();
    const double now = eventTime_;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                // Keys and fingers let go, and a race pauses, as on a phone sent to the background
                // (a browser's tab hidden, too).
                std::vector<InputEvent> released;
                input_->releaseAll(&released);
                mapper_.releaseAll();
                ads_.releaseAll();
                UiFinger::current().clickButton(ControlMapper::kPause);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                updateViewport();
            }
            return;
        case SDL_KEYDOWN:
            if (!e.key.repeat && e.key.keysym.sym == SDLK_F3) stats_.visible = !stats_.visible;
            if (!e.key.repeat && e.key.keysym.sym == SDLK_F12) f12_ = true;
            if (!e.key.repeat && ads_.key(SdlInputBackend::keyCode(e.key.keysym.sym), ads, now)) return;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (ads.openFullScreenAd()) {
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) ads_.key(KeyCode::JoystickButton0, ads, now);
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) ads_.key(KeyCode::JoystickButton1, ads, now);
                return;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN: {
            if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which == SDL_TOUCH_MOUSEID) return;
            mapper_.pointerUsed();
            Vector2 p = e.type == SDL_MOUSEBUTTONDOWN
                            ? input_->toPixels(float(e.button.x), float(e.button.y))
                            : Vector2{e.tfinger.x * float(pixelW_), (1 - e.tfinger.y) * float(pixelH_)};
            if (ads_.pointerDown(pointerOf(e), p, pixelW_, pixelH_, ads, now)) return;
            break;
        }
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERUP: {
            if (e.type == SDL_MOUSEBUTTONUP && e.button.which == SDL_TOUCH_MOUSEID) return;
            Vector2 p = e.type == SDL_MOUSEBUTTONUP
                            ? input_->toPixels(float(e.button.x), float(e.button.y))
                            : Vector2{e.tfinger.x * float(pixelW_), (1 - e.tfinger.y) * float(pixelH_)};
            if (ads_.pointerUp(pointerOf(e), p, pixelW_, pixelH_, ads, now)) return;
            break;
        }
        default:
            break;
    }
    std::vector<InputEvent> translated;
    input_->handle(e, &translated);
    for (const InputEvent& ie : translated) mapper_.handle(ie, ui);
}

bool Player::screenshotDue() const {
    if (captureNow_) return true;
    // A bot's or script's run is shot at its end unless --after says when; a plain run at --after
    // (or at once).
    if (!shot_ || (wasDriven_ && !options_.afterGiven)) return false;
    return Time::realtimeAsDouble() + 1e-6 >= (options_.afterGiven ? options_.after : 0.0f);
}

int Player::saveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    auto pixels = window_.readPixels(w, h);
    std::string err = gl::PngWriter::write(path, w, h, pixels);
    if (!err.empty()) {
        Log::error("flume: " + err);
        return 1;
    }
    Log::info("Screenshot saved to " + path);
    return 0;
}

void Player::endFrame() {
    if (drawn_) {
        drawn_ = false;
        profiler_->swapStarted();
        window_.swap();
        profiler_->swapEnded();
    }
    if (driven_) {
        driven_->endFrame();
        if (driven_->finished()) drivenRunEnded();
    }
    profiler_->tickEnded();
    ++frames_;
    // Without vsync (a virtual display) frames would come as fast as the machine allows: hold them
    // to the phone's 60 Hz, so that a game driven at a fixed frame time (the bot) runs in real time.
    if (pace_) {
        double spare = lastFrameEnd_ + 1.0 / 60 - wallSeconds();
        if (spare > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
        lastFrameEnd_ = wallSeconds();
    }
}

void Player::render() {
    Engine& engine = session_.engine();
    AdNetwork& ads = engine.service<AdNetwork>();
    const double now = Time::realtimeAsDouble();
    ads_.update(ads, now);
    const bool due = screenshotDue();
    if ((!drawEveryFrame_ || !drawing_) && !due) return;

    profiler_->renderStarted();
    renderer_.draw(pixelW_, pixelH_, AdOverlay::coversScreen(ads));
    gl::GlCanvas& canvas = renderer_.canvas();
    if (mapper_.showFocus()) {
        Rect r = mapper_.focusRect();
        float t = std::max(2.0f, float(pixelW_) / 180.0f);
        canvas.outline({r.x - 2 * t, r.y - 2 * t, r.width + 4 * t, r.height + 4 * t}, Color{1, 1, 1, 0.95f}, 4 * t, t);
    }
    ads_.draw(canvas, renderer_.font(), pixelW_, pixelH_, ads, now);
    stats_.draw(canvas, renderer_.font(), pixelW_, pixelH_, *profiler_, renderer_.scene().stats(), window_.rendererName());
    renderer_.finish();
    profiler_->renderEnded();

    if (firstFrame_) {
        firstFrame_ = false;
        Log::info("player: first frame drawn after " + std::to_string(static_cast<int>((wallSeconds() - started_) * 1000)) + " ms");
    }
    if (f12_) {
        f12_ = false;
        std::time_t t = std::time(nullptr);
        char name[64];
        std::strftime(name, sizeof name, "flume-%Y%m%d-%H%M%S", std::localtime(&t));
        std::filesystem::path folder = picturesFolder();
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // Several in one second get a number each.
        std::filesystem::path file = folder / (std::string(name) + ".png");
        for (int n = 2; std::filesystem::exists(file, ec); ++n) file = folder / (std::string(name) + "-" + std::to_string(n) + ".png");
        saveScreenshot(file.string());
    }
    if (due) {
        captureNow_ = false;
        stop(saveScreenshot(options_.screenshot));
        return;
    }
    drawn_ = true;
}

std::string Player::picturesFolder() {
    namespace fs = std::filesystem;
    if (const char* p = std::getenv("XDG_PICTURES_DIR"); p && *p == '/') return p;
    const char* home = std::getenv("HOME");
    std::string h = home && *home ? home : ".";
    // The desktop's own setting, a line such as XDG_PICTURES_DIR="$HOME/Pictures".
    const char* config = std::getenv("XDG_CONFIG_HOME");
    fs::path dirs = (config && *config == '/' ? fs::path(config) : fs::path(h) / ".config") / "user-dirs.dirs";
    std::ifstream in(dirs);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string v = line.substr(key.size(), line.size() - key.size() - 1);
        if (v.rfind("$HOME", 0) == 0) v = h + v.substr(5);
        if (!v.empty() && v[0] == '/') return v;
    }
    return (fs::path(h) / "Pictures").string();
}

}  // namespace flume
