// The player's window on SDL's offscreen driver, told it lost the focus in the middle of a race:
// the race pauses, whether a person plays it or a script drives the window, so that a script can
// check what a phone sent to the background does.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "app/host/HostLoop.h"
#include "app/player/Player.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFinger.h"
#include "platform/ui/UiSystem.h"
#include "support/OffscreenGl.h"

namespace flume {
namespace {

TEST(FocusLoss, ARaceInTheWindowPausesWhenTheWindowLosesTheFocus) {
    FLUME_NEED_GL(gl);
    const std::string script = testing::TempDir() + "focus-" + std::to_string(::getpid()) + ".scenario";
    std::ofstream(script) << "set-int Level_Number 1\nload GamePlay\nuntil-scene GamePlay 5\nwait 0.6\n"
                             "press gameManager.OK_Objective\nwait 60\n";
    for (const bool scripted : {false, true}) {
        SCOPED_TRACE(scripted ? "--window --script" : "a person at the window");
        Options options;
        options.prefs = ":memory:";
        if (scripted) {
            options.window = true;
            options.script = script;
        } else {
            options.scene = "MainMenu";
        }
        Player player(options);
        ASSERT_EQ(player.start(), 0);
        HostLoop loop(player.engine(), player);
        UiSystem& ui = player.engine().service<UiSystem>();
        if (!scripted) {
            // The person's way in, as the menu's buttons take it.
            PlayerPrefs::setInt("Level_Number", 1);
            player.engine().scenes().loadSceneNow("GamePlay");
            for (int i = 0; i < 60; ++i) ASSERT_TRUE(loop.step());
            ASSERT_TRUE(UiFinger::current().clickButton("gameManager.OK_Objective"));
        }
        // On to the ride: the pause button is there once the start countdown has ended. The window
        // runs on the wall clock, so the bound is in frames enough for the slowest machine.
        auto pauseShown = [&] {
            Button* b = ui.findButton("gameManager.Pause");
            return b && b->isInteractable() && b->gameObject()->activeInHierarchy();
        };
        for (int i = 0; i < 20000 && !pauseShown(); ++i) ASSERT_TRUE(loop.step());
        ASSERT_TRUE(pauseShown());
        ASSERT_EQ(Time::timeScale(), 1.0f);

        SDL_Event lost{};
        lost.type = SDL_WINDOWEVENT;
        lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        lost.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&lost);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop.step());
        EXPECT_EQ(Time::timeScale(), 0.0f) << "the race paused";
    }
    std::remove(script.c_str());
}

}  // namespace
}  // namespace flume
