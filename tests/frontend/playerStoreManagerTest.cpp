// The item store: the start state, dispatch by exact button name, the "Sound" gate, buying with
// the confirmation flag, equipping under its own keys, the balance label's two forms, leaving the
// scene, and the configurations it refuses or limits.
#include <string>
#include <vector>

#include "frontend/CommitCounter.h"
#include "frontend/FrontendFixture.h"
#include "frontend/playerStoreManager.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/TempDir.h"

namespace flume {
namespace {

// p and sound point at what the last build() made, so a test calls build() before any helper below
// and again after each restartEngine(). Keys that the store should find at its start are saved
// before the first tick() that follows.
class playerStoreManagerTest : public test::FrontendFixture {
protected:
    // One item is made per price, each with a display, a model, a price label and an icon at the
    // same index. The three value arrays stay at four entries, so a list of another length would
    // no longer match them.
    playerStoreManager* build(std::vector<std::string> prices = {"0", "300", "500", "1200"}) {
        engine->scenes().registerScene("MainMenu", [](Scene&) {});
        engine->scenes().registerScene("LevelSelection", [](Scene&) {});
        GameObject* screen = make("ItemStore");
        p = screen->addComponent<playerStoreManager>();
        sound = clickSource(screen);
        p->BtnClickSound = sound;
        for (std::size_t i = 0; i < prices.size(); ++i) {
            const std::string n = std::to_string(i);
            p->itemSwipe.emplace_back(make("Display" + n));
            p->ModelSwipe.emplace_back(make("Model" + n));
            auto* label = make("Price" + n)->addComponent<Text>();
            label->setText(prices[i]);
            p->ItemPrices.emplace_back(label);
            p->ItemPricesImages.emplace_back(make("PriceIcon" + n));
        }
        // No two items share a value within an array, so the sliders tell which item is on show:
        // index 1 must read 2, 6, 8.
        p->FirstValues = {1, 2, 3, 4};
        p->SecondValues = {5, 6, 7, 8};
        p->ThirdValues = {9, 8, 7, 6};
        for (Ref<Slider>* s : {&p->FirstProperty, &p->SecondProperty, &p->ThirdProperty}) {
            auto* slider = make("Property")->addComponent<Slider>();
            // The largest value above is 9, so a maximum of 10 keeps every entry within the
            // slider's range.
            slider->setMaxValue(10);
            *s = slider;
        }
        p->VideoButton = make("Video");
        p->buy_button = make("Buy");
        p->select_button = make("Select");
        p->selected_button = make("Selected");
        // Both panels start hidden, so a test that finds one shown knows that a button call raised
        // it.
        p->NECMessage = object("NotEnoughCoins", false);
        p->ConfirmBuy = object("ConfirmBuy", false);
        p->next_button = make("NextButton");
        p->prev_button = make("PrevButton");
        p->totalCashText = make("Cash")->addComponent<Text>();
        // 42 is none of the default prices, so a test that still finds it knows that no label has
        // been read.
        p->ItemPrice = 42;
        return p;
    }
    bool clickPlayed() { return played(sound); }
    // An entry is true only when the display and the model are both active. A pair in which just
    // one is active reads as false, the same as a hidden pair.
    std::vector<bool> displays() const {
        std::vector<bool> out;
        for (std::size_t i = 0; i < p->itemSwipe.size(); ++i)
            out.push_back(p->itemSwipe[i]->activeSelf() && p->ModelSwipe[i]->activeSelf());
        return out;
    }
    std::vector<float> sliders() const {
        return {p->FirstProperty->value(), p->SecondProperty->value(), p->ThirdProperty->value()};
    }
    // buy, select, selected
    std::vector<bool> buttons() const {
        return {shown(p->buy_button), shown(p->select_button), shown(p->selected_button)};
    }
    // Previous comes first, so {false, true} is the first item and {true, false} the last.
    std::vector<bool> browse() const { return {shown(p->prev_button), shown(p->next_button)}; }
    // The price label enabled and its object shown.
    std::vector<bool> priceShown(std::size_t i) const {
        return {p->ItemPrices[i]->enabled(), p->ItemPricesImages[i]->activeSelf()};
    }
    std::string cashLabel() const { return p->totalCashText->textUtf8(); }

    playerStoreManager* p = nullptr;
    AudioSource* sound = nullptr;
};

TEST_F(playerStoreManagerTest, StartOnAFreshInstallShowsItemZeroOwnedAndEquipped) {
    build();
    // The flag and the stopped clock are set wrong on purpose: the first tick must put both back,
    // which default values could not show.
    p->confirmation = true;
    Time::setTimeScale(0);
    tick();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(p->confirmation);
    EXPECT_EQ(cashLabel(), "0");
    // The start itself saves item 0 as bought. With no equipped item saved, item 0 also counts as
    // the equipped one, so only the third button shows below.
    EXPECT_EQ(PlayerPrefs::getInt("BuyItem_0"), 1);
    EXPECT_EQ(displays(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(sliders(), (std::vector<float>{1, 5, 9}));
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(shown(p->VideoButton));
    EXPECT_EQ(browse(), (std::vector<bool>{false, true}));
    EXPECT_EQ(p->ItemPrice, 42);  // not read until the player browses
    EXPECT_FALSE(clickPlayed());

    // Starting on an item that is not owned leaves its buttons, label and price as they are.
    restartEngine();
    PlayerPrefs::setInt(PrefKeys::Cash, 70);
    build();
    p->arrayIndex = 2;
    // With select hidden, the untouched state is {true, false, true}. It differs both from what
    // build() leaves, all three shown, and from the single button that browsing shows, so any
    // write to the buttons would be seen.
    p->select_button->setActive(false);
    tick();
    EXPECT_EQ(cashLabel(), "70");
    EXPECT_EQ(displays(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(buttons(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(p->ItemPrice, 42);
    EXPECT_EQ(browse(), (std::vector<bool>{true, true}));
}

TEST_F(playerStoreManagerTest, OnlyExactNamesDispatchAndEveryCallSetsTheBrowseButtons) {
    PlayerPrefs::setInt(PrefKeys::Sound, 1);
    build();
    // The label and icon of item 1 are switched off first, so finding them on after "Next" proves
    // that browsing to an unowned item turns them on.
    p->ItemPrices[1]->setEnabled(false);
    p->ItemPricesImages[1]->setActive(false);
    tick();
    // Near misses of the real names: other case, a trailing space, nothing at all, one character
    // too many and one too few ("Equip" for "Equipe").
    for (const char* name : {"next", "NEXT", "Next ", "", "Buy!", "Equip"}) {
        SCOPED_TRACE(name);
        // Hidden before each call, so seeing it again shows that even an unknown name refreshes
        // the browse buttons.
        p->next_button->setActive(false);
        p->BtnController(name);
        EXPECT_EQ(p->arrayIndex, 0);
        EXPECT_FALSE(clickPlayed());
        EXPECT_EQ(browse(), (std::vector<bool>{false, true}));
        EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true}));
    }

    p->BtnController("Next");
    EXPECT_TRUE(clickPlayed());
    EXPECT_EQ(p->arrayIndex, 1);
    EXPECT_EQ(displays(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(sliders(), (std::vector<float>{2, 6, 8}));
    EXPECT_EQ(p->ItemPrice, 300);
    EXPECT_EQ(priceShown(1), (std::vector<bool>{true, true}));
    EXPECT_EQ(buttons(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(browse(), (std::vector<bool>{true, true}));

    // From index 1 the three calls give 2, 3 and again 3: the end does not wrap round to item 0.
    p->BtnController("Next");
    p->BtnController("Next");
    p->BtnController("Next");  // the last item: only the click and the browse buttons
    EXPECT_TRUE(clickPlayed());
    EXPECT_EQ(p->arrayIndex, 3);
    EXPECT_EQ(p->ItemPrice, 1200);
    EXPECT_EQ(browse(), (std::vector<bool>{true, false}));
    // One call more than needed: 3 goes to 2, 1, 0, and the fourth finds the first item and stays.
    for (int i = 0; i < 4; ++i) p->BtnController("Previous");
    EXPECT_EQ(p->arrayIndex, 0);
    EXPECT_EQ(displays(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(priceShown(0), (std::vector<bool>{false, false}));  // owned: no price
    EXPECT_EQ(browse(), (std::vector<bool>{false, true}));
}

TEST_F(playerStoreManagerTest, TheClickPlaysOnlyWhileSoundHoldsOne) {
    using Call = void (*)(playerStoreManager&);
    // The lambdas capture nothing, so they convert to plain function pointers. The two calls that
    // leave the scene stand last, and no tick runs between the calls.
    const std::vector<std::pair<const char*, Call>> calls = {
        {"Next", [](playerStoreManager& s) { s.BtnController("Next"); }},
        {"Previous", [](playerStoreManager& s) { s.BtnController("Previous"); }},
        {"Buy", [](playerStoreManager& s) { s.BtnController("Buy"); }},
        {"Equipe", [](playerStoreManager& s) { s.BtnController("Equipe"); }},
        {"Yes", [](playerStoreManager& s) { s.YNButton("Yes"); }},
        {"No", [](playerStoreManager& s) { s.YNButton("No"); }},
        {"OKButton", [](playerStoreManager& s) { s.OKButton(); }},
        {"Back", [](playerStoreManager& s) { s.BtnController("Back"); }},
        {"Proceed", [](playerStoreManager& s) { s.BtnController("Proceed"); }},
    };
    // 0 stands for a missing key, since the line below then saves nothing. 2 shows that the gate
    // asks for exactly 1 and not just for a value other than zero.
    for (int soundKey : {0, 2, 1}) {
        SCOPED_TRACE(soundKey);
        restartEngine();
        // Drops the keys saved in the previous round, so each value of the sound key meets a fresh
        // install.
        prefs.deleteAll();
        if (soundKey) PlayerPrefs::setInt(PrefKeys::Sound, soundKey);
        build();
        tick();
        for (auto& [name, call] : calls) {
            SCOPED_TRACE(name);
            call(*p);
            EXPECT_EQ(clickPlayed(), soundKey == 1);
        }
    }
}

// On a store file, the item and its charge are one commit: no kill can keep the one without the other.
TEST_F(playerStoreManagerTest, APurchaseIsOneCommit) {
    test::TempDir dir;
    test::CommitCounter counter;  // on the connection the store opens
    // Opened before the balance is saved, so the balance and the purchase go to the same file.
    prefs.open(dir.file("prefs.sqlite"));
    PlayerPrefs::setInt(PrefKeys::Cash, 800);
    build();
    tick();
    p->BtnController("Next");
    p->BtnController("Buy");
    // Taken after "Buy", so commits made by the setup, the start and the browsing are left out and
    // only those of "Yes" count.
    const int before = test::CommitCounter::commits();
    p->YNButton("Yes");
    EXPECT_EQ(test::CommitCounter::commits() - before, 1);
    EXPECT_EQ(cash(), 500);
    EXPECT_EQ(PlayerPrefs::getInt("BuyItem_1"), 1);
    // Closed here, before the counter and the temporary folder leave scope, so the file is no
    // longer open when its folder goes.
    prefs.close();
}

TEST_F(playerStoreManagerTest, BuyingNeedsTheConfirmationAndPaysTheExactPriceDownToZero) {
    // 800 pays for item 1 at 300 and then leaves exactly the 500 that item 2 costs, which tests
    // the case where price and balance are equal.
    PlayerPrefs::setInt(PrefKeys::Cash, 800);
    build();
    tick();
    EXPECT_EQ(cashLabel(), "800");  // a plain number until the first purchase

    p->BtnController("Next");
    p->BtnController("Buy");
    EXPECT_TRUE(shown(p->ConfirmBuy));
    EXPECT_TRUE(p->confirmation);
    p->YNButton("Yes");
    EXPECT_EQ(cash(), 500);
    EXPECT_EQ(cashLabel(), "$ 500");
    EXPECT_EQ(PlayerPrefs::getInt("BuyItem_1"), 1);
    EXPECT_EQ(priceShown(1), (std::vector<bool>{false, false}));
    // Owned but not equipped: buying an item does not equip it, so select is offered.
    EXPECT_EQ(buttons(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(shown(p->ConfirmBuy));
    EXPECT_TRUE(p->confirmation);  // not cleared by the purchase

    p->BtnController("Next");  // 500: the whole balance
    p->BtnController("Buy");
    // "No" closes the panel and takes nothing, and the same item can be bought straight
    // afterwards.
    p->YNButton("No");
    EXPECT_FALSE(shown(p->ConfirmBuy));
    EXPECT_EQ(cash(), 500);
    p->BtnController("Buy");
    p->YNButton("Yes");
    EXPECT_EQ(cash(), 0);
    EXPECT_EQ(cashLabel(), "$ 0");

    p->BtnController("Next");  // 1200 with nothing left
    p->BtnController("Buy");
    EXPECT_TRUE(shown(p->NECMessage));
    EXPECT_FALSE(shown(p->ConfirmBuy));
    EXPECT_FALSE(p->confirmation);
    // Forces the panel up by hand, since "Buy" did not open it, so that "Yes" arrives while the
    // confirmation flag is off.
    p->ConfirmBuy->setActive(true);
    p->YNButton("Yes");  // without the confirmation: only the panel goes
    EXPECT_FALSE(shown(p->ConfirmBuy));
    EXPECT_EQ(cash(), 0);
    EXPECT_EQ(PlayerPrefs::getInt("BuyItem_3"), 0);
    EXPECT_EQ(buttons(), (std::vector<bool>{true, false, false}));
    p->OKButton();
    EXPECT_FALSE(shown(p->NECMessage));
}

TEST_F(playerStoreManagerTest, EquipeMovesTheMarkerAndWritesOnlyTheItemStoresKeys) {
    PlayerPrefs::setInt("BuyItem_1", 1);
    // A neighbouring key with almost the same name as EquipeItem. Its 3 matches no item equipped
    // here, so a write to the wrong key would show.
    PlayerPrefs::setInt(PrefKeys::EquipedItem, 3);
    build();
    tick();
    p->BtnController("Next");
    EXPECT_EQ(buttons(), (std::vector<bool>{false, true, false}));
    p->BtnController("Equipe");
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::EquipeItem), 1);
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::CurrentItem), 1);
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::EquipedItem), 3);
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true}));
    p->BtnController("Previous");  // item 0 is owned but no longer equipped
    EXPECT_EQ(buttons(), (std::vector<bool>{false, true, false}));
    p->BtnController("Next");
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true}));

    p->BtnController("Next");  // not owned: the keys stay, the buttons still change
    p->BtnController("Equipe");
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::EquipeItem), 1);
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::CurrentItem), 1);
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true}));
}

TEST_F(playerStoreManagerTest, BackAndProceedLoadTheirScenesDirectly) {
    for (const auto& [name, scene] : {std::pair{"Back", "MainMenu"}, std::pair{"Proceed", "LevelSelection"}}) {
        SCOPED_TRACE(name);
        // Each name gets its own engine, because the first scene change leaves the store that the
        // second needs.
        restartEngine();
        build();
        tick();
        p->BtnController(name);
        tick();
        EXPECT_EQ(engine->scenes().activeScene().name(), scene);
    }
}

TEST_F(playerStoreManagerTest, AnItemWhosePriceLabelIsNotAPlainNumberCannotBeBought) {
    // Besides letters, signs and spaces, the last label is all digits but lies above 2147483647,
    // the largest 32-bit int.
    for (const char* label : {"abc", "12a", "-5", "", " 300", "3 00", "99999999999"}) {
        SCOPED_TRACE(std::string("label \"") + label + "\"");
        restartEngine();
        prefs.deleteAll();
        // 5000 covers every readable price, so a refusal below cannot come from a lack of money.
        PlayerPrefs::setInt(PrefKeys::Cash, 5000);
        build({"0", "300", label, "1200"});
        tick();
        p->BtnController("Next");
        p->BtnController("Buy");  // item 1 at 300: the confirmation comes up...
        EXPECT_TRUE(p->confirmation);
        p->BtnController("Next");  // ...and the player browses on under it
        EXPECT_EQ(p->ItemPrice, 300);  // the unreadable label leaves the price, never 0
        EXPECT_EQ(buttons(), (std::vector<bool>{true, false, false}));
        // The flag is still true and the price still 300 from item 1. "Yes" must judge the item
        // now on show, or item 2 would be sold at item 1's price.
        p->YNButton("Yes");
        EXPECT_EQ(takeErrors().size(), 1u);
        EXPECT_FALSE(shown(p->ConfirmBuy));
        // Pressed on the unreadable item itself, "Buy" logs one error, opens neither panel and
        // clears the flag, so the next "Yes" has nothing to confirm.
        p->BtnController("Buy");
        EXPECT_EQ(takeErrors().size(), 1u);
        EXPECT_FALSE(shown(p->ConfirmBuy));
        EXPECT_FALSE(shown(p->NECMessage));
        EXPECT_FALSE(p->confirmation);
        p->YNButton("Yes");
        EXPECT_EQ(cash(), 5000);
        EXPECT_EQ(PlayerPrefs::getInt("BuyItem_2"), 0);
        // The plain form without "$" shows that no purchase rewrote the label.
        EXPECT_EQ(cashLabel(), "5000");
    }
}

TEST_F(playerStoreManagerTest, ShortArraysLimitTheItemsAndAnIndexOutsideThemIsClamped) {
    build();
    // The shortest array sets the number of items: three here, so the last valid index is 2 and
    // the 7 below is pulled back to it with one error.
    p->ThirdValues.resize(3);  // the fourth item has no third property
    p->arrayIndex = 7;
    tick();
    EXPECT_EQ(takeErrors().size(), 1u);
    EXPECT_EQ(p->arrayIndex, 2);
    EXPECT_EQ(displays(), (std::vector<bool>{false, false, true, true}));  // entry 3 is no item: untouched
    EXPECT_EQ(browse(), (std::vector<bool>{true, false}));
    p->BtnController("Next");
    EXPECT_EQ(p->arrayIndex, 2);
    p->BtnController("Previous");
    EXPECT_EQ(p->arrayIndex, 1);
    EXPECT_EQ(sliders(), (std::vector<float>{2, 6, 8}));
    // Only the bad start index is reported; browsing within the shortened range adds no error.
    EXPECT_TRUE(takeErrors().empty());
}

}  // namespace
}  // namespace flume
