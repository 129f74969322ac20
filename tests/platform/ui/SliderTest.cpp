// Slider values: clamping and rounding, who is notified and when, fingers and tools.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFinger.h"

namespace flume {
namespace {

class SliderTest : public test::UiFixture {
protected:
    // The slider runs from x 140 to 940, so 8 pixels are a hundredth of the way. Tests that set no
    // range rely on the default of 0 to 1.
    SliderTest() {
        RectTransform* rt = widget("Sounds", {140, 900, 800, 60});
        slider = rt->gameObject()->addComponent<Slider>();
    }
    Slider* slider = nullptr;
};

// One slider goes through every case and carries its value and range over, so setValue comes last,
// once the case's limits and rounding are all in place.
TEST_F(SliderTest, ValueIsClampedAndRounded) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    const Case cases[] = {
        {0, 1, false, 1.5f, 1},          {0, 1, false, -2, 0},   {0, 1, false, 0.3f, 0.3f},
        {0, 10, true, 3.4f, 3},          {0, 10, true, 2.5f, 2}, {0, 10, true, 3.5f, 4},  // halves to even
        {-80, 0, false, -12.3f, -12.3f}, {-80, 0, false, 5, 0},  {1, 5, true, -3, 1},
    };
    for (const Case& c : cases) {
        slider->setMinValue(c.min);
        slider->setMaxValue(c.max);
        slider->setWholeNumbers(c.whole);
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected)
            << "set " << c.set << " in [" << c.min << ", " << c.max << "]";
    }
}

TEST_F(SliderTest, HandlersSeeTheNewValueInBindingOrderAndOnlyOnChange) {
    std::vector<std::string> seen;
    // Reading slider->value() inside the handler shows that the new value is stored before anyone
    // is told.
    slider->onValueChanged.add("first", [&](float v) {
        seen.push_back("first " + std::to_string(v) + " holds " + std::to_string(slider->value()));
    });
    slider->onValueChanged.add("second", [&](float v) { seen.push_back("second " + std::to_string(v)); });
    // Of these four calls only two notify: 0.5, and 7 clamped to 1. The final 1 equals what is
    // already held. Each change reaches first and then second before the next one starts.
    slider->setValue(0.5f);
    slider->setValue(0.5f);  // unchanged: nobody hears of it
    slider->setValue(7);     // clamped to 1: the handlers get 1
    slider->setValue(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 0.500000 holds 0.500000", "second 0.500000",
                                              "first 1.000000 holds 1.000000", "second 1.000000"}));
    seen.clear();
    // Stores 0.25 silently; the check on seen below would show an extra pair of entries if it
    // notified.
    slider->setValueWithoutNotify(0.25f);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    slider->setMaxValue(0.2f);  // the range moved under the value: it follows, and says so
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 0.200000 holds 0.200000", "second 0.200000"}));
}

TEST_F(SliderTest, AFingerSetsTheValueFromItsPosition) {
    RectTransform* fill = RectTransform::create("Fill", slider->transform());
    slider->fillRect = fill;
    // (340 - 140) / 800 = 0.25, and the right anchor of the fill must move to the same fraction.
    script().touchBegin(0, {340, 930});  // a quarter of the way along
    tick();
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5);
    EXPECT_NEAR(fill->anchorMax.x, 0.25f, 1e-5);
    script().touchMove(0, {345, 930});  // sliders follow without a drag threshold
    tick();
    // (345 - 140) / 800 = 0.25625: a move of 5 pixels, too short to start a drag on the pad of the
    // pointer tests, already counts here.
    EXPECT_NEAR(slider->value(), 0.25625f, 1e-5);
    // The finger is far past the right end at 940, yet the slider it pressed keeps following and
    // stops at its maximum.
    script().touchMove(0, {2000, 930});  // beyond the end
    script().touchEnd(0);
    tick();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(SliderTest, ToolsSetTheValueAsAFingerWould) {
    slider->setMinValue(-80);
    slider->setMaxValue(0);
    slider->onValueChanged.bind(handlers, "SoundsManager.SetSoundsLevel", &test::Handlers::SetSoundsLevel);
    // Sliders are looked up by the bound name alone, with no argument in brackets, since the value
    // changes from call to call.
    EXPECT_EQ(ui().findSlider("SoundsManager.SetSoundsLevel"), slider);
    EXPECT_TRUE(UiFinger::current().setSlider("SoundsManager.SetSoundsLevel", -12.3f));
    EXPECT_FLOAT_EQ(slider->value(), -12.3f);
    // Exactly one call, with the value in the slider's own range of -80 to 0 and not as a fraction
    // of its length.
    EXPECT_EQ(handlers->calls, std::vector<std::string>{"SetSoundsLevel -12.300000"});

    slider->setInteractable(false);
    EXPECT_EQ(UiFinger::current().setSlider("SoundsManager.SetSoundsLevel", -5).status,
              UiActionResult::Status::NotInteractable);
    // Made interactable again so that the next refusal can only come from the panel in front,
    // which the result names as the blocker.
    slider->setInteractable(true);
    panel("Settings closed");
    UiActionResult r = UiFinger::current().setSlider("SoundsManager.SetSoundsLevel", -5);
    EXPECT_EQ(r.status, UiActionResult::Status::Blocked);
    EXPECT_EQ(r.blocker, "Settings closed");
    // Neither refused attempt may have changed the value set before them.
    EXPECT_FLOAT_EQ(slider->value(), -12.3f);
    // The covering panel is still there, but a hidden slider is not found at all, so the result is
    // NotFound and not Blocked.
    slider->gameObject()->setActive(false);
    EXPECT_EQ(UiFinger::current().setSlider("SoundsManager.SetSoundsLevel", -5).status, UiActionResult::Status::NotFound);
}

}  // namespace
}  // namespace flume
