#pragma once
// The item store, a screen in a scene of its own: one item at a time from a row, three sliders
// showing its properties, a price label per item, and buy, equip and selected buttons. Items are
// bought from "Cash" after a confirmation; an owned item is equipped under "EquipeItem" (and
// "CurrentItem"), keys of its own. Most buttons go through BtnController with their own name.
// The screen leaves its scene with a direct load of "MainMenu" or "LevelSelection".
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"  // Slider.h uses it without including it
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace flume {

class playerStoreManager : public Behaviour {
public:
    // Element i of every per-item array belongs to item i. The items are as many as every one of
    // them holds: entries of itemSwipe beyond the shortest array are not items.
    std::vector<Ref<GameObject>> itemSwipe;
    std::vector<Ref<GameObject>> ModelSwipe;
    Ref<GameObject> VideoButton;  // hidden at start, never shown
    Ref<GameObject> buy_button;
    Ref<GameObject> select_button;
    Ref<GameObject> selected_button;
    Ref<GameObject> NECMessage;  // not enough coins
    Ref<GameObject> ConfirmBuy;
    int arrayIndex = 0;
    Ref<Slider> FirstProperty;
    Ref<Slider> SecondProperty;
    Ref<Slider> ThirdProperty;
    std::vector<float> FirstValues;
    std::vector<float> SecondValues;
    std::vector<float> ThirdValues;
    // The label's text is the price in plain decimal digits. An item whose label holds anything
    // else cannot be bought.
    std::vector<Ref<Text>> ItemPrices;
    std::vector<Ref<GameObject>> ItemPricesImages;
    Ref<GameObject> next_button;
    Ref<GameObject> prev_button;
    Ref<Text> totalCashText;
    int ItemPrice = 0;  // price of the last item browsed onto that is not owned
    bool confirmation = false;  // "Buy" opened the confirmation; "Yes" pays only while set
    Ref<AudioSource> BtnClickSound;

    // "Next", "Previous", "Buy", "Equipe", "Back" and "Proceed", exactly; any other name only
    // updates the browse buttons.
    void BtnController(const std::string& name);
    void YNButton(const std::string& btnName);  // "Yes" or "No"
    void OKButton();
    void BtnSoundControl();  // plays only while "Sound" holds 1

protected:
    void start() override;

private:
    std::size_t itemCount() const;
    bool hasItem() const;  // arrayIndex names an item
    void setSliders(std::size_t k);
    void showItem(int k);
    void setEquipButtons(int k);
    void setBrowseButtons();
    // The label of the item on show holds a plain decimal integer; otherwise logs why the item
    // cannot be bought and returns false.
    bool priceLabelReadable() const;
};

}  // namespace flume
