// The coin store: activation, buying with confirmation and refusal, selecting, the button table
// after browsing, the browse limits, the video reward through the ad wrapper, the bars' and the
// camera's glide per frame, and the configurations that do not fit the vehicles.
#include <limits>
#include <string>
#include <vector>

#include "frontend/CommitCounter.h"
#include "frontend/FrontendFixture.h"
#include "frontend/StoreManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdsSdk.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/prefs/TempDir.h"

namespace flume {
namespace {

constexpr float kEps = 1e-5f;

void expectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, kEps);
    EXPECT_NEAR(got.y, want.y, kEps);
    EXPECT_NEAR(got.z, want.z, kEps);
}

const std::vector<ModelCharacteristics> kVehicles = {
    {40, 60, 20, 10, 0, {0, 0, 0}},
    {50, 80, 30, 0, 100, {10, 0, 0}},
    {70, 90, 60, 0, 250, {20, 0, 0}},
    {90, 100, 90, 0, 900, {30, 0, 0}},
};

class StoreManagerTest : public test::FrontendFixture {
protected:
    // The store screen of the main menu with every field set, hidden by the menu's start.
    StoreManager* build(std::vector<ModelCharacteristics> vehicles = kVehicles, int items = 4, int index = 0,
                        int bars = 3) {
        menu = makeMenu();
        engine->beginBatch();
        storePanel = make("StorePanel");
        levelsPanel = make("LevelsPanel");
        s = storePanel->addComponent<StoreManager>();
        auto part = [this](const char* name, bool on) {
            GameObject* go = make(name, storePanel->transform());
            go->setActive(on);
            return Ref<GameObject>(go);
        };
        s->videoButton = part("Video", true);
        s->buyButton = part("Buy", true);
        s->selectButton = part("Select", false);
        s->selectedButton = part("Selected", false);
        s->NECMessage = part("NotEnoughCoins", false);
        s->ConfirmBuy = part("ConfirmBuy", false);
        s->nextButton = part("Next", true);
        s->previousButton = part("Previous", true);
        GameObject* cam = make("StoreCamera");
        cam->transform()->setPosition({0, 5, -40});
        s->StoreCamera = cam->addComponent<Camera>();
        s->ModelSpecs = std::move(vehicles);
        s->Items = items;
        s->arrayIndex = index;
        s->PriceText = part("Price", true)->addComponent<Text>();
        s->totalCashText = part("Cash", true)->addComponent<Text>();
        for (int b = 0; b < bars; ++b) {
            auto* bar = part("Bar", true)->addComponent<Image>();
            bar->setFillAmount(0);
            s->specsSlider.emplace_back(bar);
        }
        s->Play = part("Play", true)->addComponent<Button>();
        engine->endBatch();
        menu->Store = {storePanel};
        menu->levelsSelection = {levelsPanel};
        return s;
    }
    // The player comes from the main menu to the store (its activation).
    void open() {
        tick();  // the menu's start hides the store screen
        menu->mainToStoreNext();
        ASSERT_TRUE(storePanel->activeSelf());
        clicked();
    }
    std::string price() const { return s->PriceText->textUtf8(); }
    std::string cashLabel() const { return s->totalCashText->textUtf8(); }
    // buy, select, selected, Play
    std::vector<bool> buttons() const {
        return {shown(s->buyButton), shown(s->selectButton), shown(s->selectedButton),
                s->Play->gameObject()->activeSelf()};
    }
    std::vector<bool> browse() const { return {shown(s->previousButton), shown(s->nextButton)}; }
    int nextLines() const {
        int n = 0;
        for (auto& l : infoLines()) n += l == "Next";
        return n;
    }

    MainMenuController* menu = nullptr;
    GameObject *storePanel = nullptr, *levelsPanel = nullptr;
    StoreManager* s = nullptr;
};

TEST_F(StoreManagerTest, ActivationShowsBalanceAndPriceOwnsVehicleZeroAndHidesPlay) {
    build();
    tick();
    Time::setTimeScale(0);
    menu->mainToStoreNext();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(PlayerPrefs::getInt("BuyItem_0"), 1);
    EXPECT_EQ(cashLabel(), "0");
    EXPECT_EQ(price(), "0");
    EXPECT_EQ(buttons(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(browse(), (std::vector<bool>{false, true}));

    // On a vehicle that is not owned the buttons stay as the scene has them.
    restartEngine();
    PlayerPrefs::setInt(PrefKeys::Cash, 1234);
    build(kVehicles, 4, 2);
    open();
    EXPECT_EQ(cashLabel(), "1234");
    EXPECT_EQ(price(), "250");
    EXPECT_EQ(buttons(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(browse(), (std::vector<bool>{true, true}));
}

// On a store file, the vehicle and its charge are one commit: no kill can keep the one without the other.
TEST_F(StoreManagerTest, APurchaseIsOneCommit) {
    test::TempDir dir;
    test::CommitCounter counter;  // on the connection the store opens
    prefs.open(dir.file("prefs.sqlite"));
    PlayerPrefs::setInt(PrefKeys::Cash, 350);
    build();
    open();
    s->Next();
    s->Buy();
    const int before = test::CommitCounter::commits();
    s->Yes();
    EXPECT_EQ(test::CommitCounter::commits() - before, 1);
    EXPECT_EQ(cash(), 250);
    EXPECT_EQ(PlayerPrefs::getInt("BuyItem_1"), 1);
    prefs.close();
}

TEST_F(StoreManagerTest, BuyingAsksFirstPaysTheExactPriceAndRefusesWhatTheBalanceCannotCover) {
    PlayerPrefs::setInt(PrefKeys::Cash, 350);
    build();
    open();

    s->Next();
    EXPECT_TRUE(clicked());
    EXPECT_EQ(nextLines(), 1);
    EXPECT_EQ(price(), "100");
    EXPECT_EQ(buttons(), (std::vector<bool>{true, false, false, false}));
    s->Buy();
    EXPECT_TRUE(clicked());
    EXPECT_TRUE(shown(s->ConfirmBuy));
    EXPECT_FALSE(shown(s->NECMessage));
    s->Yes();
    EXPECT_TRUE(clicked());
    EXPECT_EQ(cash(), 250);
    EXPECT_EQ(cashLabel(), "250");
    EXPECT_EQ(PlayerPrefs::getInt("BuyItem_1"), 1);
    EXPECT_EQ(buttons(), (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(shown(s->ConfirmBuy));
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::EquipedItem), 0);  // buying does not select

    s->Next();  // 250 coins, the whole balance
    s->Buy();
    EXPECT_TRUE(shown(s->ConfirmBuy));
    s->No();
    EXPECT_TRUE(clicked());
    EXPECT_FALSE(shown(s->ConfirmBuy));
    EXPECT_EQ(cash(), 250);
    EXPECT_EQ(PlayerPrefs::getInt("BuyItem_2"), 0);
    s->Buy();
    s->Yes();
    EXPECT_EQ(cash(), 0);
    EXPECT_EQ(cashLabel(), "0");
    EXPECT_EQ(PlayerPrefs::getInt("BuyItem_2"), 1);

    s->Next();  // 900 coins with none left
    s->Buy();
    EXPECT_TRUE(shown(s->NECMessage));
    EXPECT_FALSE(shown(s->ConfirmBuy));
    s->OKButton();
    EXPECT_TRUE(clicked());
    EXPECT_FALSE(shown(s->NECMessage));
    EXPECT_EQ(cash(), 0);
    EXPECT_EQ(PlayerPrefs::getInt("BuyItem_3"), 0);
}

TEST_F(StoreManagerTest, BrowsingSetsTheButtonsByOwnershipAndSelectionAndSelectMovesOn) {
    PlayerPrefs::setInt("BuyItem_1", 1);
    PlayerPrefs::setInt("BuyItem_2", 1);
    PlayerPrefs::setInt(PrefKeys::EquipedItem, 1);
    build();
    open();
    s->selectedButton->setActive(true);  // as an earlier visit may have left them
    s->Play->gameObject()->setActive(true);

    s->Next();  // the selected vehicle: marker and Play untouched
    EXPECT_EQ(buttons(), (std::vector<bool>{false, true, true, true}));
    s->Next();  // owned, not selected
    EXPECT_EQ(buttons(), (std::vector<bool>{false, true, false, false}));
    s->Next();  // not owned
    EXPECT_EQ(buttons(), (std::vector<bool>{true, false, false, false}));

    s->Select();  // not owned: nothing stored, still on to the level list
    EXPECT_TRUE(clicked());
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::EquipedItem), 1);
    EXPECT_FALSE(s->Play->gameObject()->activeSelf());
    EXPECT_FALSE(storePanel->activeSelf());
    EXPECT_TRUE(levelsPanel->activeSelf());

    menu->levelsToStoreBack();  // the same vehicle is on show again
    EXPECT_EQ(s->arrayIndex, 3);
    EXPECT_EQ(price(), "900");
    s->Previous();
    s->Select();
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::EquipedItem), 2);
    EXPECT_TRUE(s->Play->gameObject()->activeSelf());
    EXPECT_TRUE(levelsPanel->activeSelf());
}

TEST_F(StoreManagerTest, BrowsingStopsAtTheEndsOfItemsStillClickingAndLogging) {
    build(kVehicles, 3);  // vehicle 3 cannot be reached
    open();
    for (int i = 0; i < 3; ++i) s->Next();
    EXPECT_EQ(s->arrayIndex, 2);
    EXPECT_EQ(nextLines(), 3);
    EXPECT_TRUE(clicked());
    EXPECT_EQ(browse(), (std::vector<bool>{true, false}));
    for (int i = 0; i < 3; ++i) s->Previous();
    EXPECT_EQ(s->arrayIndex, 0);
    EXPECT_TRUE(clicked());
    EXPECT_EQ(nextLines(), 3);
    EXPECT_EQ(browse(), (std::vector<bool>{false, true}));
}

// A balance near the largest number stays the largest number: a reward never wraps it negative.
TEST_F(StoreManagerTest, TheVideoRewardStopsAtTheLargestBalance) {
    PlayerPrefs::setInt(PrefKeys::Cash, std::numeric_limits<int32_t>::max() - 5);
    build();
    open();
    s->adReward();
    EXPECT_EQ(cash(), std::numeric_limits<int32_t>::max());
}

TEST_F(StoreManagerTest, TheVideoRewardPaysExactlyOneThousandOnceTheVideoIsWatched) {
    PlayerPrefs::setInt(PrefKeys::Cash, 5);
    build();
    open();
    s->WatchVideo();
    EXPECT_FALSE(clicked());
    EXPECT_EQ(cash(), 5);
    s->adReward();
    EXPECT_FALSE(clicked());
    EXPECT_EQ(cash(), 1005);
    EXPECT_EQ(cashLabel(), "1005");
    EXPECT_FALSE(shown(s->videoButton));

    s->videoButton->setActive(true);
    s->WatchVideoForCoins();  // no ad wrapper: nothing but the click
    EXPECT_TRUE(clicked());
    EXPECT_EQ(cash(), 1005);

    AdNetwork& net = AdsSdk::network();
    auto* wrapper = make("MobAdsNetwork")->addComponent<MobAdsNetwork>();
    wrapper->PackageName = "com.flume.test";
    wrapper->InterstitialIds = {"inter-0"};
    wrapper->InitializeAds();
    tick(2);  // initialised, and the rewarded video has loaded
    s->WatchVideoForCoins();
    ASSERT_TRUE(net.openFullScreenAd());
    EXPECT_EQ(net.openFullScreenAd()->format, AdFormat::Rewarded);
    net.finishFullScreenAd(AdNetwork::Finish::ClosedEarly);
    tick(3);  // closed early: no reward; a new video loads
    EXPECT_EQ(cash(), 1005);
    EXPECT_TRUE(shown(s->videoButton));

    s->WatchVideoForCoins();
    ASSERT_TRUE(net.openFullScreenAd());
    net.settings.rewardedFill = AdFill::never();  // the video loaded after this one will not fill
    net.finishFullScreenAd(AdNetwork::Finish::Watched);
    tick(3);
    EXPECT_EQ(cash(), 2005);
    EXPECT_EQ(cashLabel(), "2005");
    EXPECT_FALSE(shown(s->videoButton));

    s->WatchVideoForCoins();
    EXPECT_FALSE(net.openFullScreenAd());
    EXPECT_TRUE(logged("Rewarded ad is not ready yet"));
    tick(3);
    EXPECT_EQ(cash(), 2005);
}

TEST_F(StoreManagerTest, BarsAndCameraGlideAFractionOfTheWayEachFrame) {
    build();
    open();
    const float dt = 1.0f / 60;
    tick(1, dt);
    // Bars: a fraction dt of the way; camera: 5 dt of the way to 15 units behind the vehicle,
    // along its view, raised by the offset.
    EXPECT_NEAR(s->specsSlider[0]->fillAmount(), 0.40f * dt, kEps);
    EXPECT_NEAR(s->specsSlider[1]->fillAmount(), 0.60f * dt, kEps);
    EXPECT_NEAR(s->specsSlider[2]->fillAmount(), 0.20f * dt, kEps);
    const Vector3 start{0, 5, -40}, goal0{0, 1, -15};
    const Vector3 after1 = start + (goal0 - start) * (5 * dt);
    expectNear(s->StoreCamera->transform()->position(), after1);
    tick(1, dt);
    EXPECT_NEAR(s->specsSlider[0]->fillAmount(), 0.40f * dt + (0.40f - 0.40f * dt) * dt, kEps);
    expectNear(s->StoreCamera->transform()->position(), after1 + (goal0 - after1) * (5 * dt));

    // A browse only changes the goal; a turned camera looks for it along its new view.
    s->Next();
    s->StoreCamera->transform()->setRotation(Quaternion::euler(0, 90, 0));  // looking along +x
    s->cameraOffset = {0, 2, 0};
    const float bar0 = s->specsSlider[0]->fillAmount();
    tick(1, 0.3f);  // the camera's factor 1.5 is held at 1: it arrives
    expectNear(s->StoreCamera->transform()->position(), Vector3{10 - 15, 2, 0});
    EXPECT_NEAR(s->specsSlider[0]->fillAmount(), bar0 + (0.50f - bar0) * 0.3f, kEps);
    EXPECT_NEAR(s->StoreCamera->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(StoreManagerTest, AConfigurationThatDoesNotFitTheVehiclesIsClampedWithOneErrorLine) {
    struct Case {
        const char* name;
        std::vector<ModelCharacteristics> vehicles;
        int items, index, bars;
        int wantItems, wantIndex;
    };
    const std::vector<Case> cases = {
        {"more Items than vehicles", kVehicles, 9, 0, 3, 4, 0},
        {"index past the vehicles", kVehicles, 4, 7, 3, 4, 3},
        {"negative index", kVehicles, 4, -2, 3, 4, 0},
        {"two bars", kVehicles, 4, 0, 2, 4, 0},
        {"no vehicles", {}, 2, 0, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartEngine();
        prefs.deleteAll();
        PlayerPrefs::setInt(PrefKeys::Cash, 5000);
        build(c.vehicles, c.items, c.index, c.bars);
        open();
        const auto errors = takeErrors();
        EXPECT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
        EXPECT_EQ(s->Items, c.wantItems);
        EXPECT_EQ(s->arrayIndex, c.wantIndex);
        // Every handler and frame runs without touching anything outside the vehicles.
        tick(3);
        for (int i = 0; i < 5; ++i) s->Next();
        EXPECT_LE(s->arrayIndex, std::max(0, c.wantItems - 1));
        s->Buy();
        if (!c.vehicles.empty()) {
            s->Yes();
            EXPECT_EQ(cash(), 5000 - c.vehicles[static_cast<std::size_t>(s->arrayIndex)].Price);
        } else {
            s->Yes();
            EXPECT_EQ(cash(), 5000);  // nothing on show, nothing paid
        }
        for (int i = 0; i < 5; ++i) s->Previous();
        menu->storeToMainBack();  // showing the screen again reports nothing new
        menu->mainToStoreNext();
        tick(2);
        EXPECT_TRUE(takeErrors().empty());
        if (c.bars < 3) {
            EXPECT_GT(s->specsSlider[1]->fillAmount(), 0.0f);
        }
    }
}

}  // namespace
}  // namespace flume
