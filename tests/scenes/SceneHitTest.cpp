// Hit testing on the game's own screens finds what the draw list has on top everywhere: the menu,
// the race with its controls (one of them held), the pause panel over the race.
#include "SceneRig.h"
#include "support/HitAgreement.h"

namespace flume {
namespace {

class SceneHitTest : public test::SceneRig {
protected:
    UiSystem& ui() { return engine->service<UiSystem>(); }
};

TEST_F(SceneHitTest, TheMenuAndTheRaceAgreeWithTheirDrawLists) {
    loadMenu();
    EXPECT_GT(test::expectHitsAgreeEverywhere(ui(), "main menu"), 0);

    load("GamePlay");
    runFor(0.6f);
    EXPECT_GT(test::expectHitsAgreeEverywhere(ui(), "objective panel"), 0);
    press("gameManager.OK_Objective");
    runFor(4);  // the start countdown
    ASSERT_TRUE(UiFinger::current().holdControl("gameManager.RotationPlayerLeft(true)"));
    tick();
    EXPECT_GT(test::expectHitsAgreeEverywhere(ui(), "race, turning left"), 0);
    ASSERT_TRUE(UiFinger::current().releaseControl("gameManager.RotationPlayerLeft(true)"));
    press("gameManager.Pause");
    tick();
    EXPECT_GT(test::expectHitsAgreeEverywhere(ui(), "paused"), 0);
}

}  // namespace
}  // namespace flume
