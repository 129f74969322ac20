/*
 * Builds the splash scene in one pass. The persistent managers and a camera tagged "MainCamera"
 * come first, then a canvas with a coloured panel and the labels on it. The loading label starts
 * empty and is handed, with a sound source and a SceneTime, to a Splash component on an object of
 * its own, which has charge of them from then on.
 */
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "scenes/PersistentManagers.h"
#include "assets/SceneAssets.h"
#include "scenes/SceneBuilders.h"
#include "scenes/kit/SceneKit.h"
#include "screens/Splash.h"

namespace flume {

void addMenuCamera() {
    GameObject* go = GameObject::create("Main Camera");
    go->setTag("MainCamera");
    go->transform()->setPosition({0, 3, -10});
    auto* cam = go->addComponent<Camera>();
    cam->backgroundColor = Color{0.45f, 0.78f, 0.98f, 1};
}

void buildSplashScene(const SceneAssets& assets) {
    addPersistentManagers(assets);
    addMenuCamera();
    Canvas* canvas = kit::canvas("SplashCanvas");
    kit::panel("SplashBackground", canvas->transform(), Color{0.04f, 0.45f, 0.75f, 1}, true);
    kit::label("Title", canvas->transform(), {0, 420}, {1000, 260}, "FLUME", 200, Color{1, 0.85f, 0.2f, 1});
    kit::label("Subtitle", canvas->transform(), {0, 250}, {1000, 100}, "water slide racing", 60);
    Text* loading = kit::label("LoadingText", canvas->transform(), {0, -300}, {1000, 400}, "", 72);

    GameObject* go = GameObject::create("Splash");
    auto* splash = go->addComponent<Splash>();
    splash->textComp = loading;
    splash->sound = assets.source(go, "type");
    splash->SceneTime = 5;
}

}  // namespace flume
