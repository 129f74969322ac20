// The jet form of the store: the level condition for buying with the overlay hidden meanwhile,
// the browse table that ignores the selection going back, the browse buttons' interactable
// state, selecting, the keys shared with the coin store, and the camera glide.
#include <string>
#include <vector>

#include "frontend/FrontendFixture.h"
#include "frontend/JetSelection.h"
#include "frontend/StoreManager.h"

namespace flume {
namespace {

// Sets up a jet store with four vehicles beside a level list and a main menu. The pointers belong
// to the current engine's scene, so after restartEngine they must not be used until build has run
// again.
class JetSelectionTest : public test::FrontendFixture {
protected:
    // Returns with the store open and its first display done, so preferences that should affect
    // that display have to be stored before the call. items may differ from the four vehicles, to
    // try a range that does not fit.
    JetSelection* build(int items = 4, int index = 0) {
        menu = makeMenu();
        // The component is added before its fields are filled, so the wiring is kept inside one
        // batch that ends when the references are set.
        engine->beginBatch();
        storePanel = make("StorePanel");
        levelsPanel = make("LevelsPanel");
        j = storePanel->addComponent<JetSelection>();
        // The parts are children of the store panel, but shown() reads a part's own flag, so the
        // checks do not depend on whether the panel is open.
        auto part = [this](const char* name, bool on) {
            GameObject* go = make(name, storePanel->transform());
            go->setActive(on);
            return Ref<GameObject>(go);
        };
        j->buyButton = part("Buy", true);
        j->selectButton = part("Select", false);
        j->selectedButton = part("Selected", false);
        j->NECMessage = part("NotYet", false);
        j->ConfirmBuy = part("ConfirmBuy", false);
        j->nextButton = part("Next", true);
        j->nextButton->addComponent<Button>();
        j->previousButton = part("Previous", true);
        j->previousButton->addComponent<Button>();
        j->hud = part("Hud", true);
        GameObject* cam = make("StoreCamera");
        cam->transform()->setPosition({0, 5, -40});
        j->StoreCamera = cam->addComponent<Camera>();
        // The vehicles stand 10 apart along x, so vehicle 2 is at x = 20, the figure the camera
        // test counts on.
        j->ModelSpecs = {{{0, 0, 0}}, {{10, 0, 0}}, {{20, 0, 0}}, {{30, 0, 0}}};
        j->Items = items;
        j->arrayIndex = index;
        j->Play = part("Play", true)->addComponent<Button>();
        engine->endBatch();
        menu->Store = {storePanel};
        menu->levelsSelection = {levelsPanel};
        tick();  // the menu's start hides the store screen
        menu->mainToStoreNext();
        // Uses up any click made by opening the store; otherwise a test's first clicked() could
        // hear that one instead of its own.
        clicked();
        return j;
    }
    // buy, select, selected, Play
    std::vector<bool> buttons() const {
        return {shown(j->buyButton), shown(j->selectButton), shown(j->selectedButton),
                j->Play->gameObject()->activeSelf()};
    }
    // previous, next: shown and interactable
    std::vector<bool> browse() const {
        return {shown(j->previousButton), j->previousButton->getComponent<Button>()->interactable(),
                shown(j->nextButton), j->nextButton->getComponent<Button>()->interactable()};
    }

    MainMenuController* menu = nullptr;
    GameObject *storePanel = nullptr, *levelsPanel = nullptr;
    JetSelection* j = nullptr;
};

TEST_F(JetSelectionTest, BuyingIsFreeFromLevelFiveAndTheOverlayGivesWayToEveryPanel) {
    struct Case {
        int level;  // 0: never stored
        bool allowed;
    };
    // 4 and 5 lie on either side of the condition, 0 covers a player with no stored level and 12
    // one well past it.
    for (const Case c : {Case{0, false}, Case{4, false}, Case{5, true}, Case{12, true}}) {
        SCOPED_TRACE(c.level);
        restartEngine();
        // restartEngine keeps the preferences, so without this the vehicle bought at level 5 would
        // still be owned in the round for level 12.
        prefs.deleteAll();
        if (c.level) PlayerPrefs::setInt(PrefKeys::Level_Number, c.level);
        PlayerPrefs::setInt(PrefKeys::Cash, 77);
        build();
        // Vehicle 0 is owned from the start, so the purchase is tried on vehicle 1.
        j->Next();
        EXPECT_TRUE(logged("Next" + std::to_string(c.level)));
        j->Buy();
        EXPECT_TRUE(clicked());
        EXPECT_EQ(shown(j->ConfirmBuy), c.allowed);
        EXPECT_EQ(shown(j->NECMessage), !c.allowed);
        EXPECT_FALSE(shown(j->hud));
        if (!c.allowed) {
            j->OKButton();
            EXPECT_TRUE(clicked());
            EXPECT_FALSE(shown(j->NECMessage));
            EXPECT_TRUE(shown(j->hud));
            continue;
        }
        j->No();
        EXPECT_TRUE(clicked());
        EXPECT_FALSE(shown(j->ConfirmBuy));
        EXPECT_TRUE(shown(j->hud));
        // Declining must leave no trace, or the second Buy below would start from an owned
        // vehicle.
        EXPECT_EQ(PlayerPrefs::getInt("BuyItem_1"), 0);
        j->Buy();
        j->Yes();
        EXPECT_TRUE(clicked());
        EXPECT_EQ(PlayerPrefs::getInt("BuyItem_1"), 1);
        EXPECT_EQ(buttons(), (std::vector<bool>{false, true, false, false}));
        EXPECT_FALSE(shown(j->ConfirmBuy));
        EXPECT_TRUE(shown(j->hud));
        EXPECT_EQ(cash(), 77);  // nothing is paid
    }
}

TEST_F(JetSelectionTest, GoingBackIgnoresTheSelectionAndTheBrowseButtonsOnlyLoseTheirUse) {
    PlayerPrefs::setInt("BuyItem_1", 1);
    PlayerPrefs::setInt("BuyItem_2", 1);
    PlayerPrefs::setInt(PrefKeys::EquipedItem, 2);
    PlayerPrefs::setInt(PrefKeys::Level_Number, 3);
    build();
    // The test did not store this one: opening the store marks vehicle 0 as owned.
    EXPECT_EQ(PlayerPrefs::getInt("BuyItem_0"), 1);
    EXPECT_EQ(buttons(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(browse(), (std::vector<bool>{true, false, true, true}));

    // Turns both on by hand before a move. They would otherwise be off already, and a move that
    // hides them would look the same as one that leaves them alone.
    auto markSelected = [this] {
        j->selectedButton->setActive(true);
        j->Play->gameObject()->setActive(true);
    };
    markSelected();
    j->Next();  // forward onto an owned vehicle that is not the selected one: both hidden
    EXPECT_TRUE(logged("Next3"));
    EXPECT_EQ(buttons(), (std::vector<bool>{false, true, false, false}));
    markSelected();
    j->Next();  // the selected one: left as they are
    EXPECT_EQ(buttons(), (std::vector<bool>{false, true, true, true}));
    j->Next();  // the last, not owned
    EXPECT_EQ(buttons(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(browse(), (std::vector<bool>{true, true, true, false}));
    // A press at the last vehicle must not run past the end: the index stays 3.
    j->Next();
    EXPECT_EQ(j->arrayIndex, 3);

    markSelected();
    // Goes from 3 over the selected vehicle 2 to vehicle 1. Moving forward onto vehicle 1 hid both
    // objects; arriving from this side does not.
    j->Previous();
    j->Previous();  // back onto vehicle 1, owned but not selected: still left as they are
    EXPECT_EQ(j->arrayIndex, 1);
    EXPECT_EQ(buttons(), (std::vector<bool>{false, true, true, true}));
    j->Previous();
    // One press more than needed: the index is already 0 and must not become negative.
    j->Previous();
    EXPECT_EQ(j->arrayIndex, 0);
    EXPECT_EQ(browse(), (std::vector<bool>{true, false, true, true}));
}

TEST_F(JetSelectionTest, SelectStoresAnOwnedVehicleAndBothStoreFormsShareTheKeys) {
    // Level 5 is the lowest that allows the purchase below.
    PlayerPrefs::setInt(PrefKeys::Level_Number, 5);
    build();
    j->Next();
    j->Buy();
    j->Yes();
    j->Select();
    EXPECT_TRUE(clicked());
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::EquipedItem), 1);
    EXPECT_FALSE(j->Play->gameObject()->activeSelf());  // this form never shows it
    EXPECT_FALSE(storePanel->activeSelf());
    EXPECT_TRUE(levelsPanel->activeSelf());

    // The coin store opened on vehicle 1 finds it owned; the jet form finds what the coin store bought.
    PlayerPrefs::setInt(PrefKeys::Cash, 100);
    engine->beginBatch();
    GameObject* coins = make("CoinStore");
    // Stays inactive until it is wired, so that its first activation finds the prices, buttons and
    // index in place.
    coins->setActive(false);
    auto* s = coins->addComponent<StoreManager>();
    s->buyButton = make("CoinBuy");
    s->selectButton = make("CoinSelect");
    s->selectButton->setActive(false);
    s->specsSlider = {make("B0")->addComponent<Image>(), make("B1")->addComponent<Image>(),
                      make("B2")->addComponent<Image>()};
    // The fifth number is the price: vehicle 2 costs 100, which takes the stored cash of 100 to 0
    // further down.
    s->ModelSpecs = {{}, {0, 0, 0, 0, 50, {}}, {0, 0, 0, 0, 100, {}}};
    s->Items = 3;
    s->arrayIndex = 1;
    engine->endBatch();
    coins->setActive(true);
    EXPECT_FALSE(shown(s->buyButton));
    EXPECT_TRUE(shown(s->selectButton));
    s->Next();
    s->Buy();
    s->Yes();
    EXPECT_EQ(cash(), 0);
    // Puts the jet form on vehicle 2 with the buttons of a vehicle not owned, so that the expected
    // change can come only from reading the stored purchase when the form is activated.
    j->arrayIndex = 2;
    j->buyButton->setActive(true);
    j->selectButton->setActive(false);
    menu->levelsToStoreBack();  // the jet form's activation
    EXPECT_EQ(buttons(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(JetSelectionTest, TheCameraGlidesToTheVehicleOnShowAndABadRangeIsClampedOnce) {
    build(9, 2);
    // takeErrors also empties the list, so the check at the end sees just what reopening the store
    // adds.
    EXPECT_EQ(takeErrors(), (std::vector<std::string>{"JetSelection: Items 9 does not fit the 4 vehicles, using 4"}));
    EXPECT_EQ(j->Items, 4);
    const float dt = 1.0f / 60;
    tick(1, dt);
    const Vector3 start{0, 5, -40}, goal{20, 1, -15};
    // One frame covers 5 / 60, a twelfth of the way. The goal is the vehicle's place plus (0, 1,
    // -15), so the camera moves by (20, -4, 25) / 12 to about (1.667, 4.667, -37.917). This counts
    // from where build put it, so it must not have moved before.
    const Vector3 want = start + (goal - start) * (5 * dt);
    const Vector3 got = j->StoreCamera->transform()->position();
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
    // Closing and reopening shows the form a second time. Items is 4 by now, so the message must
    // not come again.
    menu->storeToMainBack();
    menu->mainToStoreNext();
    EXPECT_TRUE(takeErrors().empty());
}

}  // namespace
}  // namespace flume
