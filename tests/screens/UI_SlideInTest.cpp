// The sliding panel: one screen off towards its side on every show, then a smoothstep share of
// the remaining way per frame along the slide's axis only.
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "screens/UI_SlideIn.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

class UI_SlideInTest : public test::EngineFixture {
protected:
    UI_SlideInTest() {
        UiSystem::current().setScreenSize(1080, 1920);
        canvas = make("Canvas");
        canvas->addComponent<Canvas>();
    }

    // A panel built hidden, as a scene builds it, then shown: the first show uses the scene's side.
    UI_SlideIn* show(SlideType side, float smooth, Vector2 rest = {0, 0}) {
        rect = RectTransform::create("Panel", canvas->transform());
        rect->anchoredPosition = rest;
        rect->gameObject()->setActive(false);
        UI_SlideIn* p = rect->gameObject()->addComponent<UI_SlideIn>();
        p->slideType = side;
        p->smooth = smooth;
        rect->gameObject()->setActive(true);
        return p;
    }

    void expectAt(Vector2 expected) {
        EXPECT_NEAR(rect->anchoredPosition.x, expected.x, 1e-3);
        EXPECT_NEAR(rect->anchoredPosition.y, expected.y, 1e-3);
    }

    GameObject* canvas = nullptr;
    RectTransform* rect = nullptr;
};

TEST_F(UI_SlideInTest, ShowsOneScreenOffAndGlidesOnItsAxisOnly) {
    struct Case {
        SlideType side;
        Vector2 shown;
    };
    const Case cases[] = {
        {SlideType::FromBottom, {100, 200 - 1920}},
        {SlideType::FromTop, {100, 200 + 1920}},
        {SlideType::FromLeft, {100 - 1080, 200}},
        {SlideType::FromRight, {100 + 1080, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side));
        show(c.side, 0.1f, {100, 200});
        expectAt(c.shown);
        tick();
        // smoothstep(0.1) = 0.028 of the remaining way, on the slide's axis.
        expectAt({c.shown.x + (100 - c.shown.x) * 0.028f, c.shown.y + (200 - c.shown.y) * 0.028f});
        Object::destroyImmediate(rect->gameObject());
    }
}

TEST_F(UI_SlideInTest, SmoothIsClampedAndEased) {
    struct Case {
        float smooth;
        float xAfterOneFrame;  // FromLeft, resting x 0: shown at -1080
    };
    const Case cases[] = {
        {0.0f, -1080}, {-1.0f, -1080}, {0.1f, -1080 + 30.24f}, {0.5f, -540}, {1.0f, 0}, {3.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smooth);
        show(SlideType::FromLeft, c.smooth);
        tick();
        expectAt({c.xAfterOneFrame, 0});
        Object::destroyImmediate(rect->gameObject());
    }
}

TEST_F(UI_SlideInTest, CloseWindowMovesTheGoalOfAVerticalPanelForGood) {
    UI_SlideIn* top = show(SlideType::FromTop, 1);
    tick();
    expectAt({0, 0});
    top->CloseWindow();
    tick();
    expectAt({0, 2400});
    // Shown again: from one screen above where it is, back to the closed goal.
    rect->gameObject()->setActive(false);
    rect->gameObject()->setActive(true);
    expectAt({0, 2400 + 1920});
    tick();
    expectAt({0, 2400});

    // A horizontal panel glides on x only, so the new goal's y never shows.
    show(SlideType::FromRight, 1, {0, 50})->CloseWindow();
    tick();
    expectAt({0, 50});
}

TEST_F(UI_SlideInTest, ReopeningBeforeArrivalStartsFromWhereItHadGot) {
    UI_SlideIn* p = show(SlideType::FromLeft, 0.1f);
    tick();
    expectAt({-1049.76f, 0});
    p->OpenWindow();  // from a button, mid-glide
    expectAt({-1049.76f - 1080, 0});
    tick();
    expectAt({(-1049.76f - 1080) * (1 - 0.028f), 0});
}

}  // namespace
}  // namespace flume
