#pragma once
// The main menu's store screen over the showroom: one tab per store form, laid out in a row from
// the table of tabs (the coin store, and the free tubes from level 5), the vehicle's name and
// standing shared by the tabs, and the screen's back button. The screen is built hidden: a tab's
// activation belongs to a visit of the store.
#include "content/Content.h"

namespace flume {

class Camera;
class GameObject;
class JetSelection;
class MainMenuController;
class StoreManager;
class Transform;

struct StoreScreen {
    GameObject* screen = nullptr;
    StoreManager* coins = nullptr;
    JetSelection* jets = nullptr;

    static StoreScreen build(Transform* canvas, MainMenuController* menu, const Content& content, Camera* camera);
};

}  // namespace flume
