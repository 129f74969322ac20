// A dialog that comes up over another one hides it whole, on any phone shape, so that the player
// sees one set of buttons: after a wipe-out the rewarded offer and then the reward come up over
// the fail panel (its RETRY and MENU), and the rating prompt over the completion panel.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/ui/RectTransform.h"
#include "scenes/SceneRig.h"

namespace flume {
namespace {

class StackedDialogTest : public test::SceneRig {
protected:
    Rect rectOf(const std::string& name) {
        GameObject* go = find(name);
        RectTransform* r = go ? go->getComponent<RectTransform>() : nullptr;
        EXPECT_NE(r, nullptr) << name;
        return r ? r->screenRect() : Rect{};
    }
};

TEST_F(StackedDialogTest, APromptOverAPanelCoversItWhole) {
    load("GamePlay");
    struct Stack {
        const char* panel;  // shown first
        const char* box;
        const char* popup;  // shown over it
        const char* popupBox;
    };
    const Stack stacks[] = {
        {"FailPanel", "FailPanelBox", "UnlockLevelPopup", "UnlockLevelBox"},
        {"FailPanel", "FailPanelBox", "YourRewardIsHere", "RewardBox"},
        {"CompletePanel", "CompletePanelBox", "RatePanel", "RatePanelBox"},
    };
    for (const Stack& s : stacks) {
        find(s.panel)->setActive(true);
        find(s.popup)->setActive(true);
        for (auto [w, h] : {std::pair{1080, 1920}, {1080, 2160}, {1080, 2520}, {720, 1280}, {540, 960}}) {
            ui().setScreenSize(w, h);
            const Rect under = rectOf(s.box), over = rectOf(s.popupBox);
            EXPECT_TRUE(over.xMin() <= under.xMin() && over.xMax() >= under.xMax() && over.yMin() <= under.yMin() &&
                        over.yMax() >= under.yMax())
                << s.popupBox << " leaves part of " << s.box << " showing at " << w << "x" << h << ": it spans y "
                << over.yMin() << " to " << over.yMax() << ", the panel " << under.yMin() << " to " << under.yMax();
        }
        find(s.popup)->setActive(false);
        find(s.panel)->setActive(false);
    }
}

}  // namespace
}  // namespace flume
