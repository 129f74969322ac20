// Widget rectangles through anchors, pivots and parents, and the canvas scale on other screens.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/ui/Screen.h"

namespace flume {
namespace {

class RectTransformTest : public test::UiFixture {};

// Compares side by side, so a failure shows which value is off, and allows a thousandth of a unit
// for float rounding in the anchor arithmetic.
void expectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

TEST_F(RectTransformTest, LayoutTable) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;  // canvas units
    };
    // y grows upwards from the bottom-left corner of a 1080 x 1920 canvas. The first row: anchor
    // point (540, 960) plus the offset (10, 20) is (550, 980), less pivot times size (100, 50)
    // gives (450, 930). Where the anchors are apart, sizeDelta is added to the span between them:
    // 1080 - 20 = 1060 wide. The third row hangs from the top: 1920 - 30 - 50 = 1840.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100}, {450, 930, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1060, 1880}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {30, -30}, {100, 50}, {30, 1840, 100, 50}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150}, {0, 0, 1080, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = RectTransform::create(c.what, canvasObject->transform());
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        expectRect(rt->canvasRect(), c.expected);
        expectRect(rt->screenRect(), c.expected);  // the reference screen: one pixel per unit
        // The local rectangle is measured from the pivot, so the centred row gives {-100, -50,
        // 200, 100}.
        expectRect(rt->rect(), {-c.expected.width * c.pivot.x, -c.expected.height * c.pivot.y,
                                c.expected.width, c.expected.height});
    }
}

TEST_F(RectTransformTest, NestedInParentRectangle) {
    RectTransform* parent = widget("Parent", {100, 100, 400, 400});
    // An object without a rectangle between them is skipped.
    GameObject* group = make("Group", parent->transform());
    RectTransform* child = RectTransform::create("Child", group->transform());
    // Pinned by its top-right corner to the parent's, at (500, 500), so the 50-unit square starts
    // at 450.
    child->anchorMin = child->anchorMax = child->pivot = {1, 1};
    child->sizeDelta = {50, 50};
    expectRect(child->canvasRect(), {450, 450, 50, 50});
    EXPECT_EQ(child->parentRect(), parent);
    EXPECT_EQ(child->canvas(), canvas);
}

TEST_F(RectTransformTest, CanvasScalesToTheScreen) {
    RectTransform* rt = widget("W", {450, 930, 200, 100});
    // Half the reference in both directions, so the scale is 0.5 whichever side is matched.
    ui().setScreenSize(540, 960);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    expectRect(rt->screenRect(), {225, 465, 100, 50});
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);

    // A square window: halfway (in log terms) between fitting the width and the height.
    ui().setScreenSize(1080, 1080);
    // The width ratio is 1 and the height ratio 1080 / 1920 = 0.5625; halfway in log terms is
    // their geometric mean, 0.75. The canvas is then 1080 / 0.75 = 1440 units a side.
    EXPECT_NEAR(canvas->scaleFactor(), 0.75f, 1e-5);
    expectRect(canvas->canvasRect(), {0, 0, 1440, 1440});
    // Expanded: the whole 1080 x 1920 reference on the screen, the spare width beside it.
    canvas->screenMatchMode = ScreenMatchMode::Expand;
    // Expand takes the smaller of the two ratios, which gives 1080 / 0.5625 = 1920 units.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5625f);
    expectRect(canvas->canvasRect(), {0, 0, 1920, 1920});
    canvas->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;

    // A zero side is refused with an error and the previous size stays in force.
    ui().setScreenSize(0, 100);
    EXPECT_EQ(takeErrors(), std::vector<std::string>{"UI: refused screen size 0x100"});
    EXPECT_EQ(Screen::width(), 1080);
}

TEST_F(RectTransformTest, OutsideACanvasThereIsNoScreenRectangle) {
    // Created without a parent, so there is no canvas above it; screenRect then gives an empty
    // default rectangle.
    RectTransform* loose = RectTransform::create("Loose");
    EXPECT_EQ(loose->canvas(), nullptr);
    EXPECT_EQ(loose->screenRect(), Rect());
}

}  // namespace
}  // namespace flume
