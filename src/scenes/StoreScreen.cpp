/*
 * Assembles the vehicle store as one hidden screen: a stack of tabs, one coin shop and one for
 * free tubes, with a caption, tab buttons and a back button shared by both. StoreScreen::build
 * walks a table of tabs, lets each row's builder fill its own object, then looks up the managers
 * those builders added and wires the caption and purchase question to them. That wiring therefore
 * has to follow the tab loop. Per-vehicle lists are filled in content order throughout, so one
 * vehicle index fits all of them. A last step reorders siblings, since sibling order decides what
 * is drawn over what.
 */
#include "scenes/StoreScreen.h"

#include <string>
#include <vector>

#include "frontend/JetSelection.h"
#include "frontend/MainMenuController.h"
#include "frontend/StoreManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "scenes/glue/PurchaseQuestion.h"
#include "scenes/glue/ShowroomCaption.h"
#include "scenes/glue/StoreTabs.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/SceneKit.h"

namespace flume {

namespace {

constexpr Color kGold{1, 0.85f, 0.2f, 1};

// Where the store's parts sit on the canvas. The vehicle on show stands in the middle band,
// between the caption and the price, clear of both (the camera frames it there).
constexpr float kTabRowY = 700;
constexpr float kNameY = 430;
// Shared by the caption's status line and by both tabs' selected markers, which lie on the same
// spot.
constexpr float kStatusY = 350;
constexpr float kPriceY = -250;
constexpr float kFirstBarY = -390;
// Bars sit at -390, -470 and -550. The last label, 70 high, ends at -585, just above the action
// button's top edge at -590; a fourth bar at -630 would run into that button.
constexpr float kBarPitch = 80;
constexpr float kActionY = -660;
constexpr Vector2 kBrowseSize{150, 200};
constexpr float kBrowseX = 420;

// What a tab builder may need from outside its tab. It lives on the stack of StoreScreen::build
// and holds the content by reference, so builders copy values out of it and must not keep the
// context itself.
struct TabContext {
    MainMenuController* menu;
    const Content& content;
    Camera* camera;
};

void buildCoinTab(GameObject* tab, const TabContext& ctx) {
    auto* store = tab->addComponent<StoreManager>();
    // Positional initialisation: the order here has to follow the fields of the spec struct.
    // Brakes are handed over too, though no bar is made for them below.
    for (const VehicleDef& v : ctx.content.vehicles)
        store->ModelSpecs.push_back({v.engineRPM, v.speed, v.stability, v.brakes, v.price, v.itemPos});
    // Has to equal the length of ModelSpecs, which is filled from the same vehicle list.
    store->Items = static_cast<int>(ctx.content.vehicles.size());
    store->StoreCamera = ctx.camera;
    Transform* t = store->transform();

    // The balance slides in from the left at every visit.
    RectTransform* wallet = kit::rect("CoinsBox", t, {-330, 560}, {320, 190});
    kit::label("CoinsLabel", wallet->transform(), {0, 45}, {300, 80}, "COINS", 48);
    store->totalCashText = kit::label("totalCashText", wallet->transform(), {0, -40}, {300, 100}, "0", 72, kGold);
    kit::slideIn(wallet, SlideType::FromLeft);

    kit::label("PriceCoin", t, {-120, kPriceY}, {90, 110}, "\u25CF", 72, kGold);
    store->PriceText = kit::label("PriceText", t, {40, kPriceY}, {260, 110}, "0", 80, kGold);
    // The bars go into specsSlider in this order, the same as the first three values of each
    // ModelSpecs entry. Reordering the captions alone would put a name beside another value's bar.
    const char* bars[] = {"ENGINE", "SPEED", "STABILITY"};
    for (int b = 0; b < 3; ++b) {
        const float y = kFirstBarY - kBarPitch * static_cast<float>(b);
        kit::label(std::string("SpecLabel") + bars[b], t, {-300, y}, {340, 70}, bars[b], 44);
        kit::image(std::string("SpecBack") + bars[b], t, {160, y}, {520, 44}, Color{1, 1, 1, 0.3f});
        // Same place and size as the pale backing, and made after it, so the fill covers the
        // backing from one side. It starts at 0, so the bar looks empty until its amount is set.
        Image* fill = kit::image(std::string("SpecBar") + bars[b], t, {160, y}, {520, 44}, kit::palette::buttonAlt);
        fill->type = ImageType::Filled;
        fill->fillMethod = FillMethod::Horizontal;
        fill->setFillAmount(0);
        store->specsSlider.push_back(fill);
    }
    Button* prev = kit::button("StorePrevious", t, {-kBrowseX, 0}, kBrowseSize, "<", store, "StoreManager.Previous",
                               &StoreManager::Previous);
    Button* next = kit::button("StoreNext", t, {kBrowseX, 0}, kBrowseSize, ">", store, "StoreManager.Next", &StoreManager::Next);
    store->previousButton = prev->gameObject();
    store->nextButton = next->gameObject();
    // BUY and SELECT occupy the same rectangle. With both active, SELECT, the later sibling, would
    // lie over BUY, so one of them has to be hidden at a time.
    Button* buy = kit::button("BuyButton", t, {0, kActionY}, {460, 140}, "BUY", store, "StoreManager.Buy", &StoreManager::Buy);
    Button* select = kit::button("SelectButton", t, {0, kActionY}, {460, 140}, "SELECT", kit::palette::buttonAlt);
    select->onClick.bind(store, "StoreManager.Select", &StoreManager::Select);
    // The store only ever hides this marker; the caption says which tube is ridden.
    Image* selected = kit::image("SelectedMarker", t, {0, kStatusY}, {300, 70}, Color{1, 1, 1, 0.8f});
    kit::label("SelectedText", selected->transform(), {0, 0}, {300, 70}, "SELECTED", 40, kit::palette::darkText);
    selected->gameObject()->setActive(false);
    Button* play = kit::button("StorePlayButton", t, {330, -800}, {300, 120}, "PLAY", kit::palette::buttonAlt);
    // Leaving for the game is the menu controller's job, so this click goes to the menu and not to
    // the store.
    play->onClick.bind(ctx.menu, "MainMenuController.levelsToGamePlay", &MainMenuController::levelsToGamePlay);
    Button* video = kit::button("VideoButton", t, {330, 560}, {330, 110}, "+1000", kit::palette::danger);
    video->onClick.bind(store, "StoreManager.WatchVideoForCoins", &StoreManager::WatchVideoForCoins);
    store->buyButton = buy->gameObject();
    store->selectButton = select->gameObject();
    store->selectedButton = selected->gameObject();
    store->Play = play;
    store->videoButton = video->gameObject();

    // The panels come after the tab's other controls, so they are drawn over them. Their buttons
    // hang from the panel's box, and their offsets count from that box, not from the screen.
    GameObject* confirm = kit::messagePanel("ConfirmBuy", t, "Buy this tube?");
    kit::button("ConfirmYes", kit::boxOf(confirm), {-170, -150}, {280, 130}, "YES", store, "StoreManager.Yes", &StoreManager::Yes);
    kit::button("ConfirmNo", kit::boxOf(confirm), {170, -150}, {280, 130}, "NO", store, "StoreManager.No", &StoreManager::No);
    GameObject* nec = kit::messagePanel("NECMessage", t, "Not enough coins!\nPlay levels to earn more.");
    kit::button("NECOk", kit::boxOf(nec), {0, -150}, {280, 130}, "OK", store, "StoreManager.OKButton", &StoreManager::OKButton);
    store->ConfirmBuy = confirm;
    store->NECMessage = nec;
}

void buildJetTab(GameObject* tab, const TabContext& ctx) {
    auto* jets = tab->addComponent<JetSelection>();
    for (const VehicleDef& v : ctx.content.vehicles) jets->ModelSpecs.push_back({v.itemPos});
    jets->Items = static_cast<int>(ctx.content.vehicles.size());
    jets->StoreCamera = ctx.camera;
    Transform* t = jets->transform();
    // The tab's ordinary controls hang from this one object, handed over as hud, while the message
    // panels below hang from the tab itself. Hiding the hud thus leaves an open panel visible.
    RectTransform* hud = kit::fill("JetHud", t);
    Transform* h = hud->transform();
    kit::label("JetTitle", h, {0, 560}, {900, 110}, "FREE TUBES FROM LEVEL 5", 56);
    Button* prev = kit::button("JetPrevious", h, {-kBrowseX, 0}, kBrowseSize, "<", jets, "JetSelection.Previous",
                               &JetSelection::Previous);
    Button* next = kit::button("JetNext", h, {kBrowseX, 0}, kBrowseSize, ">", jets, "JetSelection.Next", &JetSelection::Next);
    Button* buy = kit::button("JetBuyButton", h, {0, kActionY}, {460, 140}, "UNLOCK", jets, "JetSelection.Buy", &JetSelection::Buy);
    Button* select = kit::button("JetSelectButton", h, {0, kActionY}, {460, 140}, "SELECT", kit::palette::buttonAlt);
    select->onClick.bind(jets, "JetSelection.Select", &JetSelection::Select);
    Image* selected = kit::image("JetSelectedMarker", h, {0, kStatusY}, {300, 70}, Color{1, 1, 1, 0.8f});
    selected->gameObject()->setActive(false);
    Button* play = kit::button("JetPlayButton", h, {330, -800}, {300, 120}, "PLAY", kit::palette::buttonAlt);
    play->gameObject()->setActive(false);
    jets->hud = hud->gameObject();
    jets->previousButton = prev->gameObject();
    jets->nextButton = next->gameObject();
    jets->buyButton = buy->gameObject();
    jets->selectButton = select->gameObject();
    jets->selectedButton = selected->gameObject();
    jets->Play = play;
    GameObject* confirm = kit::messagePanel("JetConfirmBuy", t, "Unlock this tube?");
    kit::button("JetConfirmYes", kit::boxOf(confirm), {-170, -150}, {280, 130}, "YES", jets, "JetSelection.Yes", &JetSelection::Yes);
    kit::button("JetConfirmNo", kit::boxOf(confirm), {170, -150}, {280, 130}, "NO", jets, "JetSelection.No", &JetSelection::No);
    GameObject* nec = kit::messagePanel("JetNECMessage", t, "Reach level 5 to unlock\nthe free tubes!");
    kit::button("JetNECOk", kit::boxOf(nec), {0, -150}, {280, 130}, "OK", jets, "JetSelection.OKButton", &JetSelection::OKButton);
    jets->ConfirmBuy = confirm;
    jets->NECMessage = nec;
}

// The store's tabs, left to right: a tab is its object's name, its button's caption and the
// builder of its content. The first one is open when the store is first shown.
struct StoreTab {
    const char* name;
    const char* caption;
    void (*build)(GameObject* tab, const TabContext& ctx);
};
// A row's position is its tab index: it sets the button's place in the row and the argument its
// click passes to ShowTab.
const StoreTab kStoreTabs[] = {
    {"CoinStore", "STORE", buildCoinTab},
    {"JetStore", "FREE", buildJetTab},
};

}  // namespace

StoreScreen StoreScreen::build(Transform* canvas, MainMenuController* menu, const Content& content, Camera* camera) {
    StoreScreen s;
    RectTransform* screen = kit::fill("StoreScreen", canvas);
    s.screen = screen->gameObject();
    Transform* t = screen->transform();
    auto* tabs = s.screen->addComponent<StoreTabs>();
    const TabContext ctx{menu, content, camera};
    const int count = static_cast<int>(std::size(kStoreTabs));
    const kit::Cells row = kit::row(count, {0, kTabRowY}, {1000, 100}, 24, 300);
    std::vector<Button*> shared;
    for (int i = 0; i < count; ++i) {
        const StoreTab& def = kStoreTabs[i];
        GameObject* tab = GameObject::create(def.name, t);
        // Stretched over the screen, so positions inside a tab and those of the shared controls
        // use the same coordinates.
        tab->addComponent<RectTransform>()->stretch();
        def.build(tab, ctx);
        tab->setActive(i == 0);
        tabs->tabs.push_back(tab);
        // The index bound here matches the entries in tabs and marks, because both lists grow by
        // one on each turn of the loop.
        Button* b = kit::button(std::string(def.name) + "Tab", t, row.centres[static_cast<std::size_t>(i)], row.size, def.caption,
                                tabs, "StoreTabs.ShowTab", &StoreTabs::ShowTab, i);
        // A thin strip under the button shows which tab is open. Under a button 100 high its
        // centre is at -58, and being 12 thick it starts 2 units below the button's edge.
        Image* mark = kit::image(std::string(def.name) + "TabOpen", b->transform(), {0, -row.size.y / 2 - 8}, {row.size.x - 40, 12},
                                 Color{1, 1, 1, 0.95f});
        mark->raycastTarget = false;
        mark->gameObject()->setActive(i == 0);
        tabs->marks.push_back(mark->gameObject());
        shared.push_back(b);
        // Each tab is asked for both managers and the first one found is kept, so the result does
        // not depend on the order of the table.
        if (!s.coins) s.coins = tab->getComponent<StoreManager>();
        if (!s.jets) s.jets = tab->getComponent<JetSelection>();
    }
    auto* caption = s.screen->addComponent<ShowroomCaption>();
    caption->coins = s.coins;
    caption->jets = s.jets;
    for (const VehicleDef& v : content.vehicles) caption->names.push_back(v.name);
    caption->name = kit::label("VehicleName", t, {0, kNameY}, {900, 100}, "", 64);
    // Dark on the pale sky behind it: gold there is barely readable.
    caption->status = kit::label("VehicleStatus", t, {0, kStatusY}, {600, 70}, "", 44, kit::palette::darkText);
    // Without a coin tab, or without its confirmation panel, there is no question to fill in and
    // the component is left out.
    if (StoreManager* coins = s.coins; coins && coins->ConfirmBuy) {
        auto* question = s.screen->addComponent<PurchaseQuestion>();
        // Reads the index when called, so the question follows browsing. The names and prices
        // below are looked up by that same index.
        question->shown = [coins] { return coins->arrayIndex; };
        for (const VehicleDef& v : content.vehicles) {
            question->names.push_back(v.name);
            question->prices.push_back(v.price);
        }
        question->question = kit::messageTextOf(coins->ConfirmBuy.get());
    }
    shared.push_back(kit::button("StoreBackButton", t, {-330, -800}, {300, 120}, "BACK", menu, "MainMenuController.storeToMainBack",
                                 &MainMenuController::storeToMainBack));
    // Drawn before the tabs, so that a tab's confirmation or message panel covers them.
    for (Button* b : shared) b->transform()->setSiblingIndex(0);
    caption->name->transform()->setSiblingIndex(0);
    caption->status->transform()->setSiblingIndex(0);
    // Hidden last, once everything is wired; whoever opens the store activates this object.
    s.screen->setActive(false);
    return s;
}

}  // namespace flume
