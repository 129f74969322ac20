// Buttons pressed by binding name as a finger would: interactable state, widgets drawn on top,
// canvas groups, drawing order across canvases.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFinger.h"

namespace flume {
namespace {

using Status = UiActionResult::Status;

class ButtonTest : public test::UiFixture {
protected:
    // The handler calls so far, in order, each as the method's name and then its argument if it
    // has one, such as "levelSetting 3".
    std::vector<std::string> clicks() const { return handlers->calls; }
};

// The argument is part of the name a button is looked up by: strings are quoted, booleans spelled
// out and a plain name gets no brackets, so two buttons sharing a method are told apart by their
// argument.
TEST(BindingNames, FormatTheFixedArgumentAsTheSceneGivesIt) {
    EXPECT_EQ(bindingName("gameManager.OK_Objective"), "gameManager.OK_Objective");
    EXPECT_EQ(bindingName("levelManager1.levelSetting", 3), "levelManager1.levelSetting(3)");
    EXPECT_EQ(bindingName("gameManager.RotationPlayer", true), "gameManager.RotationPlayer(true)");
    EXPECT_EQ(bindingName("gameManager.RotationPlayer", false), "gameManager.RotationPlayer(false)");
    EXPECT_EQ(bindingName("playerStoreManager.BtnController", "Next"),
              "playerStoreManager.BtnController(\"Next\")");
    EXPECT_EQ(bindingName("SoundsManager.Play_Sound", 0.5f), "SoundsManager.Play_Sound(0.5)");
}

TEST_F(ButtonTest, BindingsCarryTheirNameAndArgument) {
    Button* b = button("Levels", {100, 100, 200, 100});
    // The fixture's button comes with a binding of its own, which would otherwise count towards
    // the size below.
    b->onClick.clear();
    b->onClick.bind(handlers, "levelManager1.levelSetting", &test::Handlers::levelSetting, 3);
    b->onClick.bind(handlers, "playerStoreManager.BtnController", &test::Handlers::BtnController, "Next");
    ASSERT_EQ(b->onClick.size(), 2u);
    EXPECT_EQ(b->onClick.entries()[1].handlerName, "playerStoreManager.BtnController(\"Next\")");

    // The name of one binding finds the button, but the press runs the whole list in the order it
    // was bound, so BtnController is called as well.
    EXPECT_TRUE(UiFinger::current().clickButton("levelManager1.levelSetting(3)"));
    EXPECT_EQ(clicks(), (std::vector<std::string>{"levelSetting 3", "BtnController Next"}));
    // A different argument makes a different name, so this is NotFound rather than a press of the
    // button bound with 3.
    EXPECT_EQ(UiFinger::current().clickButton("levelManager1.levelSetting(4)").status, Status::NotFound);
    EXPECT_EQ(UiFinger::current().clickButton("levelManager1.levelSetting(4)").message(),
              "no active control bound to levelManager1.levelSetting(4)");
}

TEST_F(ButtonTest, ABindingToADestroyedComponentIsSkipped) {
    button("OK", {100, 100, 200, 100});
    // The entry outlives its target: the button is still found by the binding's name and the press
    // succeeds, while the call into the destroyed component is left out.
    Object::destroyImmediate(handlers);
    EXPECT_TRUE(UiFinger::current().clickButton("gameManager.OK_Objective"));
}

TEST_F(ButtonTest, NonInteractableButtonIgnoresFingersAndTools) {
    Button* b = button("OK", {100, 100, 200, 100});
    b->setInteractable(false);
    // The point is the middle of the button (100 + 200 / 2, 100 + 100 / 2), tried both as a tap
    // and as raw touches, which the tick below takes in.
    UiFinger::current().tapAt({200, 150});
    script().touchBegin(0, {200, 150});
    script().touchEnd(0);
    tick();
    EXPECT_TRUE(clicks().empty());
    UiActionResult r = UiFinger::current().clickButton("gameManager.OK_Objective");
    EXPECT_EQ(r.status, Status::NotInteractable);
    EXPECT_EQ(r.message(), "gameManager.OK_Objective is not interactable");

    b->setInteractable(true);
    // The same touches now click, which shows that the silence above came from the interactable
    // flag and not from a missed position.
    script().touchBegin(0, {200, 150});
    script().touchEnd(0);
    tick();
    EXPECT_EQ(clicks(), std::vector<std::string>{"OK_Objective"});
}

// Each case changes one thing about a panel laid over the button. The panel is made after the
// button, so left alone it is drawn on top and takes the press. Being invisible is not enough to
// let a press through: at alpha 0 the panel still blocks, and only the group's blocksRaycasts, the
// raycast target flag, hiding, disabling or drawing order change that.
TEST_F(ButtonTest, WhatCoversTheButtonDecides) {
    struct Case {
        const char* what;
        void (*cover)(Image& panel);
        Status expected;
    };
    const Case cases[] = {
        {"panel on top", [](Image&) {}, Status::Blocked},
        {"panel hidden", [](Image& p) { p.gameObject()->setActive(false); }, Status::Ok},
        {"panel not a raycast target", [](Image& p) { p.raycastTarget = false; }, Status::Ok},
        {"panel image disabled", [](Image& p) { p.setEnabled(false); }, Status::Ok},
        {"panel in a group that lets pointers through",
         [](Image& p) { p.gameObject()->addComponent<CanvasGroup>()->blocksRaycasts = false; }, Status::Ok},
        {"panel transparent, still blocking",
         [](Image& p) { p.gameObject()->addComponent<CanvasGroup>()->setAlpha(0); }, Status::Blocked},
        {"panel drawn first", [](Image& p) { p.transform()->setSiblingIndex(0); }, Status::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        handlers->calls.clear();
        Button* b = button("OK", {100, 100, 200, 100});
        Image* p = panel("Panel");
        c.cover(*p);
        UiActionResult r = UiFinger::current().clickButton("gameManager.OK_Objective");
        EXPECT_EQ(r.status, c.expected) << r.message();
        if (c.expected == Status::Blocked) {
            EXPECT_EQ(r.blocker, "Panel");
            EXPECT_EQ(r.message(), "gameManager.OK_Objective is blocked by Panel");
            EXPECT_TRUE(clicks().empty());
        } else {
            EXPECT_EQ(clicks(), std::vector<std::string>{"OK_Objective"});
        }
        // Both go at once, since the next case makes a button with the same binding name, and a
        // leftover button or panel would decide its result.
        Object::destroyImmediate(b->gameObject());
        Object::destroyImmediate(p->gameObject());
    }
}

TEST_F(ButtonTest, TextOnTheButtonPassesThePressToIt) {
    Button* b = button("OK", {100, 100, 200, 100});
    RectTransform* label = RectTransform::create("Label", b->transform());
    label->stretch();
    label->gameObject()->addComponent<Text>()->setText("OK");
    // The raycast gives the label, not the button; the press must still count, because the label
    // is a child of the button.
    EXPECT_EQ(ui().raycast({200, 150}), label->gameObject());
    EXPECT_TRUE(UiFinger::current().clickButton("gameManager.OK_Objective"));
    EXPECT_EQ(clicks(), std::vector<std::string>{"OK_Objective"});
}

TEST_F(ButtonTest, CanvasGroupsAboveTheButton) {
    RectTransform* group = widget("Group", {0, 0, 1080, 1920});
    CanvasGroup* outer = group->gameObject()->addComponent<CanvasGroup>();
    Button* b = button("OK", {100, 100, 200, 100}, group->transform());
    CanvasGroup* inner = b->gameObject()->addComponent<CanvasGroup>();
    outer->setAlpha(0.5f);
    inner->setAlpha(0.5f);
    // Only the button is drawn, as the group's rectangle has no graphic, and the alphas of nested
    // groups multiply: 0.5 * 0.5 = 0.25.
    auto items = ui().drawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);

    // One group above that is not interactable is enough to lock the button, though its own flag
    // and its inner group still allow presses.
    outer->interactable = false;
    EXPECT_FALSE(b->isInteractable());
    EXPECT_EQ(UiFinger::current().clickButton("gameManager.OK_Objective").status, Status::NotInteractable);
    UiFinger::current().tapAt({200, 150});
    EXPECT_TRUE(clicks().empty());

    // The inner group now cuts the button off from the outer one, which itself stays locked.
    inner->ignoreParentGroups = true;
    EXPECT_TRUE(b->isInteractable());
    EXPECT_TRUE(UiFinger::current().clickButton("gameManager.OK_Objective"));
    // Alpha is held to at most 1, so 3 reads back as 1.
    outer->setAlpha(3);
    EXPECT_FLOAT_EQ(outer->alpha(), 1.0f);
}

// Three buttons share one binding name. The inactive one is not among the matches, the locked one
// is, hence two; the single lookup passes over the locked one, though it was made first, for the
// one that can be pressed.
TEST_F(ButtonTest, TheActiveInteractableMatchIsPressed) {
    Button* hidden = button("Hidden", {100, 100, 200, 100});
    Button* locked = button("Locked", {400, 100, 200, 100});
    Button* open = button("Open", {700, 100, 200, 100});
    hidden->gameObject()->setActive(false);
    locked->setInteractable(false);
    EXPECT_EQ(ui().findButton("gameManager.OK_Objective"), open);
    EXPECT_EQ(ui().findButtons("gameManager.OK_Objective").size(), 2u);
    EXPECT_TRUE(UiFinger::current().clickButton("gameManager.OK_Objective"));
    EXPECT_EQ(clicks().size(), 1u);
}

// Both panels are made after the button, so creation order alone would put them on top; the
// canvas's sorting order decides instead, with -1 under the button and 5 over it.
TEST_F(ButtonTest, CanvasesDrawBySortingOrder) {
    button("OK", {100, 100, 200, 100});
    GameObject* below = make("Below");
    below->addComponent<Canvas>()->sortingOrder = -1;
    panel("BelowPanel", below->transform());
    EXPECT_TRUE(UiFinger::current().clickButton("gameManager.OK_Objective"));

    GameObject* above = make("Above");
    above->addComponent<Canvas>()->sortingOrder = 5;
    panel("AbovePanel", above->transform());
    UiActionResult r = UiFinger::current().clickButton("gameManager.OK_Objective");
    EXPECT_EQ(r.status, Status::Blocked);
    EXPECT_EQ(r.blocker, "AbovePanel");
    // Disabling the canvas alone takes its panel out of the way, with the panel's object still
    // active.
    above->getComponent<Canvas>()->setEnabled(false);
    EXPECT_TRUE(UiFinger::current().clickButton("gameManager.OK_Objective"));
}

TEST_F(ButtonTest, AButtonOffTheScreenCannotBePressed) {
    // The button spans x from 2000 to 2200, past the right edge of the screen, and gets a status
    // of its own instead of counting as blocked or not found.
    button("OK", {2000, 100, 200, 100});
    EXPECT_EQ(UiFinger::current().clickButton("gameManager.OK_Objective").status, Status::OffScreen);
}

TEST_F(ButtonTest, AHandlerMayDestroyTheButton) {
    Button* b = button("OK", {100, 100, 200, 100});
    // The handler destroys the button that owns the very list being run, so the press must finish
    // without relying on either. The object's pointer is captured beforehand, and as the
    // destruction is immediate the lookup below already finds nothing.
    b->onClick.add("test.destroy", [go = b->gameObject()] { Object::destroyImmediate(go); });
    EXPECT_TRUE(UiFinger::current().clickButton("test.destroy"));
    EXPECT_EQ(ui().findButton("test.destroy"), nullptr);
}

}  // namespace
}  // namespace flume
