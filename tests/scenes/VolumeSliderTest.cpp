// The settings panel's volume sliders as a player meets them on a small phone: a finger's tall
// target, a knob on the value, the value written beside it, the left end silent and the middle
// still plainly heard.
#include <cmath>

#include "assets/SceneAssets.h"
#include "audio/SoundsManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/SceneRig.h"
#include "scenes/kit/SliderReadout.h"

namespace flume {
namespace {

class VolumeSliderTest : public test::SceneRig {};

// For each slider the test taps four spots and follows the value from the slider to the mixer
// parameter, the written readout, the knob and the gain of the mixer group.
TEST_F(VolumeSliderTest, AFingerAlongTheSliderSetsDecibelsTheKnobAndTheValueFollow) {
    ui().setScreenSize(360, 640);
    loadMenu();
    press("SoundsManager.SettingsPanel");
    tick();
    auto* manager = SoundsManager::instance.get();
    ASSERT_NE(manager, nullptr);
    for (const char* name : {"SoundsSlider", "MusicSlider"}) {
        SCOPED_TRACE(name);
        Slider* slider = component<Slider>(name);
        ASSERT_NE(slider, nullptr);
        const Rect target = slider->rectTransform()->screenRect();
        EXPECT_GE(target.height, 44) << "a fingertip's height on a 360 x 640 phone";
        Text* value = component<Text>(std::string(name) + " Value");
        RectTransform* knob = find(std::string(name) + " Knob")->getComponent<RectTransform>();
        ASSERT_TRUE(value && knob);
        // The parameter and the group it drives can differ in name: "BG_Sound" goes with the group
        // "Sounds", while "Music" serves for both.
        const std::string param = std::string(name) == "SoundsSlider" ? "BG_Sound" : "Music";
        struct Case {
            float at;  // along the slider, 0 to 1
            float db;
            const char* shown;
            bool silent;
        };
        // The decibels run linearly up to 0 at the right end: a quarter along gives -30 + 0.25 *
        // 30 = -22.5, shown rounded away from zero as -23. Coming after the silent case, it also
        // shows that the sound returns.
        for (const Case& c : {Case{0.5f, -15, "-15 dB", false}, Case{1.0f, 0, "0 dB", false},
                              Case{0.0f, SceneAssets::kVolumeFloorDb, "OFF", true}, Case{0.25f, -22.5f, "-23 dB", false}}) {
            SCOPED_TRACE(c.shown);
            // At 0 and 1 the point lies exactly on the target's edge, so a touch there has to
            // count.
            const Vector2 point{target.x + target.width * c.at, target.y + target.height * 0.5f};
            ui().pointerDown(1, point);
            ui().pointerUp(1, point);
            tick();
            EXPECT_NEAR(slider->value(), c.db, 0.01f);
            // 99 is far from every expected value, so a parameter the mixer does not know fails
            // here.
            EXPECT_NEAR(manager->Audio_Mixer->getFloat(param).value_or(99), c.db, 0.01f);
            EXPECT_EQ(value->textUtf8(), c.shown);
            const Rect k = knob->screenRect();
            EXPECT_NEAR(k.center().x, point.x, 1.0f) << "the knob sits under the finger";
            const auto group = manager->Audio_Mixer->findGroup(param == "Music" ? "Music" : "Sounds");
            ASSERT_TRUE(group);
            // Silence means a gain of exactly 0, not merely a low one; -22.5 dB is about 0.075,
            // just above the bound.
            if (c.silent)
                EXPECT_EQ(group->gain(), 0);
            else
                EXPECT_GT(group->gain(), 0.07f) << "half way down or more is still heard";
        }
    }
}

}  // namespace
}  // namespace flume
