// Hit testing and the draw list agree on what is on top at every point of the screen: canvases by
// sorting order, groups that let pointers through (and a group under them that ignores them),
// captions that do, controls without a graphic, nested canvases switched off, hidden panels,
// widgets on their way out, the UI changed between two tests.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/HitAgreement.h"

namespace flume {
namespace {

class HitTestTest : public test::UiFixture {
protected:
    int expectAgreementEverywhere(const char* when) { return test::expectHitsAgreeEverywhere(ui(), when); }
    GameObject* canvasAt(const std::string& name, int sortingOrder) {
        GameObject* go = make(name);
        go->addComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }
};

TEST_F(HitTestTest, FindsWhatTheDrawListHasOnTop) {
    panel("Back");
    Button* a = button("A", {100, 100, 400, 300});
    RectTransform* caption = RectTransform::create("Caption", a->transform());
    caption->stretch();
    caption->gameObject()->addComponent<Text>()->raycastTarget = false;

    RectTransform* through = widget("Through", {300, 200, 400, 400});
    through->gameObject()->addComponent<Image>();
    through->gameObject()->addComponent<CanvasGroup>()->blocksRaycasts = false;
    RectTransform* again = widget("Again", {50, 50, 100, 100}, through->transform());
    again->gameObject()->addComponent<Image>();
    again->gameObject()->addComponent<CanvasGroup>()->ignoreParentGroups = true;

    RectTransform* bare = widget("Bare", {600, 600, 200, 200});
    bare->gameObject()->addComponent<Button>();

    GameObject* off = make("Off", canvasObject->transform());
    off->addComponent<Canvas>()->setEnabled(false);
    panel("UnderOff", off->transform());
    GameObject* nested = make("Nested", canvasObject->transform());
    nested->addComponent<Canvas>();
    widget("InNested", {700, 1200, 200, 200}, nested->transform())->gameObject()->addComponent<Image>();

    Image* hidden = panel("Hidden");
    hidden->gameObject()->setActive(false);
    Image* leaving = panel("Leaving");
    Object::destroy(leaving);  // marked; gone at the end of the frame

    GameObject* top = canvasAt("Top", 1);
    widget("Popup", {500, 900, 300, 300}, top->transform())->gameObject()->addComponent<Image>();
    GameObject* bottom = canvasAt("Bottom", -1);
    panel("Floor", bottom->transform());

    EXPECT_EQ(ui().raycast({200, 150}), a->gameObject()) << "the caption lets the press through";
    EXPECT_EQ(ui().raycast({400, 200}), a->gameObject()) << "so does the group over it";
    EXPECT_EQ(ui().raycast({375, 275}), again->gameObject());
    EXPECT_EQ(ui().raycast({700, 700}), bare->gameObject());
    EXPECT_EQ(ui().raycast({650, 1000}), top->transform()->getChild(0)->gameObject());
    expectAgreementEverywhere("as built");

    // Changes between two tests, with no frame in between.
    hidden->gameObject()->setActive(true);
    EXPECT_EQ(ui().raycast({200, 150}), hidden->gameObject());
    expectAgreementEverywhere("a panel shown");
    hidden->raycastTarget = false;
    a->rectTransform()->anchoredPosition = {900, 1700};
    top->getComponent<Canvas>()->sortingOrder = -2;
    expectAgreementEverywhere("moved and reordered");
    ui().setScreenSize(540, 1200);
    EXPECT_GT(expectAgreementEverywhere("on another screen"), 0);
}

}  // namespace
}  // namespace flume
