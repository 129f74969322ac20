#include "ads/Experience.h"
#include "assets/SceneAssets.h"
#include "audio/SoundsManager.h"
#include "frontend/MainMenuController.h"
#include "frontend/levelManager1.h"
#include "platform/core/GameObject.h"
#include "platform/loading/LoadingScreenLoader.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "scenes/LevelList.h"
#include "scenes/PersistentManagers.h"
#include "scenes/SceneBuilders.h"
#include "scenes/ShowroomStage.h"
#include "scenes/StoreScreen.h"
#include "scenes/glue/MusicCue.h"
#include "scenes/glue/SceneLink.h"
#include "scenes/glue/TesterGate.h"
#include "scenes/kit/SceneKit.h"
#include "screens/TextTyper.h"

namespace flume {

namespace {

constexpr Color kGold{1, 0.85f, 0.2f, 1};
// Over the settings panel (400), under the ads (500): the dialog is answered on top of everything
// of the menu, the settings panel included.
constexpr int kConsentOrder = 450;

// The title block, sliding down from above the screen each time the main menu comes up, with the
// welcome line typed under the title. Five quick taps on the title open the testers' panel.
void addTitle(Transform* screen, const std::string& welcome, TesterGate* gate) {
    // Title and tagline are children of this block, so the single slide at the end moves both
    // together.
    RectTransform* block = kit::rect("TitleBlock", screen, {0, 500}, {1000, 420});
    Text* title = kit::label("Title", block->transform(), {0, 60}, {1000, 260}, "FLUME", 220, kGold);
    // The title is a plain label with a Button added to it, so the text itself has to take the
    // raycasts for taps to arrive.
    title->raycastTarget = true;
    title->gameObject()->addComponent<Button>()->onClick.bind(gate, "TesterGate.Tap", &TesterGate::Tap);
    // Left empty on purpose: the typer below holds the welcome line and writes it in letter by
    // letter.
    Text* tagline = kit::label("Tagline", block->transform(), {0, -120}, {1000, 100}, "", 64);
    auto* typer = tagline->gameObject()->addComponent<TextTyper>();
    typer->objective_text = welcome;
    typer->letterPause = 0.06f;
    kit::slideIn(block, SlideType::FromTop);
}

// The way into the scenes that belong to no race: the walking character's playground and the ad
// test bench.
GameObject* addTesterPanel(Transform* canvas, TesterGate* gate, SceneLink* link) {
    GameObject* panel = kit::messagePanel("TesterPanel", canvas, "Tester scenes");
    Transform* box = kit::boxOf(panel);
    // Both scene buttons go through the caller's link and differ only in the scene name bound with
    // them.
    kit::button("TesterPlayground", box, {0, 20}, {560, 120}, "PLAYGROUND", link, "SceneLink.LoadScene", &SceneLink::LoadScene,
                std::string("Playground"));
    kit::button("TesterAdsTest", box, {0, -120}, {560, 120}, "AD TEST", link, "SceneLink.LoadScene", &SceneLink::LoadScene,
                std::string("AdsTest"));
    // Closing goes to the gate, the same object that counts the taps, and not to the link.
    kit::button("TesterClose", box, {0, -260}, {300, 100}, "CLOSE", gate, "TesterGate.Close", &TesterGate::Close);
    return panel;
}

}  // namespace

void buildMainMenuScene(const SceneAssets& assets) {
    LiveManagers live = addPersistentManagers(assets);
    const Content& content = assets.content->data;
    std::vector<GameObject*> vehicles;
    Camera* camera = ShowroomStage::build(content, vehicles);

    GameObject* menuObject = GameObject::create("MainMenuController");
    auto* menu = menuObject->addComponent<MainMenuController>();
    menu->btnSound = assets.source(menuObject, "click");
    menu->Loading = menuObject->addComponent<LoadingScreenLoader>();
    menu->privacyPolicyUrl = content.settings.privacyPolicyUrl;
    menuObject->addComponent<MusicCue>()->place = SoundsLocation::MainMenu;

    Canvas* canvas = kit::canvas("MainMenuCanvas");
    Transform* c = canvas->transform();

    // The main menu.
    Image* main = kit::panel("MainMenuScreen", c, Color{0.04f, 0.45f, 0.75f, 0.55f}, true);
    Transform* m = main->transform();
    auto* gate = menuObject->addComponent<TesterGate>();
    addTitle(m, content.settings.menuWelcome, gate);
    // The buttons in the lower part: the showroom's rider stands in the middle, under the title.
    kit::button("PlayButton", m, {0, -275}, {600, 170}, "PLAY", menu, "MainMenuController.mainToStoreNext",
                &MainMenuController::mainToStoreNext);
    auto* link = menuObject->addComponent<SceneLink>();
    Button* items = kit::button("ItemStoreButton", m, {0, -450}, {600, 140}, "ITEMS", kit::palette::buttonAlt);
    items->onClick.bind(link, "SceneLink.LoadScene", &SceneLink::LoadScene, std::string("ItemStore"));
    kit::button("SettingsButton", m, {0, -610}, {600, 140}, "SETTINGS", live.sounds, "SoundsManager.SettingsPanel",
                &SoundsManager::SettingsPanel);
    kit::button("PrivacyButton", m, {0, -770}, {600, 140}, "PRIVACY", menu, "MainMenuController.mainToPrivacyNext",
                &MainMenuController::mainToPrivacyNext);

    // The store over the showroom; the orbit camera turns round the vehicle it shows.
    StoreScreen store = StoreScreen::build(c, menu, content, camera);
    ShowroomStage::orbit(camera, store.coins, store.jets, vehicles);

    // The level list.
    // Opaque: the showroom's rider behind it must not show between the level buttons.
    Image* list = kit::panel("LevelListScreen", c, Color{0.04f, 0.45f, 0.75f, 1});
    auto* levels = list->gameObject()->addComponent<levelManager1>();
    levels->Loading = menu->Loading;
    addLevelList(levels, content);
    kit::button("LevelsBackButton", list->transform(), LevelListLayout::kBackButton, LevelListLayout::kBackSize, "BACK", menu,
                "MainMenuController.levelsToStoreBack", &MainMenuController::levelsToStoreBack);

    // Privacy and quit panels.
    GameObject* privacy = kit::messagePanel("PrivacyPanel", c, "We keep your progress on this device.\nAds may use data to personalise.");
    Transform* pb = kit::boxOf(privacy);
    kit::button("PolicyAccept", pb, {-170, -60}, {280, 110}, "ACCEPT", menu, "MainMenuController.PolicyAccept", &MainMenuController::PolicyAccept);
    kit::button("PolicyDecline", pb, {170, -60}, {280, 110}, "DECLINE", menu, "MainMenuController.PolicyDecline",
                &MainMenuController::PolicyDecline);
    kit::button("PolicyRead", pb, {-170, -200}, {280, 100}, "READ", menu, "MainMenuController.OpenPrivacyUrl",
                &MainMenuController::OpenPrivacyUrl);
    kit::button("PolicyBack", pb, {170, -200}, {280, 100}, "BACK", menu, "MainMenuController.PrivacyToMainBack",
                &MainMenuController::PrivacyToMainBack);
    GameObject* exit = kit::messagePanel("ExitPanel", c, "Leave the water park?");
    kit::button("ExitYes", kit::boxOf(exit), {-170, -150}, {280, 130}, "YES", menu, "MainMenuController.ExitYes", &MainMenuController::ExitYes);
    kit::button("ExitNo", kit::boxOf(exit), {170, -150}, {280, 130}, "NO", menu, "MainMenuController.ExitNo", &MainMenuController::ExitNo);

    gate->panel = addTesterPanel(c, gate, link);

    menu->MainMenu = {main->gameObject()};
    menu->Store = {store.screen};
    menu->levelsSelection = {list->gameObject()};
    menu->PrivacyPanel = privacy;
    menu->ExitPanel = exit;

    // The consent dialog, above everything of the menu.
    Canvas* consentCanvas = kit::canvas("ConsentCanvas", kConsentOrder);
    GameObject* consent = kit::messagePanel("ConsentPanel", consentCanvas->transform(), "May we show you ads\nthat match your interests?");
    // As the dialog itself will decide before the first frame: up while the question is open.
    consent->setActive(PlayerPrefs::getInt(PrefKeys::ConsentPanel) == 0);
    GameObject* consentObject = GameObject::create("ConsentController");
    auto* experience = consentObject->addComponent<Experience>();
    experience->panel = consent;
    experience->privacyPolicyUrl = content.settings.privacyPolicyUrl;
    if (live.sounds) experience->settingsPanel = live.sounds->Settings;
    Transform* cb = kit::boxOf(consent);
    kit::button("ConsentAgree", cb, {-170, -60}, {280, 110}, "YES", experience, "Experience.I_Agree", &Experience::I_Agree);
    kit::button("ConsentDecline", cb, {170, -60}, {280, 110}, "NO", experience, "Experience.Not_Agree", &Experience::Not_Agree);
    kit::button("ConsentLearn", cb, {0, -225}, {400, 100}, "LEARN HOW", experience, "Experience.LearnHow", &Experience::LearnHow);
}

}  // namespace flume
