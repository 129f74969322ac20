#include <memory>

#include "frontend/playerStoreManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/PersistentManagers.h"
#include "assets/SceneAssets.h"
#include "scenes/SceneBuilders.h"
#include "scenes/glue/MusicCue.h"
#include "scenes/kit/SceneKit.h"

namespace flume {

namespace {

// Each item's model: a simple shape in its colour, turning on a stand in front of the camera.
GameObject* itemModel(const ItemDef& item, int index) {
    static const MeshPtr shape = std::make_shared<Mesh>(MeshBuilder::sphere(0.8f));
    GameObject* go = GameObject::create("ItemModel" + std::to_string(index));
    go->transform()->setPosition({0, 3, 0});
    go->addComponent<MeshFilter>()->mesh = shape;
    go->addComponent<MeshRenderer>()->setSharedMaterial(Material::create(item.name, item.color));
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
    kit::label("ItemStoreTitle", c, {0, 690}, {900, 130}, "ITEM STORE", 90);
    kit::label("CashLabel", c, {-330, 560}, {300, 80}, "COINS", 44);
    store->totalCashText = kit::label("totalCashText", c, {-330, 490}, {360, 100}, "0", 72, Color{1, 0.85f, 0.2f, 1});

    for (std::size_t i = 0; i < content.items.size(); ++i) {
        const ItemDef& item = content.items[i];
        RectTransform* display = kit::rect("Item" + std::to_string(i), c, {0, 200}, {700, 300});
        kit::label("ItemName", display->transform(), {0, 80}, {700, 110}, item.name, 72);
        Image* coin = kit::image("ItemPriceImage" + std::to_string(i), display->transform(), {-130, -60}, {70, 70},
                                 Color{1, 0.82f, 0.1f, 1});
        Text* price = kit::label("ItemPrice" + std::to_string(i), display->transform(), {40, -60}, {260, 90},
                                 std::to_string(item.price), 64);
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
    Ref<Slider>* sliders[] = {&store->FirstProperty, &store->SecondProperty, &store->ThirdProperty};
    for (int k = 0; k < 3; ++k) {
        float y = -60.0f - 100.0f * static_cast<float>(k);
        kit::label(std::string("Property") + props[k], c, {-300, y}, {300, 80}, props[k], 44);
        Slider* s = kit::slider(std::string("PropertySlider") + props[k], c, {140, y}, {520, 50}, 0, 1, 0);
        s->setInteractable(false);
        *sliders[k] = s;
    }

    auto named = [&](const char* name, Vector2 pos, Vector2 size, const char* caption, const char* button, Color color) {
        Button* b = kit::button(name, c, pos, size, caption, color);
        b->onClick.bind(store, "playerStoreManager.BtnController", &playerStoreManager::BtnController, std::string(button));
        return b->gameObject();
    };
    store->prev_button = named("ItemPrevious", {-420, 200}, {150, 200}, "<", "Previous", kit::palette::button);
    store->next_button = named("ItemNext", {420, 200}, {150, 200}, ">", "Next", kit::palette::button);
    store->buy_button = named("ItemBuy", {0, -450}, {460, 140}, "BUY", "Buy", kit::palette::button);
    store->select_button = named("ItemEquip", {0, -450}, {460, 140}, "EQUIP", "Equipe", kit::palette::buttonAlt);
    Image* selected = kit::image("ItemSelected", c, {0, -450}, {460, 140}, Color{1, 1, 1, 0.85f});
    kit::label("ItemSelectedText", selected->transform(), {0, 0}, {460, 140}, "EQUIPPED", 52, kit::palette::darkText);
    selected->gameObject()->setActive(false);
    store->selected_button = selected->gameObject();
    named("ItemBack", {-250, -800}, {300, 140}, "BACK", "Back", kit::palette::button);
    named("ItemProceed", {250, -800}, {340, 140}, "PLAY", "Proceed", kit::palette::buttonAlt);
    Image* video = kit::image("ItemVideoButton", c, {330, 520}, {300, 100}, kit::palette::danger);
    store->VideoButton = video->gameObject();

    Image* confirm = kit::panel("ConfirmBuy", c, kit::palette::dim);
    Image* cbox = kit::image("ConfirmBuyBox", confirm->transform(), {0, 0}, {860, 520}, kit::palette::panel);
    kit::label("ConfirmBuyText", cbox->transform(), {0, 110}, {780, 160}, "Buy this item?", 64);
    kit::button("ItemYes", cbox->transform(), {-170, -130}, {280, 130}, "YES", store, "playerStoreManager.YNButton",
                &playerStoreManager::YNButton, std::string("Yes"));
    kit::button("ItemNo", cbox->transform(), {170, -130}, {280, 130}, "NO", store, "playerStoreManager.YNButton",
                &playerStoreManager::YNButton, std::string("No"));
    store->ConfirmBuy = confirm->gameObject();
    Image* nec = kit::panel("NECMessage", c, kit::palette::dim);
    Image* nbox = kit::image("NECMessageBox", nec->transform(), {0, 0}, {860, 520}, kit::palette::panel);
    kit::label("NECMessageText", nbox->transform(), {0, 110}, {780, 160}, "Not enough coins!", 64);
    kit::button("ItemNECOk", nbox->transform(), {0, -130}, {280, 130}, "OK", store, "playerStoreManager.OKButton",
                &playerStoreManager::OKButton);
    store->NECMessage = nec->gameObject();
}

}  // namespace flume
