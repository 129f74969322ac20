#include <memory>

#include "ads/Experience.h"
#include "audio/SoundsManager.h"
#include "frontend/JetSelection.h"
#include "frontend/MainMenuController.h"
#include "frontend/StoreManager.h"
#include "frontend/levelManager1.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/loading/LoadingScreenLoader.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/LevelList.h"
#include "scenes/PersistentManagers.h"
#include "assets/SceneAssets.h"
#include "scenes/SceneBuilders.h"
#include "scenes/glue/SceneLink.h"
#include "scenes/glue/MusicCue.h"
#include "scenes/glue/StoreTabs.h"
#include "scenes/kit/SceneKit.h"
#include "world/flasher.h"

namespace flume {

namespace {

MeshPtr sharedMesh(Mesh (*make)()) {
    auto m = std::make_shared<Mesh>(make());
    return m;
}

void meshObject(const std::string& name, Transform* parent, const MeshPtr& mesh, Color color, Vector3 localPos) {
    GameObject* go = GameObject::create(name, parent);
    go->transform()->setLocalPosition(localPos);
    go->addComponent<MeshFilter>()->mesh = mesh;
    go->addComponent<MeshRenderer>()->setSharedMaterial(Material::create(name, color));
}

// The vehicles of the showroom: each tube with its rider, at its place.
void addShowroom(const Content& content) {
    static const MeshPtr tube = sharedMesh([] { return MeshBuilder::torus(1.1f, 0.45f); });
    static const MeshPtr body = sharedMesh([] { return MeshBuilder::capsule(0.35f, 1.3f); });
    static const MeshPtr head = sharedMesh([] { return MeshBuilder::sphere(0.28f); });
    static const MeshPtr floor = sharedMesh([] { return MeshBuilder::plane(80, 30); });
    GameObject* room = GameObject::create("Showroom");
    meshObject("ShowroomFloor", room->transform(), floor, Color{0.3f, 0.75f, 0.95f, 1}, {20, -0.5f, 0});
    for (std::size_t k = 0; k < content.vehicles.size(); ++k) {
        const VehicleDef& v = content.vehicles[k];
        GameObject* model = GameObject::create("ShowroomVehicle" + std::to_string(k), room->transform());
        model->transform()->setPosition(v.itemPos);
        meshObject("Tube", model->transform(), tube, v.tubeColor, {0, 0, 0});
        meshObject("Body", model->transform(), body, v.riderColor, {0, 0.75f, 0});
        meshObject("Head", model->transform(), head, Color{1, 0.85f, 0.7f, 1}, {0, 1.55f, 0});
    }
}

Camera* addStoreCamera(const Content& content) {
    GameObject* go = GameObject::create("Main Camera");
    go->setTag("MainCamera");
    Vector3 first = content.vehicles.empty() ? Vector3::zero() : content.vehicles.front().itemPos;
    go->transform()->setPosition(first + Vector3{0, 1, -15});
    auto* cam = go->addComponent<Camera>();
    cam->backgroundColor = Color{0.45f, 0.78f, 0.98f, 1};
    GameObject* sun = GameObject::create("Sun");
    sun->transform()->setEulerAngles({45, -20, 0});
    sun->addComponent<Light>();
    return cam;
}

// A message or confirmation panel with one or two buttons, hidden.
GameObject* messagePanel(const std::string& name, Transform* parent, const std::string& text) {
    Image* p = kit::panel(name, parent, kit::palette::dim);
    Image* box = kit::image(name + "Box", p->transform(), {0, 0}, {900, 660}, kit::palette::panel);
    kit::label(name + "Text", box->transform(), {0, 160}, {840, 260}, text, 54);
    return p->gameObject();
}

Transform* boxOf(GameObject* panel) { return panel->transform()->getChild(0); }

void addCoinTab(StoreManager* store, MainMenuController* menu, const Content& content, Camera* camera) {
    for (const VehicleDef& v : content.vehicles)
        store->ModelSpecs.push_back({v.engineRPM, v.speed, v.stability, v.brakes, v.price, v.itemPos});
    store->Items = static_cast<int>(content.vehicles.size());
    store->StoreCamera = camera;
    Transform* t = store->transform();
    kit::label("CoinsLabel", t, {-330, 600}, {300, 90}, "COINS", 48);
    store->totalCashText = kit::label("totalCashText", t, {-330, 520}, {300, 100}, "0", 72, Color{1, 0.85f, 0.2f, 1});
    store->PriceText = kit::label("PriceText", t, {0, -250}, {500, 110}, "0", 80, Color{1, 0.85f, 0.2f, 1});
    const char* bars[] = {"ENGINE", "SPEED", "STABILITY"};
    for (int b = 0; b < 3; ++b) {
        float y = -390.0f - 80.0f * static_cast<float>(b);
        kit::label(std::string("SpecLabel") + bars[b], t, {-300, y}, {340, 70}, bars[b], 44);
        kit::image(std::string("SpecBack") + bars[b], t, {160, y}, {520, 44}, Color{1, 1, 1, 0.3f});
        Image* fill = kit::image(std::string("SpecBar") + bars[b], t, {160, y}, {520, 44}, kit::palette::buttonAlt);
        fill->type = ImageType::Filled;
        fill->fillMethod = FillMethod::Horizontal;
        fill->setFillAmount(0);
        store->specsSlider.push_back(fill);
    }
    Button* prev = kit::button("StorePrevious", t, {-420, 0}, {150, 200}, "<", kit::palette::button);
    prev->onClick.bind(store, "StoreManager.Previous", &StoreManager::Previous);
    Button* next = kit::button("StoreNext", t, {420, 0}, {150, 200}, ">", kit::palette::button);
    next->onClick.bind(store, "StoreManager.Next", &StoreManager::Next);
    store->previousButton = prev->gameObject();
    store->nextButton = next->gameObject();
    Button* buy = kit::button("BuyButton", t, {0, -660}, {460, 140}, "BUY", kit::palette::button);
    buy->onClick.bind(store, "StoreManager.Buy", &StoreManager::Buy);
    Button* select = kit::button("SelectButton", t, {0, -660}, {460, 140}, "SELECT", kit::palette::buttonAlt);
    select->onClick.bind(store, "StoreManager.Select", &StoreManager::Select);
    Image* selected = kit::image("SelectedMarker", t, {0, -540}, {300, 70}, Color{1, 1, 1, 0.8f});
    kit::label("SelectedText", selected->transform(), {0, 0}, {300, 70}, "SELECTED", 40, kit::palette::darkText);
    selected->gameObject()->setActive(false);
    Button* play = kit::button("StorePlayButton", t, {330, -800}, {300, 120}, "PLAY", kit::palette::buttonAlt);
    play->onClick.bind(menu, "MainMenuController.levelsToGamePlay", &MainMenuController::levelsToGamePlay);
    Button* video = kit::button("VideoButton", t, {330, 560}, {330, 110}, "+1000", kit::palette::danger);
    video->onClick.bind(store, "StoreManager.WatchVideoForCoins", &StoreManager::WatchVideoForCoins);
    store->buyButton = buy->gameObject();
    store->selectButton = select->gameObject();
    store->selectedButton = selected->gameObject();
    store->Play = play;
    store->videoButton = video->gameObject();

    GameObject* confirm = messagePanel("ConfirmBuy", t, "Buy this tube?");
    kit::button("ConfirmYes", boxOf(confirm), {-170, -150}, {280, 130}, "YES", store, "StoreManager.Yes", &StoreManager::Yes);
    kit::button("ConfirmNo", boxOf(confirm), {170, -150}, {280, 130}, "NO", store, "StoreManager.No", &StoreManager::No);
    GameObject* nec = messagePanel("NECMessage", t, "Not enough coins!\nPlay levels to earn more.");
    kit::button("NECOk", boxOf(nec), {0, -150}, {280, 130}, "OK", store, "StoreManager.OKButton", &StoreManager::OKButton);
    store->ConfirmBuy = confirm;
    store->NECMessage = nec;
}

void addJetTab(JetSelection* jets, const Content& content, Camera* camera) {
    for (const VehicleDef& v : content.vehicles) jets->ModelSpecs.push_back({v.itemPos});
    jets->Items = static_cast<int>(content.vehicles.size());
    jets->StoreCamera = camera;
    Transform* t = jets->transform();
    RectTransform* hud = kit::fill("JetHud", t);
    kit::label("JetTitle", hud->transform(), {0, 560}, {900, 110}, "FREE TUBES FROM LEVEL 5", 56);
    Button* prev = kit::button("JetPrevious", hud->transform(), {-420, 0}, {150, 200}, "<", kit::palette::button);
    prev->onClick.bind(jets, "JetSelection.Previous", &JetSelection::Previous);
    Button* next = kit::button("JetNext", hud->transform(), {420, 0}, {150, 200}, ">", kit::palette::button);
    next->onClick.bind(jets, "JetSelection.Next", &JetSelection::Next);
    Button* buy = kit::button("JetBuyButton", hud->transform(), {0, -660}, {460, 140}, "UNLOCK", kit::palette::button);
    buy->onClick.bind(jets, "JetSelection.Buy", &JetSelection::Buy);
    Button* select = kit::button("JetSelectButton", hud->transform(), {0, -660}, {460, 140}, "SELECT", kit::palette::buttonAlt);
    select->onClick.bind(jets, "JetSelection.Select", &JetSelection::Select);
    Image* selected = kit::image("JetSelectedMarker", hud->transform(), {0, -540}, {300, 70}, Color{1, 1, 1, 0.8f});
    selected->gameObject()->setActive(false);
    Button* play = kit::button("JetPlayButton", hud->transform(), {330, -800}, {300, 120}, "PLAY", kit::palette::buttonAlt);
    play->gameObject()->setActive(false);
    jets->hud = hud->gameObject();
    jets->previousButton = prev->gameObject();
    jets->nextButton = next->gameObject();
    jets->buyButton = buy->gameObject();
    jets->selectButton = select->gameObject();
    jets->selectedButton = selected->gameObject();
    jets->Play = play;
    GameObject* confirm = messagePanel("JetConfirmBuy", t, "Unlock this tube?");
    kit::button("JetConfirmYes", boxOf(confirm), {-170, -150}, {280, 130}, "YES", jets, "JetSelection.Yes", &JetSelection::Yes);
    kit::button("JetConfirmNo", boxOf(confirm), {170, -150}, {280, 130}, "NO", jets, "JetSelection.No", &JetSelection::No);
    GameObject* nec = messagePanel("JetNECMessage", t, "Reach level 5 to unlock\nthe free tubes!");
    kit::button("JetNECOk", boxOf(nec), {0, -150}, {280, 130}, "OK", jets, "JetSelection.OKButton", &JetSelection::OKButton);
    jets->ConfirmBuy = confirm;
    jets->NECMessage = nec;
}

}  // namespace

void buildMainMenuScene(const SceneAssets& assets) {
    LiveManagers live = addPersistentManagers(assets);
    const Content& content = assets.content->data;
    Camera* camera = addStoreCamera(content);
    addShowroom(content);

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
    kit::label("Title", m, {0, 560}, {1000, 260}, "FLUME", 220, Color{1, 0.85f, 0.2f, 1});
    kit::label("Tagline", m, {0, 380}, {1000, 100}, "slide, steer, splash!", 64);
    kit::button("PlayButton", m, {0, 60}, {600, 180}, "PLAY", menu, "MainMenuController.mainToStoreNext",
                &MainMenuController::mainToStoreNext);
    Button* items = kit::button("ItemStoreButton", m, {0, -170}, {600, 150}, "ITEMS", kit::palette::buttonAlt);
    items->onClick.bind(menuObject->addComponent<SceneLink>(), "SceneLink.LoadScene", &SceneLink::LoadScene, std::string("ItemStore"));
    kit::button("SettingsButton", m, {0, -370}, {600, 150}, "SETTINGS", live.sounds, "SoundsManager.SettingsPanel",
                &SoundsManager::SettingsPanel);
    kit::button("PrivacyButton", m, {0, -570}, {600, 150}, "PRIVACY", menu, "MainMenuController.mainToPrivacyNext",
                &MainMenuController::mainToPrivacyNext);

    // The store, its two tabs over the showroom.
    RectTransform* store = kit::fill("StoreScreen", c);
    GameObject* coinTab = GameObject::create("CoinStore", store->transform());
    coinTab->addComponent<RectTransform>()->stretch();
    auto* coins = coinTab->addComponent<StoreManager>();
    GameObject* jetTab = GameObject::create("JetStore", store->transform());
    jetTab->addComponent<RectTransform>()->stretch();
    auto* jets = jetTab->addComponent<JetSelection>();
    jetTab->setActive(false);
    addCoinTab(coins, menu, content, camera);
    addJetTab(jets, content, camera);
    auto* tabs = store->gameObject()->addComponent<StoreTabs>();
    tabs->tabs = {coinTab, jetTab};
    Button* shared[] = {
        kit::button("CoinTabButton", store->transform(), {-150, 700}, {280, 100}, "STORE", tabs, "StoreTabs.ShowTab",
                    &StoreTabs::ShowTab, 0),
        kit::button("JetTabButton", store->transform(), {150, 700}, {280, 100}, "FREE", tabs, "StoreTabs.ShowTab",
                    &StoreTabs::ShowTab, 1),
        kit::button("StoreBackButton", store->transform(), {-330, -800}, {300, 120}, "BACK", menu,
                    "MainMenuController.storeToMainBack", &MainMenuController::storeToMainBack),
    };
    // Drawn before the tabs, so that a tab's confirmation or message panel covers them.
    for (Button* b : shared) b->transform()->setSiblingIndex(0);

    // The level list.
    Image* list = kit::panel("LevelListScreen", c, Color{0.04f, 0.45f, 0.75f, 0.85f});
    auto* levels = list->gameObject()->addComponent<levelManager1>();
    levels->Loading = menu->Loading;
    addLevelList(levels, content);
    kit::button("LevelsBackButton", list->transform(), {-250, -800}, {300, 140}, "BACK", menu,
                "MainMenuController.levelsToStoreBack", &MainMenuController::levelsToStoreBack);

    // Privacy and quit panels.
    GameObject* privacy = messagePanel("PrivacyPanel", c, "We keep your progress on this device.\nAds may use data to personalise.");
    Transform* pb = boxOf(privacy);
    kit::button("PolicyAccept", pb, {-170, -60}, {280, 110}, "ACCEPT", menu, "MainMenuController.PolicyAccept", &MainMenuController::PolicyAccept);
    kit::button("PolicyDecline", pb, {170, -60}, {280, 110}, "DECLINE", menu, "MainMenuController.PolicyDecline",
                &MainMenuController::PolicyDecline);
    kit::button("PolicyRead", pb, {-170, -200}, {280, 100}, "READ", menu, "MainMenuController.OpenPrivacyUrl",
                &MainMenuController::OpenPrivacyUrl);
    kit::button("PolicyBack", pb, {170, -200}, {280, 100}, "BACK", menu, "MainMenuController.PrivacyToMainBack",
                &MainMenuController::PrivacyToMainBack);
    GameObject* exit = messagePanel("ExitPanel", c, "Leave the water park?");
    kit::button("ExitYes", boxOf(exit), {-170, -150}, {280, 130}, "YES", menu, "MainMenuController.ExitYes", &MainMenuController::ExitYes);
    kit::button("ExitNo", boxOf(exit), {170, -150}, {280, 130}, "NO", menu, "MainMenuController.ExitNo", &MainMenuController::ExitNo);

    menu->MainMenu = {main->gameObject()};
    menu->Store = {store->gameObject()};
    menu->levelsSelection = {list->gameObject()};
    menu->PrivacyPanel = privacy;
    menu->ExitPanel = exit;

    // The consent dialog, above everything of the menu.
    Canvas* consentCanvas = kit::canvas("ConsentCanvas", 300);
    GameObject* consent = messagePanel("ConsentPanel", consentCanvas->transform(), "May we show you ads\nthat match your interests?");
    // As the dialog itself will decide before the first frame: up while the question is open.
    consent->setActive(PlayerPrefs::getInt(PrefKeys::ConsentPanel) == 0);
    GameObject* consentObject = GameObject::create("ConsentController");
    auto* experience = consentObject->addComponent<Experience>();
    experience->panel = consent;
    experience->privacyPolicyUrl = content.settings.privacyPolicyUrl;
    Transform* cb = boxOf(consent);
    kit::button("ConsentAgree", cb, {-170, -60}, {280, 110}, "YES", experience, "Experience.I_Agree", &Experience::I_Agree);
    kit::button("ConsentDecline", cb, {170, -60}, {280, 110}, "NO", experience, "Experience.Not_Agree", &Experience::Not_Agree);
    kit::button("ConsentLearn", cb, {0, -200}, {400, 100}, "LEARN HOW", experience, "Experience.LearnHow", &Experience::LearnHow);
}

}  // namespace flume
