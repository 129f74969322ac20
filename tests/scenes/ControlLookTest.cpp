// What the controls of the real scenes look like in their states: a button that cannot be pressed
// is drawn dimmed with its caption, a held turn control is drawn held with its caption.
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/UiFinger.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

class ControlLookTest : public test::EngineFixture {
protected:
    void SetUp() override {
        previous_ = PlayerPrefs::use(&store_);
        std::string error;
        auto content = GameContent::load(ContentLoader::defaultDirectory(), error);
        ASSERT_TRUE(content) << error;
        Application::setPlatform(RuntimePlatform::Android);
        registerGameScenes(engine->scenes(), content);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine.reset();
        PlayerPrefs::use(previous_);
    }

    struct Look {
        int items = 0, dimmed = 0, held = 0;
    };
    // How the graphics of the object named `name` and of everything under it are drawn.
    Look look(const std::string& name) {
        Look l;
        for (const UiDrawItem& item : ui().drawList()) {
            if (!item.graphic) continue;
            bool under = false;
            for (GameObject* g = item.object; g && !under; g = g->parentObject()) under = g->name() == name;
            if (!under) continue;
            ++l.items;
            l.dimmed += item.dimmed;
            l.held += item.held;
        }
        return l;
    }
    UiSystem& ui() { return engine->service<UiSystem>(); }

    PrefStore store_;
    PrefStore* previous_ = nullptr;
};

TEST_F(ControlLookTest, LockedLevelsAreDimmedAndTheOpenOneIsNot) {
    engine->scenes().loadSceneNow("MainMenu");
    tick(2);
    ASSERT_TRUE(UiFinger::current().clickButton("Experience.I_Agree"));
    ASSERT_TRUE(UiFinger::current().clickButton("MainMenuController.mainToStoreNext"));
    ASSERT_TRUE(UiFinger::current().clickButton("StoreManager.Select"));
    tick();
    Look open = look("LevelButton1"), locked = look("LevelButton2");
    ASSERT_GE(locked.items, 2);  // the button and its caption at least
    EXPECT_EQ(locked.dimmed, locked.items);
    EXPECT_EQ(open.dimmed, 0);
    EXPECT_EQ(open.held + locked.held, 0);
}

TEST_F(ControlLookTest, AHeldTurnControlIsDrawnHeldUntilLetGo) {
    engine->scenes().loadSceneNow("GamePlay");
    runFor(0.6f);
    ASSERT_TRUE(UiFinger::current().clickButton("gameManager.OK_Objective"));
    runFor(4);  // the start countdown
    const char* left = "gameManager.RotationPlayerLeft(true)";
    ASSERT_TRUE(UiFinger::current().holdControl(left));
    tick();
    Look held = look("TurnLeft");
    ASSERT_GE(held.items, 2);
    EXPECT_EQ(held.held, held.items);
    EXPECT_EQ(look("TurnRight").held, 0);
    ASSERT_TRUE(UiFinger::current().releaseControl(left));
    tick();
    EXPECT_EQ(look("TurnLeft").held, 0);
}

}  // namespace
}  // namespace flume
