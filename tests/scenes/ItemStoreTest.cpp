// The item store as a player browses it: the model of the item on show stands clear of its name,
// its price and the property bars.
#include <string>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneRig.h"

namespace flume {
namespace {

// Walks the store from the first item to the last in one loaded scene, comparing the screen
// rectangle of each item's model with those of its labels and of the shared bars.
class ItemStoreTest : public test::SceneRig {};

TEST_F(ItemStoreTest, NoItemCoversItsNamePriceOrBars) {
    load("ItemStore");
    const int count = static_cast<int>(shipped().data.items.size());
    std::vector<std::pair<std::string, Rect>> bars;
    // The bars are measured once, before the loop, so the check relies on them staying put while
    // items change.
    for (const char* name : {"PropertySTYLE", "PropertyCOOL", "PropertySHINE", "PropertySliderSTYLE", "PropertySliderCOOL",
                             "PropertySliderSHINE"})
        bars.emplace_back(name, component<RectTransform>(name)->screenRect());
    for (int i = 0; i < count; ++i) {
        // Loading already shows item 0, so three items take two presses, before i = 1 and i = 2.
        if (i > 0) press("playerStoreManager.BtnController(\"Next\")");
        tick();
        const std::string n = std::to_string(i);
        // Stops the walk if the press did not bring up item i, since later overlaps would then
        // mean nothing.
        ASSERT_TRUE(find("ItemModel" + n)->activeInHierarchy());
        std::vector<std::pair<std::string, Rect>> parts = bars;
        for (const std::string& name : {"ItemPrice" + n, "ItemPriceImage" + n})
            parts.emplace_back(name, component<RectTransform>(name)->screenRect());
        // The name label is reached by position, as the first child of the item's object, so child
        // order matters here.
        parts.emplace_back("ItemName", find("Item" + n)->transform()->getChild(0)->gameObject()->getComponent<RectTransform>()->screenRect());
        const Rect model = onScreen(find("ItemModel" + n));
        for (auto& [name, rect] : parts)
            EXPECT_FALSE(test::overlap(model, rect)) << "item " << i << " covers " << name << ": model " << model.yMin() << ".."
                                                      << model.yMax() << ", " << name << " " << rect.yMin() << ".." << rect.yMax();
    }
}

// The bars show the item's properties in full colour, as the vehicle store's do, and a finger
// sliding over them moves nothing: they are read, not set.
TEST_F(ItemStoreTest, PropertyBarsAreDrawnUndimmedAndAFingerLeavesThemAlone) {
    load("ItemStore");
    for (const char* name : {"PropertySliderSTYLE", "PropertySliderCOOL", "PropertySliderSHINE"}) {
        GameObject* bar = find(name);
        for (const UiDrawItem& item : ui().drawList())
            for (GameObject* g = item.object; g; g = g->parentObject()) {
                if (g == bar) {
                    EXPECT_FALSE(item.dimmed) << item.object->name() << " is drawn dimmed, as if switched off";
                }
            }
        auto* slider = component<Slider>(name);
        const float before = slider->value();
        UiFinger::current().setSliderAsFinger(slider, before > 0.5f ? 0.05f : 0.95f);
        EXPECT_FLOAT_EQ(slider->value(), before) << name << " moved under a finger";
    }
}

// The confirmation covers the price label: its question says what is bought and for how much.
TEST_F(ItemStoreTest, ThePurchaseQuestionNamesTheItemAndItsPrice) {
    PlayerPrefs::setInt("Cash", 5000);
    load("ItemStore");
    const auto& items = shipped().data.items;
    ASSERT_GE(items.size(), 3u);
    for (std::size_t i = 1; i < 3; ++i) {
        press("playerStoreManager.BtnController(\"Next\")");
        press("playerStoreManager.BtnController(\"Buy\")");
        tick();
        ASSERT_TRUE(find("ConfirmBuy")->activeSelf());
        EXPECT_EQ(component<Text>("ConfirmBuyText")->textUtf8(),
                  "Buy " + items[i].name + "\nfor " + std::to_string(items[i].price) + " coins?");
        press("playerStoreManager.YNButton(\"No\")");
    }
}

}  // namespace
}  // namespace flume
