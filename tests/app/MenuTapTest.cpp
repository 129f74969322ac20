// A player's taps through the real menus, from the first start's consent question to a level's
// start, each taken by the first tap however the finger makes it: down and up within one frame,
// one very long frame between them, the finger sliding a few pixels, the tap put down the moment
// the control shows (panels sliding in, the showroom gliding, the bars filling), on the phone
// shapes the game is played on.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/host/GameSession.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/loading/LoadingScreenLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace flume {
namespace {

constexpr float kDt = 1.0f / 60;

struct TapStyle {
    const char* name;
    bool settle;  // waits for the control to hold still before the tap, as a player's eye does
    // The finger's events at `at` and the frames they fall in.
    std::function<void(ScriptedInputBackend&, Engine&, Vector2 at)> tap;
};

// Down and up before the same frame.
void quickTap(ScriptedInputBackend& in, Engine& e, Vector2 at) {
    in.touchBegin(1, at);
    in.touchEnd(1);
    e.tick(kDt);
}

const TapStyle kStyles[] = {
    {"down and up in one frame", true, quickTap},
    {"a quarter-second frame between down and up", true,
     [](ScriptedInputBackend& in, Engine& e, Vector2 at) {
         in.touchBegin(1, at);
         e.tick(0.25f);
         in.touchEnd(1);
         e.tick(0.1f);
     }},
    {"the finger slides a few pixels", true,
     [](ScriptedInputBackend& in, Engine& e, Vector2 at) {
         in.touchBegin(1, at);
         e.tick(kDt);
         in.touchMove(1, at + Vector2{4, -3});
         e.tick(kDt);
         in.touchMove(1, at + Vector2{7, -6});
         in.touchEnd(1);
         e.tick(kDt);
     }},
    {"tapped the moment the control shows", false, quickTap},
};

struct Shape {
    int width, height;
};
// 9:16 at pixel ratio 3, the 360x760 phone at ratio 2, 9:21 at ratio 3.
const Shape kShapes[] = {{1080, 1920}, {720, 1520}, {1080, 2520}};

class MenuTapTest : public ::testing::Test {
protected:
    void start(Shape shape) {
        Options options;
        options.headless = true;
        options.prefs = ":memory:";
        session = std::make_unique<GameSession>(options);
        ASSERT_EQ(session->start(), "");
        ui().setScreenSize(shape.width, shape.height);
        session->enterFirstScene();
    }
    Engine& engine() { return session->engine(); }
    UiSystem& ui() { return engine().service<UiSystem>(); }
    ScriptedInputBackend& input() { return *engine().service<InputSystem>().scripted(); }

    // The centre of the button bound to `handler` while a finger there would press it (it is
    // interactable and nothing covers it), else none.
    std::optional<Vector2> centre(const std::string& handler) {
        Button* b = ui().findButton(handler);
        if (!b || !b->isInteractable()) return std::nullopt;
        const Vector2 c = b->rectTransform()->screenRect().center();
        if (UiSystem::pointerTarget(ui().raycast(c)) != b->gameObject()) return std::nullopt;
        return c;
    }
    // Frames until the button shows (and, when asked, holds still for two frames).
    std::optional<Vector2> waitFor(const std::string& handler, bool settle) {
        std::optional<Vector2> last;
        int still = 0;
        for (int frame = 0; frame < 60 * 15; ++frame) {
            std::optional<Vector2> now = centre(handler);
            if (now && !settle) return now;
            still = now && last && *now == *last ? still + 1 : 0;
            if (still >= 2) return now;
            last = now;
            engine().tick(kDt);
        }
        return std::nullopt;
    }

    std::unique_ptr<GameSession> session;
};

TEST_F(MenuTapTest, EveryMenuTapIsTakenByTheFirstTap) {
    // Each tap and what shows that it was taken.
    struct Step {
        const char* handler;
        std::function<bool()> taken;
    };
    auto shows = [this](const char* next) { return [this, next] { return centre(next).has_value(); }; };
    const Step steps[] = {
        {"Experience.I_Agree", shows("MainMenuController.mainToStoreNext")},
        {"MainMenuController.mainToStoreNext", shows("StoreManager.Select")},
        {"StoreManager.Select", shows("levelManager1.levelSetting(1)")},
        {"levelManager1.levelSetting(1)", shows("levelManager1.Next")},  // NEXT waits for a chosen level
        {"levelManager1.Next", [] { return LoadingScreenLoader::isLoading(); }},
    };
    for (const Shape& shape : kShapes) {
        for (const TapStyle& style : kStyles) {
            SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + ", " + style.name);
            start(shape);
            for (const Step& step : steps) {
                std::optional<Vector2> at = waitFor(step.handler, style.settle);
                ASSERT_TRUE(at) << step.handler << " never showed";
                ASSERT_FALSE(step.taken()) << "what " << step.handler << " leads to shows before its tap";
                style.tap(input(), engine(), *at);
                for (int frame = 0; frame < 10 && !step.taken(); ++frame) engine().tick(kDt);
                ASSERT_TRUE(step.taken()) << "the tap on " << step.handler << " did nothing";
            }
        }
    }
}

}  // namespace
}  // namespace flume
