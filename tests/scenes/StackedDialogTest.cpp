// A dialog that comes up over another one hides it whole: after a wipe-out the rewarded offer and
// then the reward come up over the fail panel, and no part of the fail panel (its RETRY and MENU)
// shows beside them, on any phone shape, so that the player sees one set of buttons.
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

TEST_F(StackedDialogTest, TheOfferAndTheRewardCoverTheFailPanelWhole) {
    load("GamePlay");
    find("FailPanel")->setActive(true);
    for (const char* popup : {"UnlockLevelPopup", "YourRewardIsHere"}) find(popup)->setActive(true);
    for (auto [w, h] : {std::pair{1080, 1920}, {1080, 2160}, {1080, 2520}, {720, 1280}, {540, 960}}) {
        ui().setScreenSize(w, h);
        const Rect fail = rectOf("FailPanelBox");
        for (const char* box : {"UnlockLevelBox", "RewardBox"}) {
            const Rect over = rectOf(box);
            EXPECT_TRUE(over.xMin() <= fail.xMin() && over.xMax() >= fail.xMax() && over.yMin() <= fail.yMin() &&
                        over.yMax() >= fail.yMax())
                << box << " leaves part of the fail panel showing at " << w << "x" << h << ": it spans y " << over.yMin()
                << " to " << over.yMax() << ", the fail panel " << fail.yMin() << " to " << fail.yMax();
        }
    }
}

}  // namespace
}  // namespace flume
