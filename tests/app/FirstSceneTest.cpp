// --scene starts the game in any scene; an unknown name stops the run with one line and exit code 2.
#include <gtest/gtest.h>

#include "app/host/GameSession.h"
#include "app/host/HeadlessRunner.h"

namespace flume {
namespace {

Options startingIn(const std::string& scene) {
    Options o;
    o.headless = true;
    o.prefs = ":memory:";
    o.scene = scene;
    return o;
}

TEST(FirstScene, TheGameStartsInTheSceneNamed) {
    for (const char* scene : {"Playground", "AdsTest", "MainMenu", "GamePlay"}) {
        GameSession session(startingIn(scene));
        ASSERT_EQ(session.start(), "");
        session.enterFirstScene();
        // Thirty ticks of 1/60 s give the scene half a second of game time, so errors from its
        // first frames are caught too, not only those from loading.
        for (int i = 0; i < 30; ++i) session.engine().tick(1.0f / 60);
        EXPECT_EQ(session.engine().scenes().activeScene().name(), scene);
        // The streamed message is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(session.capture()->errors().empty()) << scene << ": " << session.capture()->errors().front();
    }
    GameSession splash(startingIn(""));
    ASSERT_EQ(splash.start(), "");
    splash.enterFirstScene();
    EXPECT_EQ(splash.engine().scenes().activeScene().name(), "Splash");
}

TEST(FirstScene, AnUnknownSceneIsRefusedInOneLine) {
    // The name holds a real line break, which the message must show as a backslash and an n to
    // stay on one line.
    GameSession session(startingIn("Nowhere\nelse"));
    const std::string error = session.start();
    // rfind from position 0 can match only at the start, so this checks a prefix and leaves the
    // rest of the scene list open.
    EXPECT_EQ(error.rfind("flume: there is no scene \"Nowhere\\nelse\" (the scenes are AdsTest, GamePlay, ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(HeadlessRunner(startingIn("Nowhere")).run(), 2);
}

}  // namespace
}  // namespace flume
