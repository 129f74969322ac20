/*
 * Builds the item store scene by hand: persistent managers and menu camera first, then one
 * "ItemStore" object carrying the controller, and a canvas whose widgets are handed to that
 * controller through its public fields. Each content item becomes two separate objects, a 3D model
 * in the world and a name and price block on the canvas, both starting hidden. Nothing here picks
 * the item on show; the buttons only pass strings to the controller's handlers. The purchase
 * question sits on the same object and reads the controller's current index whenever it is asked.
 */
#include <memory>

#include "assets/ItemModel.h"
#include "frontend/playerStoreManager.h"
#include "platform/core/GameObject.h"
#include "scenes/PersistentManagers.h"
#include "assets/SceneAssets.h"
#include "scenes/SceneBuilders.h"
#include "scenes/glue/MusicCue.h"
#include "scenes/glue/PurchaseQuestion.h"
#include "scenes/kit/SceneKit.h"

namespace flume {

namespace {

// Where the item on show stands: in front of the menu camera, raised so that it appears in the band
// between its name and its price (a world unit there is about 166 canvas units), shown at five
// times the size it has on the rider's head and turned a little to show its shape.
constexpr Vector3 kModelPlace{0, 3.8f, 0};
constexpr float kModelScale = 5;

// Made without a parent, so the model stands in the world and not under the canvas: hiding an
// item's canvas block does not hide its model. The index only makes the object's name distinct.
// The returned object is inactive.
GameObject* itemModel(const ItemDef& item, int index) {
    GameObject* go = GameObject::create("ItemModel" + std::to_string(index));
    go->transform()->setPosition(kModelPlace);
    go->transform()->setEulerAngles({-10, 155, 0});
    go->transform()->setLocalScale(Vector3::one() * kModelScale);
    ItemModel::build(item, go->transform());
    go->setActive(false);
    return go;
}

}  // namespace

void buildItemStoreScene(const SceneAssets& assets) {
    addPersistentManagers(assets);
    addMenuCamera();
    const Content& content = assets.content->data;
    GameObject* root = GameObject::create("ItemStore");
    auto* store = root->addComponent<playerStoreManager>();
    store->BtnClickSound = assets.source(root, "click");
    root->addComponent<MusicCue>()->place = SoundsLocation::Store;

    Canvas* canvas = kit::canvas("ItemStoreCanvas");
    Transform* c = canvas->transform();
    kit::label("ItemStoreTitle", c, {0, 710}, {900, 120}, "ITEM STORE", 90);
    kit::label("CashLabel", c, {-330, 615}, {300, 60}, "COINS", 40);
    store->totalCashText = kit::label("totalCashText", c, {-330, 545}, {360, 80}, "0", 64, Color{1, 0.85f, 0.2f, 1});

    // One pass fills all the store's lists, so entry i of each belongs to content.items[i]. A push
    // skipped for one item would shift every later entry of that list against the others. With no
    // items the lists stay empty.
    for (std::size_t i = 0; i < content.items.size(); ++i) {
        const ItemDef& item = content.items[i];
        // The item's name above the band its model stands in, its price below it.
        RectTransform* display = kit::rect("Item" + std::to_string(i), c, {0, 195}, {700, 470});
        // Offsets here are from the display block at y 195: the name lands at 195 + 245 = 440 and
        // the price at 195 - 200 = -5, leaving the model's band between them.
        kit::label("ItemName", display->transform(), {0, 245}, {700, 100}, item.name, 72);
        // The coin drawn as the vehicle store draws it; the price dark, to read on the pale sky.
        Text* coin = kit::label("ItemPriceImage" + std::to_string(i), display->transform(), {-130, -200}, {100, 110},
                                "\u25CF", 84, Color{1, 0.82f, 0.1f, 1});
        Text* price = kit::label("ItemPrice" + std::to_string(i), display->transform(), {40, -200}, {260, 90},
                                 std::to_string(item.price), 64, kit::palette::darkText);
        display->gameObject()->setActive(false);
        store->itemSwipe.push_back(display->gameObject());
        store->ModelSwipe.push_back(itemModel(item, static_cast<int>(i)));
        store->ItemPrices.push_back(price);
        store->ItemPricesImages.push_back(coin->gameObject());
        store->FirstValues.push_back(item.first);
        store->SecondValues.push_back(item.second);
        store->ThirdValues.push_back(item.third);
    }
    const char* props[] = {"STYLE", "COOL", "SHINE"};
    // Pointers to the store's own fields, so the loop below can assign them. Entry k must match
    // props[k], or a caption would stand beside another property's bar.
    Ref<Slider>* sliders[] = {&store->FirstProperty, &store->SecondProperty, &store->ThirdProperty};
    for (int k = 0; k < 3; ++k) {
        // The rows run downwards 100 units apart: -150, -250 and -350 for k = 0, 1 and 2, which
        // keeps them above the buy button at -520.
        float y = -150.0f - 100.0f * static_cast<float>(k);
        kit::label(std::string("Property") + props[k], c, {-300, y}, {300, 80}, props[k], 44);
        // Read, not set: the bar takes no touches, and stays in full colour (a slider switched off
        // is drawn dimmed).
        Slider* s = kit::slider(std::string("PropertySlider") + props[k], c, {140, y}, {520, 50}, 0, 1, 0);
        s->gameObject()->getComponent<Image>()->raycastTarget = false;
        *sliders[k] = s;
    }

    // The caption is what the player reads; the button string is what BtnController receives. They
    // differ in places: "EQUIP" sends "Equipe" and "PLAY" sends "Proceed", so rewording a caption
    // leaves the handler's argument alone.
    auto named = [&](const char* name, Vector2 pos, Vector2 size, const char* caption, const char* button, Color color) {
        Button* b = kit::button(name, c, pos, size, caption, color);
        b->onClick.bind(store, "playerStoreManager.BtnController", &playerStoreManager::BtnController, std::string(button));
        return b->gameObject();
    };
    store->prev_button = named("ItemPrevious", {-420, 200}, {150, 200}, "<", "Previous", kit::palette::button);
    store->next_button = named("ItemNext", {420, 200}, {150, 200}, ">", "Next", kit::palette::button);
    // Buy, equip and the equipped plate share one spot and size. Only the plate is switched off
    // here, so which of the three is seen rests on the store toggling these references.
    store->buy_button = named("ItemBuy", {0, -520}, {460, 140}, "BUY", "Buy", kit::palette::button);
    store->select_button = named("ItemEquip", {0, -520}, {460, 140}, "EQUIP", "Equipe", kit::palette::buttonAlt);
    // A plain image, not a button: it states that the item is in use and has no click bound to it.
    Image* selected = kit::image("ItemSelected", c, {0, -520}, {460, 140}, Color{1, 1, 1, 0.85f});
    kit::label("ItemSelectedText", selected->transform(), {0, 0}, {460, 140}, "EQUIPPED", 52, kit::palette::darkText);
    selected->gameObject()->setActive(false);
    store->selected_button = selected->gameObject();
    named("ItemBack", {-250, -800}, {300, 140}, "BACK", "Back", kit::palette::button);
    named("ItemProceed", {250, -800}, {340, 140}, "PLAY", "Proceed", kit::palette::buttonAlt);
    Image* video = kit::image("ItemVideoButton", c, {330, 520}, {300, 100}, kit::palette::danger);
    store->VideoButton = video->gameObject();

    Image* confirm = kit::panel("ConfirmBuy", c, kit::palette::dim);
    Image* cbox = kit::image("ConfirmBuyBox", confirm->transform(), {0, 0}, {860, 520}, kit::palette::panel);
    Text* confirmText = kit::label("ConfirmBuyText", cbox->transform(), {0, 110}, {780, 160}, "Buy this item?", 64);
    // Both answers go to the same handler, told apart only by the string "Yes" or "No".
    kit::button("ItemYes", cbox->transform(), {-170, -130}, {280, 130}, "YES", store, "playerStoreManager.YNButton",
                &playerStoreManager::YNButton, std::string("Yes"));
    kit::button("ItemNo", cbox->transform(), {170, -130}, {280, 130}, "NO", store, "playerStoreManager.YNButton",
                &playerStoreManager::YNButton, std::string("No"));
    store->ConfirmBuy = confirm->gameObject();
    auto* question = root->addComponent<PurchaseQuestion>();
    // Reads the index at each call instead of copying it now, so the question follows the item as
    // the player browses. The raw pointer is to a component on the same object as the question.
    question->shown = [store] { return store->arrayIndex; };
    // Filled in the same order as the store's lists, so arrayIndex picks the matching name and
    // price.
    for (const ItemDef& item : content.items) {
        question->names.push_back(item.name);
        question->prices.push_back(item.price);
    }
    question->question = confirmText;
    Image* nec = kit::panel("NECMessage", c, kit::palette::dim);
    Image* nbox = kit::image("NECMessageBox", nec->transform(), {0, 0}, {860, 520}, kit::palette::panel);
    kit::label("NECMessageText", nbox->transform(), {0, 110}, {780, 160}, "Not enough coins!\nPlay levels to earn more.", 56);
    kit::button("ItemNECOk", nbox->transform(), {0, -130}, {280, 130}, "OK", store, "playerStoreManager.OKButton",
                &playerStoreManager::OKButton);
    store->NECMessage = nec->gameObject();
}

}  // namespace flume
