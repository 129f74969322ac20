// The player's window on SDL's offscreen driver, fed SDL's own finger events: a tap that reaches
// the window in the frame its canvas changes size (a phone's browser lowering the pixel ratio to
// keep the frame rate, a phone turned) lands where the finger was, on the layout that frame has.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/host/HostLoop.h"
#include "app/player/Player.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFinger.h"
#include "platform/ui/UiSystem.h"
#include "support/OffscreenGl.h"

namespace flume {
namespace {

// A finger's SDL event at a point of the screen given as fractions across and down from the top.
SDL_Event finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1;
    return e;
}

TEST(ResizeTap, ATapInTheFrameTheWindowChangesSizeLandsOnWhatTheFingerTouched) {
    FLUME_NEED_GL(gl);  // the offscreen driver, with a GL context the player can draw with
    // The 360x760 phone at pixel ratio 2, brought down to 1.2 while the finger taps SELECT.
    const struct {
        int width, height;
    } from{720, 1520}, to{432, 912};
    Options options;
    options.prefs = ":memory:";
    options.scene = "MainMenu";
    options.width = from.width;
    options.height = from.height;
    Player player(options);
    ASSERT_EQ(player.start(), 0);
    HostLoop loop(player.engine(), player);
    UiSystem& ui = player.engine().service<UiSystem>();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(loop.step());
    };
    frames(5);
    ASSERT_TRUE(UiFinger::current().clickButton("Experience.I_Agree"));
    frames(5);
    ASSERT_TRUE(UiFinger::current().clickButton("MainMenuController.mainToStoreNext"));
    frames(60);
    ASSERT_EQ(ui.screenWidth(), from.width);
    Button* select = ui.findButton("StoreManager.Select");
    ASSERT_TRUE(select && select->isInteractable());
    const Vector2 c = select->rectTransform()->screenRect().center();
    const float x = c.x / float(ui.screenWidth()), y = 1 - c.y / float(ui.screenHeight());

    SDL_Event down = finger(SDL_FINGERDOWN, x, y), up = finger(SDL_FINGERUP, x, y);
    SDL_PushEvent(&down);
    SDL_PushEvent(&up);
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), to.width, to.height);
    frames(3);

    EXPECT_EQ(ui.screenWidth(), to.width) << "the window took its new size";
    EXPECT_TRUE(ui.findButton("levelManager1.levelSetting(1)")) << "SELECT took the tap: the level list shows";
}

}  // namespace
}  // namespace flume
