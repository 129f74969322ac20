// Every button of the scenes a player sees (menus, stores, the level list, a level's dialogs, the
// surviving dialogs) is at least 44 points a side on the smallest phone the game is laid out for,
// 360x640 points: the least a fingertip hits without missing.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneRig.h"

namespace flume {
namespace {

constexpr float kFingertip = 44;

class TouchTargetTest : public test::SceneRig {
protected:
    // The buttons of `scene`, shown or not, that are smaller than a fingertip at 360x640.
    void expectFingertipButtons(const Scene& scene, const std::string& where) {
        for (const auto& go : scene.objects()) {
            if (!go->getComponent<Button>()) continue;
            const Rect r = go->getComponent<RectTransform>()->screenRect();
            EXPECT_GE(r.width, kFingertip) << where << ": " << go->name() << " is " << r.width << " wide";
            EXPECT_GE(r.height, kFingertip) << where << ": " << go->name() << " is " << r.height << " high";
        }
    }
};

TEST_F(TouchTargetTest, EveryButtonAPlayerMeetsIsAFingertipWideAndHighOnA360x640Phone) {
    ui().setScreenSize(360, 640);
    for (const char* scene : {"MainMenu", "ItemStore", "LevelSelection", "GamePlay"}) {
        load(scene);
        tick();
        expectFingertipButtons(engine->scenes().activeScene(), scene);
    }
    expectFingertipButtons(engine->scenes().persistentScene(), "the dialogs every scene keeps");
}

}  // namespace
}  // namespace flume
