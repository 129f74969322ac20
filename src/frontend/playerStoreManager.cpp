/*
 * Runs an item shop whose buttons arrive as text names: BtnController handles browsing, buying,
 * equipping and scene changes, and YNButton answers the confirmation. An item is spread over
 * parallel arrays that share one index, and itemCount limits that index to what they all hold.
 * start fits arrayIndex to this range, after which browsing redraws through showItem. The price
 * comes from the item's own label text, is kept in ItemPrice and is what Buy and Yes use. The
 * confirmation flag links those two: Buy sets it, and Yes charges only while it is set.
 */
#include "frontend/playerStoreManager.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "frontend/Ownership.h"
#include "frontend/Showing.h"
#include "platform/core/Saturating.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "platform/prefs/PrefTransaction.h"

namespace flume {

namespace {

// Plain decimal digits that fit a 32-bit integer: no sign, no spaces, no separators.
std::optional<int> plainDecimal(const std::string& text) {
    // The digit test is needed because from_chars would accept a leading minus. "1500" gives 1500,
    // while "1,500", "$ 20", "-5" and an empty text give nothing.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone can still be too large: "3000000000" passes the test above and is refused here
    // as out of range.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void setValue(const Ref<Slider>& slider, float v) {
    if (Slider* s = slider.get()) s->setValue(v);
}

void setLabelEnabled(const Ref<Text>& label, bool on) {
    if (Text* t = label.get()) t->setEnabled(on);
}

}  // namespace

// The shortest array decides, so an index below this count is valid in all seven. Five models with
// only four prices give 4 items.
std::size_t playerStoreManager::itemCount() const {
    return std::min({itemSwipe.size(), ModelSwipe.size(), FirstValues.size(), SecondValues.size(),
                     ThirdValues.size(), ItemPrices.size(), ItemPricesImages.size()});
}

bool playerStoreManager::hasItem() const {
    return arrayIndex >= 0 && static_cast<std::size_t>(arrayIndex) < itemCount();
}

// Clicks are heard only while the stored Sound value is exactly 1.
void playerStoreManager::BtnSoundControl() {
    if (PlayerPrefs::getInt(PrefKeys::Sound) != 1) return;
    if (AudioSource* s = BtnClickSound.get()) s->Play();
}

void playerStoreManager::setBrowseButtons() {
    const int last = static_cast<int>(itemCount()) - 1;
    setShown(next_button, arrayIndex != last);
    setShown(prev_button, arrayIndex != 0);
}

// k must be below itemCount; the arrays are indexed without a check.
void playerStoreManager::setSliders(std::size_t k) {
    setValue(FirstProperty, FirstValues[k]);
    setValue(SecondProperty, SecondValues[k]);
    setValue(ThirdProperty, ThirdValues[k]);
}

// Shows exactly one of the two buttons, so it is meant for an owned item. The key is EquipeItem,
// not the EquipedItem that StoreManager writes.
void playerStoreManager::setEquipButtons(int k) {
    const bool equipped = PlayerPrefs::getInt(PrefKeys::EquipeItem) == k;
    setShown(select_button, !equipped);
    setShown(selected_button, equipped);
}

void playerStoreManager::start() {
    // Configuration faults: every per-item array must cover the items, and arrayIndex name one.
    const std::size_t n = itemCount();
    std::string fault;
    // itemSwipe is the yardstick: another array that is longer than it is not reported.
    if (n < itemSwipe.size())
        fault = "the per-item arrays hold " + std::to_string(n) + " of the " + std::to_string(itemSwipe.size()) +
                " items of itemSwipe, using " + std::to_string(n);
    if (n > 0 && !hasItem()) {
        // A negative index becomes 0 and one past the end becomes the last item: with 5 items, 7
        // becomes 4.
        const int fitted = arrayIndex < 0 ? 0 : static_cast<int>(n) - 1;
        fault += (fault.empty() ? "" : "; ") + std::string("arrayIndex ") + std::to_string(arrayIndex) +
                 " is outside the items, using " + std::to_string(fitted);
        arrayIndex = fitted;
    }
    if (n == 0) fault += (fault.empty() ? "" : "; ") + std::string("there are no items");
    if (!fault.empty()) Log::error("playerStoreManager: " + fault);

    setShown(VideoButton, false);
    confirmation = false;
    Time::setTimeScale(1);
    if (Text* t = totalCashText.get()) t->setText(std::to_string(PlayerPrefs::getInt(PrefKeys::Cash)));
    // Item 0 is made owned before the isOwned test further down reads the key. StoreManager uses
    // the same keys, so an item bought in either shop is owned in both.
    PlayerPrefs::setInt(PrefKeys::buyItemKey(0), 1);
    // Runs to n rather than to the size of itemSwipe, so objects beyond the usable items keep the
    // state the scene gave them.
    for (std::size_t i = 0; i < n; ++i) {
        const bool onShow = static_cast<int>(i) == arrayIndex;
        setShown(itemSwipe[i], onShow);
        setShown(ModelSwipe[i], onShow);
        if (onShow) setSliders(i);
    }
    if (hasItem() && isOwned(arrayIndex)) {
        setShown(buy_button, false);
        setEquipButtons(arrayIndex);
    }
    setBrowseButtons();
}

// k must name an item, since setSliders indexes with it before the loop. The loop hides the other
// items' objects and sets the price display and buttons for item k alone.
void playerStoreManager::showItem(int k) {
    const auto ku = static_cast<std::size_t>(k);
    setSliders(ku);
    for (std::size_t i = 0; i < itemCount(); ++i) {
        if (i != ku) {
            setShown(itemSwipe[i], false);
            setShown(ModelSwipe[i], false);
            continue;
        }
        setShown(itemSwipe[i], true);
        setShown(ModelSwipe[i], true);
        if (isOwned(k)) {
            setLabelEnabled(ItemPrices[i], false);
            setShown(ItemPricesImages[i], false);
            setShown(buy_button, false);
            setEquipButtons(k);
        } else {
            // An unreadable label leaves ItemPrice alone; such an item cannot be bought (Buy refuses).
            if (Text* label = ItemPrices[i].get())
                if (auto price = plainDecimal(label->textUtf8())) ItemPrice = *price;
            setLabelEnabled(ItemPrices[i], true);
            setShown(ItemPricesImages[i], true);
            setShown(buy_button, true);
            setShown(select_button, false);
            setShown(selected_button, false);
        }
    }
}

// True also proves that arrayIndex names an item: without an item or a label the text stays empty,
// which plainDecimal refuses. Each refusal logs one error line.
bool playerStoreManager::priceLabelReadable() const {
    const Text* label = hasItem() ? ItemPrices[static_cast<std::size_t>(arrayIndex)].get() : nullptr;
    const std::string text = label ? label->textUtf8() : std::string();
    if (plainDecimal(text)) return true;
    Log::error("playerStoreManager: item " + std::to_string(arrayIndex) + " cannot be bought: " +
               (label ? "its price label \"" + text + "\" is not a whole number of coins" : "it has no price label"));
    return false;
}

void playerStoreManager::BtnController(const std::string& name) {
    if (name == "Next") {
        BtnSoundControl();
        // showItem receives the index already moved. With no items the bound is -1, so nothing
        // happens.
        if (arrayIndex < static_cast<int>(itemCount()) - 1) showItem(++arrayIndex);
    } else if (name == "Previous") {
        BtnSoundControl();
        // hasItem is checked as well because showItem reads the arrays without a check of its own.
        if (arrayIndex > 0 && hasItem()) showItem(--arrayIndex);
    } else if (name == "Buy") {
        BtnSoundControl();
        // Checked before the cash comparison, because after browsing onto an unreadable label
        // ItemPrice still holds an earlier value.
        if (!priceLabelReadable()) {
            confirmation = false;
        } else if (PlayerPrefs::getInt(PrefKeys::Cash) >= ItemPrice) {
            setShown(ConfirmBuy, true);
            confirmation = true;
        } else {
            setShown(NECMessage, true);
            confirmation = false;
        }
    } else if (name == "Equipe") {
        BtnSoundControl();
        if (isOwned(arrayIndex)) {
            // Both keys receive the same index; setEquipButtons reads back only EquipeItem.
            PlayerPrefs::setInt(PrefKeys::EquipeItem, arrayIndex);
            PlayerPrefs::setInt(PrefKeys::CurrentItem, arrayIndex);
        }
        setShown(buy_button, false);
        setShown(select_button, false);
        setShown(selected_button, true);
    } else if (name == "Back") {
        BtnSoundControl();
        SceneManager::LoadScene("MainMenu");
    } else if (name == "Proceed") {
        BtnSoundControl();
        SceneManager::LoadScene("LevelSelection");
    }
    // Reached for every name, so the arrows match the index after any browse step.
    setBrowseButtons();
}

void playerStoreManager::YNButton(const std::string& btnName) {
    BtnSoundControl();
    if (btnName == "Yes") {
        // The label check also makes the index below valid, as it fails when there is no item.
        if (confirmation && priceLabelReadable()) {
            const auto k = static_cast<std::size_t>(arrayIndex);
            setLabelEnabled(ItemPrices[k], false);
            setShown(ItemPricesImages[k], false);
            // Worked out once, so the stored balance and the label agree: 2000 coins less a price
            // of 1500 stores 500 and shows "$ 500".
            const int cash = saturatingAdd(PlayerPrefs::getInt(PrefKeys::Cash), -ItemPrice);
            {
                PrefTransaction purchase;  // the item and its charge, stored together
                PlayerPrefs::setInt(PrefKeys::buyItemKey(arrayIndex), 1);
                PlayerPrefs::setInt(PrefKeys::Cash, cash);
            }
            if (Text* t = totalCashText.get()) t->setText("$ " + std::to_string(cash));
            setShown(buy_button, false);
            setShown(select_button, true);
            setShown(selected_button, false);
        }
        // The panel closes on Yes whether or not the purchase went through.
        setShown(ConfirmBuy, false);
    } else if (btnName == "No") {
        setShown(ConfirmBuy, false);
    }
}

void playerStoreManager::OKButton() {
    BtnSoundControl();
    setShown(NECMessage, false);
}

}  // namespace flume
