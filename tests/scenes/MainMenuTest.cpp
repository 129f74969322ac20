// The main menu as a player meets it: the store's first visit, the privacy choices of the
// settings panel, the showroom's orbit camera, the store's layout round the vehicle on show, the
// sliding panels and the typed welcome.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneRig.h"

namespace flume {
namespace {

class MainMenuTest : public test::SceneRig {
protected:
    float heading() { return find("Main Camera")->transform()->eulerAngles().y; }
    static float turned(float from, float to) {
        float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
        return d;
    }
};

TEST_F(MainMenuTest, TheFirstVehicleIsOwnedFromTheFirstStoreVisitOn) {
    loadMenu();
    tick(60);
    EXPECT_FALSE(PlayerPrefs::hasKey("BuyItem_0")) << "the main menu alone visits no store";
    press("MainMenuController.mainToStoreNext");
    EXPECT_EQ(PlayerPrefs::getInt("BuyItem_0"), 1);
}

TEST_F(MainMenuTest, PrivacyChoicesBringTheConsentDialogOnTopAndReturnToTheSettings) {
    loadMenu();
    GameObject* settings = find("SettingsPanel");
    GameObject* dialog = find("ConsentPanel");
    for (const char* answer : {"Experience.Not_Agree", "Experience.I_Agree"}) {
        SCOPED_TRACE(answer);
        press("SoundsManager.SettingsPanel");
        press("Experience.ShowPrivacyChoices");
        EXPECT_FALSE(settings->activeInHierarchy()) << "the settings panel makes way";
        ASSERT_TRUE(dialog->activeInHierarchy());
        // On top: a finger on the dialog's answer lands on it.
        press(answer);
        EXPECT_FALSE(dialog->activeInHierarchy());
        EXPECT_TRUE(settings->activeInHierarchy()) << "back to the settings after the answer";
        EXPECT_EQ(PlayerPrefs::getInt("ConsentSet"), std::string(answer) == "Experience.I_Agree" ? 1 : 0);
        press("SoundsManager.SettingsPanelOk");
    }
    // Answered from the main menu itself, the dialog leaves the settings panel closed.
    PlayerPrefs::deleteAll();
    restart();
    load("MainMenu");
    press("Experience.I_Agree");
    EXPECT_FALSE(find("SettingsPanel")->activeInHierarchy());
}

TEST_F(MainMenuTest, TheShowroomTurnsByItselfAndUnderAFingersDrag) {
    loadMenu();
    press("MainMenuController.mainToStoreNext");
    tick(120);
    Transform* cam = find("Main Camera")->transform();
    const Vector3 vehicle = shipped().data.vehicles.front().itemPos + Vector3{0, 1, 0};
    // Left alone: 5 degrees a second round the vehicle on show, which it keeps in view.
    float before = heading();
    tick(120);
    EXPECT_NEAR(turned(before, heading()), 10, 0.2f);
    EXPECT_NEAR((vehicle - cam->position()).magnitude(), 15, 0.05f);
    EXPECT_GT(Vector3::dot(cam->forward(), (vehicle - cam->position()).normalized()), 0.999f);

    // A finger dragged 200 pixels to the right turns it by the drag, then it goes on by itself.
    ScriptedInputBackend* input = engine->service<InputSystem>().scripted();
    ASSERT_NE(input, nullptr);
    before = heading();
    input->touchBegin(1, {540, 1100});
    tick();
    for (int i = 1; i <= 10; ++i) {
        input->touchMove(1, {540.0f + 20.0f * static_cast<float>(i), 1100});
        tick();
    }
    input->touchEnd(1);
    tick();
    const float dragged = turned(before, heading());
    EXPECT_NEAR(dragged, 200 * 80 * 0.008f, 3) << "0.64 degrees a pixel, and a little of the turn by itself";
    before = heading();
    tick(60);
    EXPECT_NEAR(turned(before, heading()), 5, 0.2f) << "the release ended the drag";
}

// The vehicle on show never covers its price, the price's coin or the bars, from any side the
// orbit shows it.
TEST_F(MainMenuTest, NoVehicleCoversItsPriceOrBars) {
    loadMenu();
    press("MainMenuController.mainToStoreNext");
    std::vector<std::pair<std::string, Rect>> parts;
    for (const char* name : {"PriceText", "PriceCoin", "SpecBackENGINE", "SpecBackSPEED", "SpecBackSTABILITY",
                             "SpecLabelENGINE", "SpecLabelSPEED", "SpecLabelSTABILITY", "VehicleName", "VehicleStatus"})
        parts.emplace_back(name, component<RectTransform>(name)->screenRect());
    const int count = static_cast<int>(shipped().data.vehicles.size());
    for (int k = 0; k < count; ++k) {
        if (k > 0) press("StoreManager.Next");
        tick(120);  // the glide has arrived
        for (int view = 0; view < 8; ++view) {
            tick(540);  // 45 degrees further round
            const Rect model = onScreen(find("ShowroomVehicle" + std::to_string(k)));
            for (auto& [name, rect] : parts)
                EXPECT_FALSE(test::overlap(model, rect)) << "vehicle " << k << " view " << view << " covers " << name << ": "
                                                         << model.yMin() << ".." << model.yMax() << " over " << rect.yMin()
                                                         << ".." << rect.yMax();
        }
    }
}

// One vehicle at a time: the one on show, never another behind or above it (nor behind the
// purchase dialog); the next takes over during the glide. On the main menu it stands clear of the
// buttons, all the way round the orbit.
TEST_F(MainMenuTest, TheShowroomShowsOneVehicleAtATimeClearOfTheMainMenuButtons) {
    loadMenu();
    const int count = static_cast<int>(shipped().data.vehicles.size());
    auto shown = [&] {
        std::vector<int> out;
        for (int k = 0; k < count; ++k)
            if (find("ShowroomVehicle" + std::to_string(k))->activeInHierarchy()) out.push_back(k);
        return out;
    };
    tick(2);
    ASSERT_EQ(shown().size(), 1u);
    GameObject* onMenu = find("ShowroomVehicle" + std::to_string(shown().front()));
    for (int view = 0; view < 8; ++view) {
        tick(540);  // 45 degrees further round
        const Rect model = onScreen(onMenu);
        for (const char* name : {"PlayButton", "ItemStoreButton", "SettingsButton", "PrivacyButton", "TitleBlock"})
            EXPECT_FALSE(test::overlap(model, component<RectTransform>(name)->screenRect())) << "view " << view << " under " << name;
    }
    press("MainMenuController.mainToStoreNext");
    for (int k = 0; k < count; ++k) {
        if (k > 0) press("StoreManager.Next");
        tick(120);
        EXPECT_EQ(shown(), std::vector<int>{k});
    }
}

TEST_F(MainMenuTest, TheTitleSlidesInAtEveryShowingUnderTheTypedWelcome) {
    loadMenu();
    auto* title = component<RectTransform>("TitleBlock");
    const Vector2 rest{0, 500};
    EXPECT_GT(title->anchoredPosition.y, rest.y + 1000) << "it starts above the screen";
    tick(60);
    EXPECT_NEAR(title->anchoredPosition.y, rest.y, 1);
    const std::string welcome = shipped().data.settings.menuWelcome;
    ASSERT_FALSE(welcome.empty());
    auto* tagline = component<Text>("Tagline");
    EXPECT_EQ(welcome.rfind(tagline->textUtf8(), 0), 0u) << "a start of the welcome: " << tagline->textUtf8();
    runFor(0.06f * static_cast<float>(welcome.size()) + 0.2f);
    EXPECT_EQ(tagline->textUtf8(), welcome);

    press("MainMenuController.mainToStoreNext");
    press("MainMenuController.storeToMainBack");
    EXPECT_GT(title->anchoredPosition.y, rest.y + 1000) << "again from above";
    tick(60);
    EXPECT_NEAR(title->anchoredPosition.y, rest.y, 1);
}

TEST_F(MainMenuTest, TheStoreNamesTheVehicleOnShowWhereItStandsAndWhatItCosts) {
    PlayerPrefs::setInt("Cash", 400);
    loadMenu();
    press("MainMenuController.mainToStoreNext");
    tick();
    auto* name = component<Text>("VehicleName");
    auto* status = component<Text>("VehicleStatus");
    const auto& vehicles = shipped().data.vehicles;
    EXPECT_EQ(name->textUtf8(), vehicles[0].name);
    EXPECT_EQ(status->textUtf8(), "YOUR TUBE");
    press("StoreManager.Next");
    tick();
    EXPECT_EQ(name->textUtf8(), vehicles[1].name);
    EXPECT_EQ(status->textUtf8(), "");
    press("StoreManager.Buy");
    tick();
    // The question names what is bought and what it costs: the price is hidden under it.
    EXPECT_EQ(component<Text>("ConfirmBuyText")->textUtf8(),
              "Buy " + vehicles[1].name + "\nfor " + std::to_string(vehicles[1].price) + " coins?");
    press("StoreManager.Yes");
    tick();
    EXPECT_EQ(status->textUtf8(), "OWNED");
    press("StoreTabs.ShowTab(1)");
    tick();
    EXPECT_EQ(name->textUtf8(), vehicles[0].name) << "the free tab shows its own vehicle";
    press("JetSelection.Next");
    press("JetSelection.Next");
    tick();
    EXPECT_EQ(status->textUtf8(), "LOCKED");
}

// The coins-for-a-video button can be pressed only while a video is ready: without a connection
// it stands dimmed, rather than doing nothing under the finger, and it wakes once the ads have
// started up and a video has loaded.
TEST_F(MainMenuTest, TheVideoButtonWaitsDimmedUntilAVideoIsReady) {
    Application::setInternetReachability(NetworkReachability::NotReachable);
    loadMenu();
    press("MainMenuController.mainToStoreNext");
    tick();
    auto* video = component<Button>("VideoButton");
    ASSERT_TRUE(video->gameObject()->activeInHierarchy());
    EXPECT_FALSE(video->interactable()) << "offline, the button offers a video that cannot come";
    Application::setInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    runFor(6);  // the ads' start-up retries every five seconds; the video loads after it
    EXPECT_TRUE(video->interactable());
}

}  // namespace
}  // namespace flume
