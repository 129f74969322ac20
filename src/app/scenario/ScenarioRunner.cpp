/*
 * Drives a script frame by frame and counts what passed and failed. The caller alternates
 * beginFrame, the frame itself and endFrame. beginFrame executes commands back to back until one
 * sets wait_, then returns the time step for the coming frame; endFrame counts that frame and
 * settles the wait once its condition holds or its frames run out. A command that does not wait is
 * reported at once, one that waits only when it ends. When the commands are used up and nothing
 * waits, beginFrame prints the totals once and returns nothing.
 */
#include "app/scenario/ScenarioRunner.h"

#include "app/scenario/ScenarioActions.h"
#include "app/scenario/ScenarioProbes.h"
#include "app/scenario/ScenarioText.h"

#include <cmath>
#include <ostream>
#include <sstream>

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFinger.h"
#include "platform/ui/UiSystem.h"

namespace flume {

namespace {

constexpr std::size_t kMessageLimit = 1000;

// These short names are tried before the platform's own table, which decides about every other
// name.
std::optional<KeyCode> keyFromName(const std::string& name) {
    if (name == "Left") return KeyCode::LeftArrow;
    if (name == "Right") return KeyCode::RightArrow;
    if (name == "Up") return KeyCode::UpArrow;
    if (name == "Down") return KeyCode::DownArrow;
    if (name == "Enter") return KeyCode::Return;
    return keyCodeFromName(name);
}

}  // namespace

ScenarioRunner::ScenarioRunner(Engine& engine, std::shared_ptr<CaptureSink> log, float dt, ScenarioHooks hooks,
                               ScenarioProgram commands, std::ostream& out)
    : engine_(engine), log_(std::move(log)), dt_(dt), hooks_(std::move(hooks)), commands_(std::move(commands)), out_(out), records_(engine) {}

std::optional<float> ScenarioRunner::beginFrame() {
    while (!wait_ && next_ < commands_.size()) {
        // The command is kept in a member because operator[] builds a temporary, while
        // wait_->command and the lambdas made in execute refer to it over later frames. The loop
        // condition keeps it from being replaced while a wait is pending.
        current_ = commands_[next_++];
        std::string failure = execute(current_);
        // A command that started a wait has no outcome yet, so it is tied to the wait for endFrame
        // to report.
        if (wait_ && failure.empty())
            wait_->command = &current_;
        else
            report(current_, failure);
    }
    if (!wait_) {
        if (!finished_) {
            out_ << passed_ << " passed, " << failed_ << " failed\n";
            out_.flush();
            finished_ = true;
        }
        return std::nullopt;
    }
    if (hooks_.beforeFrame) hooks_.beforeFrame();
    return dt_;
}

void ScenarioRunner::endFrame() {
    if (!wait_) return;
    ++framesRun_;
    --wait_->framesLeft;
    // The condition is tested before the frame count, so one that first becomes true in the very
    // last frame still passes.
    const bool done = wait_->done && wait_->done();
    if (!done && wait_->framesLeft > 0) return;
    // The wait is cleared so that beginFrame can fetch the next command. The failure text is made
    // only after this, so it describes the state after the last frame.
    Wait ended = std::move(*wait_);
    wait_.reset();
    // A plain pause has no failure function, so running out of frames is its success.
    report(*ended.command, done || !ended.failure ? "" : ended.failure());
}

// A failure counts for any command, setup included, but a success only for a check: ten loads and
// one passing check give 1 passed.
void ScenarioRunner::report(const ScenarioCommand& c, const std::string& failure) {
    if (!failure.empty()) {
        ++failed_;
        // Names and texts from the script or the game may be long or hold control bytes.
        out_ << "line " << c.line << ": " << messageLine(failure, kMessageLimit) << "\n";
    } else if (countsAsCheck(c)) {
        ++passed_;
    }
}

void ScenarioRunner::frames(long long n) {
    // Zero or fewer frames set no wait, so the next command runs within the same beginFrame call.
    if (n > 0) wait_ = Wait{nullptr, n, nullptr, nullptr};
}

std::string ScenarioRunner::until(double seconds, std::function<bool()> done, std::function<std::string()> failure) {
    if (done()) return "";
    // A started frame counts as a whole one: 1.1 s at a step of 0.25 is 4.4, so 5 frames. Taking
    // off 1e-6 keeps a rounding leftover such as 30.0000004 from costing a 31st. With 0 seconds
    // the limit is 0 and the failure comes back at once.
    const long long limit = static_cast<long long>(std::ceil(seconds / dt_ - 1e-6));
    if (limit <= 0) return failure();
    wait_ = Wait{nullptr, limit, std::move(done), std::move(failure)};
    return "";
}

// Finds the first line at or after the cursor with exactly this text. It leaves the cursor alone;
// callers that consume the line move it themselves.
std::optional<std::size_t> ScenarioRunner::findLog(const std::string& line) {
    // Nothing looks before the cursor again: the log may let those lines go.
    log_->forgetBefore(cursor_);
    // The log may have dropped lines beyond the cursor to stay within its capacity, so the search
    // starts at whichever is later.
    for (std::size_t n = std::max(cursor_, log_->firstLine()); n < log_->endLine(); ++n)
        if (log_->line(n)->text == line) return n;
    return std::nullopt;
}

std::string ScenarioRunner::droppedSinceCursor() const {
    if (log_->firstLine() <= cursor_) return "";
    return std::to_string(log_->firstLine() - cursor_) + " lines after the cursor were dropped (the log keeps the last " +
           std::to_string(log_->capacity()) + ")";
}

bool ScenarioRunner::countsAsCheck(const ScenarioCommand& c) const {
    switch (c.op) {
        case ScenarioOp::Load: case ScenarioOp::Frames: case ScenarioOp::Wait: case ScenarioOp::Key:
        case ScenarioOp::SetInt: case ScenarioOp::SetFloat: case ScenarioOp::Net: case ScenarioOp::AdsFill:
        case ScenarioOp::Bot: case ScenarioOp::SetTimescale: case ScenarioOp::AdsLatency: case ScenarioOp::AdsCap:
        case ScenarioOp::MarkPosition: case ScenarioOp::MarkHeading: case ScenarioOp::MarkInt:
        case ScenarioOp::MarkTime:
            return false;
        // Presses and slider moves count as checks, and so does any new operation until it is
        // listed above.
        default: return true;
    }
}

std::string ScenarioRunner::execute(const ScenarioCommand& c) {
    UiSystem& ui = engine_.service<UiSystem>();
    // This runs before every command, so whatever adInTheWay reports fails the command without its
    // being carried out.
    if (std::string blocked = adInTheWay(engine_, c); !blocked.empty()) return blocked;
    switch (c.op) {
        case ScenarioOp::Load:
            if (!engine_.scenes().hasScene(c.word)) return "expected a scene named " + c.word + ", got none";
            engine_.scenes().loadScene(c.word);
            return "";
        case ScenarioOp::Frames: frames(c.integer); return "";
        case ScenarioOp::Wait: frames(static_cast<long long>(std::ceil(c.number / dt_ - 1e-6))); return "";
        case ScenarioOp::Press: {
            UiActionResult r = UiFinger::current().clickButton(c.word);
            return r ? "" : "expected to press " + c.word + ", got " + r.message();
        }
        case ScenarioOp::Down: {
            UiActionResult r = UiFinger::current().holdControl(c.word);
            return r ? "" : "expected pointer down on " + c.word + ", got " + r.message();
        }
        case ScenarioOp::Up: {
            UiActionResult r = UiFinger::current().releaseControl(c.word);
            return r ? "" : "expected pointer up on " + c.word + ", got " + r.message();
        }
        case ScenarioOp::Key: {
            auto k = keyFromName(c.word);
            if (!k) return "expected a key name, got " + c.word;
            // Beside the device's keys in the window, as the only ones headless.
            ScriptedInputBackend& in = engine_.service<InputSystem>().injected();
            if (c.text == "down")
                in.pressKey(*k);
            else
                in.releaseKey(*k);
            return "";
        }
        case ScenarioOp::SetInt: PlayerPrefs::setInt(c.word, static_cast<int32_t>(c.integer)); return "";
        case ScenarioOp::SetFloat: PlayerPrefs::setFloat(c.word, static_cast<float>(c.number)); return "";
        case ScenarioOp::Net:
            Application::setInternetReachability(c.text == "online" ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                                    : NetworkReachability::NotReachable);
            return "";
        case ScenarioOp::AdsFill:
            // Without the hook this setting does nothing and reports nothing, whereas finishing an
            // ad without its hook is a failure.
            if (hooks_.setAdsFill) hooks_.setAdsFill(c.text == "on");
            return "";
        case ScenarioOp::Ad: {
            if (!hooks_.finishAd) return "expected an open full-screen ad, got no ad network";
            std::string why = hooks_.finishAd(c.text);
            return why.empty() ? "" : "expected an open full-screen ad to " + c.text + ", got " + why;
        }
        case ScenarioOp::ExpectInt: {
            // A missing key is told apart first, so that a default value cannot pass for a stored
            // one.
            if (!PlayerPrefs::hasKey(c.word)) return "expected " + c.word + " = " + std::to_string(c.integer) + ", got no such key";
            int32_t v = PlayerPrefs::getInt(c.word);
            return v == c.integer ? "" : "expected " + c.word + " = " + std::to_string(c.integer) + ", got " + std::to_string(v);
        }
        case ScenarioOp::ExpectFloat: {
            if (!PlayerPrefs::hasKey(c.word)) return "expected " + c.word + " = " + shown(c.number) + ", got no such key";
            float v = PlayerPrefs::getFloat(c.word);
            // The tolerance grows with the wanted value but never falls below 1e-4: 5000 allows
            // 0.5, while 0.3 allows 0.0001.
            return std::fabs(v - c.number) <= 1e-4 * std::max(1.0, std::fabs(c.number))
                       ? ""
                       : "expected " + c.word + " = " + shown(c.number) + ", got " + shown(v);
        }
        case ScenarioOp::ExpectAbsent:
            return PlayerPrefs::hasKey(c.word) ? "expected no key " + c.word + ", got one" : "";
        case ScenarioOp::ExpectLog: {
            auto at = findLog(c.text);
            if (!at) return "expected the log line " + shown(c.text) + ", got none after the cursor";
            // Moving past the match makes each line count once, so expecting the same text twice
            // needs two such lines.
            cursor_ = *at + 1;
            return "";
        }
        case ScenarioOp::ExpectNoLog:
            if (findLog(c.text)) return "expected no log line " + shown(c.text) + ", got one";
            // A line that went before it was looked at could have been the one.
            if (std::string lost = droppedSinceCursor(); !lost.empty())
                return "expected no log line " + shown(c.text) + ", got " + lost;
            return "";
        case ScenarioOp::ExpectScene: {
            const std::string& now = engine_.scenes().activeScene().name();
            return now == c.word ? "" : "expected scene " + c.word + ", got " + now;
        }
        case ScenarioOp::ExpectActive: {
            GameObject* g = findScenarioObject(engine_, c.word);
            // A missing object fails whichever state was wanted; it does not count as inactive.
            if (!g) return "expected " + c.word + " " + (c.text == "true" ? "active" : "inactive") + ", got no such object";
            bool want = c.text == "true";
            return g->activeInHierarchy() == want
                       ? ""
                       : "expected " + c.word + " " + (want ? "active" : "inactive") + ", got " + (want ? "inactive" : "active");
        }
        case ScenarioOp::ExpectText: {
            GameObject* g = findScenarioObject(engine_, c.word);
            Text* t = g ? g->getComponent<Text>() : nullptr;
            if (!t) return "expected the label " + c.word + " to show " + shown(c.text) + ", got no such label";
            return t->textUtf8() == c.text ? "" : "expected " + c.word + " to show " + shown(c.text) + ", got " + shown(t->textUtf8());
        }
        case ScenarioOp::ExpectTimescale:
            return std::fabs(Time::timeScale() - c.number) < 1e-4 ? ""
                                                                   : "expected time scale " + shown(c.number) + ", got " + shown(Time::timeScale());
        case ScenarioOp::ExpectVolume:
            return std::fabs(AudioListener::volume() - c.number) < 1e-4
                       ? ""
                       : "expected listener volume " + shown(c.number) + ", got " + shown(AudioListener::volume());
        case ScenarioOp::ExpectBanner: {
            // The local flag hides the formatting function of the same name inside this block. An
            // unset hook counts as hidden.
            bool shown = hooks_.bannerShown && hooks_.bannerShown();
            bool want = c.text == "shown";
            return shown == want ? "" : std::string("expected the banner ") + (want ? "shown" : "hidden") + ", got " + (shown ? "shown" : "hidden");
        }
        case ScenarioOp::ExpectInteractable: {
            Button* b = ui.findButton(c.word);
            if (!b) return "expected an active button bound to " + c.word + ", got none";
            bool can = b->isInteractable();
            bool want = c.text == "true";
            return can == want ? "" : "expected " + c.word + (want ? " interactable" : " not interactable") + ", got " + (can ? "interactable" : "not interactable");
        }
        case ScenarioOp::Slide: {
            UiActionResult r = UiFinger::current().setSlider(c.word, static_cast<float>(c.number));
            return r ? "" : "expected to move the slider " + c.word + ", got " + r.message();
        }
        case ScenarioOp::Bot:
            if (hooks_.setBot) hooks_.setBot(c.text == "on");
            return "";
        case ScenarioOp::UntilActive:
        case ScenarioOp::UntilInactive: {
            const bool want = c.op == ScenarioOp::UntilActive;
            // The lambdas hold c by reference across frames, which works because c is current_,
            // unchanged until the wait ends. A missing object satisfies neither wish, so waiting
            // for it to become inactive runs to the limit.
            return until(
                c.number,
                [this, &c, want] {
                    GameObject* g = findScenarioObject(engine_, c.word);
                    return g && g->activeInHierarchy() == want;
                },
                [this, &c, want] {
                    GameObject* g = findScenarioObject(engine_, c.word);
                    return "expected " + c.word + (want ? " active" : " inactive") + " within " + shown(c.number) + " s, got " +
                           (g ? (g->activeInHierarchy() ? "active" : "inactive") : "no such object");
                });
        }
        case ScenarioOp::UntilLog:
            return until(
                c.number,
                [this, &c] {
                    std::optional<std::size_t> at = findLog(c.text);
                    // The cursor moves only on a hit, so later log checks begin after this line.
                    if (at) cursor_ = *at + 1;
                    return at.has_value();
                },
                [&c] { return "expected the log line " + shown(c.text) + " within " + shown(c.number) + " s, got none"; });
        case ScenarioOp::UntilScene:
            return until(
                c.number, [this, &c] { return engine_.scenes().activeScene().name() == c.word; },
                [this, &c] {
                    return "expected scene " + c.word + " within " + shown(c.number) + " s, got " + engine_.scenes().activeScene().name();
                });
        default:
            break;
    }
    // The commands that read what the player sees and hears, what the game asked, or act directly.
    if (auto r = probeScene(engine_, hooks_, c)) return *r;
    if (auto r = records_.check(engine_, c)) return *r;
    // Marks get script time, frames run times the step, so their readings do not depend on how
    // fast the machine is.
    if (auto r = marks_.run(engine_, c, double(framesRun_) * dt_)) return *r;
    if (auto r = actOnGame(engine_, hooks_, c)) return *r;
    return "";
}

}  // namespace flume
