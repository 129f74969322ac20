// "Playground": a small yard for the walking character, away from any race. The character walks
// with the arrow keys (or a gamepad's stick) and jumps with Space; a red wall is too steep to stand
// on and slides it back down; a gentle ramp climbs to a platform; the third of three steps, the
// green one, heals it for a moment. The orbit camera follows it (a drag turns the view).
#include <memory>
#include <string>

#include "assets/Effects.h"
#include "assets/SceneAssets.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/PersistentManagers.h"
#include "scenes/SceneBuilders.h"
#include "scenes/glue/SceneLink.h"
#include "scenes/kit/SceneKit.h"
#include "world/Controller.h"
#include "world/RG_RotateAround.h"

namespace flume {

namespace {

// A solid box tagged "Wall": the character's slope test reads every surface it stands on or hits.
GameObject* block(const std::string& name, Vector3 centre, Vector3 size, Vector3 euler, Color color) {
    GameObject* go = GameObject::create(name);
    go->setTag("Wall");
    go->transform()->setPosition(centre);
    go->transform()->setEulerAngles(euler);
    go->addComponent<BoxCollider>()->size = size;
    go->addComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(MeshBuilder::box(size));
    go->addComponent<MeshRenderer>()->setSharedMaterial(Material::create(name, color));
    return go;
}

GameObject* walker() {
    GameObject* go = GameObject::create("PlaygroundWalker");
    auto* con = go->addComponent<CharacterController>();
    con->height = 2;
    con->radius = 0.45f;
    con->center = {0, 1, 0};  // the object stands at the character's feet
    auto* walk = go->addComponent<Controller>();
    walk->healFX = Effects::heal();
    GameObject* body = GameObject::create("WalkerBody", go->transform());
    body->transform()->setLocalPosition({0, 1, 0});
    body->addComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(MeshBuilder::capsule(0.45f, 2));
    body->addComponent<MeshRenderer>()->setSharedMaterial(Material::create("WalkerBody", Color{0.95f, 0.45f, 0.3f, 1}));
    GameObject* nose = GameObject::create("WalkerNose", go->transform());  // shows where it faces
    nose->transform()->setLocalPosition({0, 1.5f, 0.45f});
    nose->addComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(MeshBuilder::sphere(0.15f));
    nose->addComponent<MeshRenderer>()->setSharedMaterial(Material::create("WalkerNose", Color{1, 0.85f, 0.7f, 1}));
    GameObject* fx = GameObject::create("FXPos", go->transform());
    fx->transform()->setLocalPosition({0, 0.2f, 0});
    return go;
}

}  // namespace

void buildPlaygroundScene(const SceneAssets& assets) {
    addPersistentManagers(assets);
    const Color stone{0.55f, 0.62f, 0.72f, 1};
    block("PlaygroundFloor", {0, -0.5f, 8}, {60, 1, 60}, {}, Color{0.93f, 0.85f, 0.6f, 1});
    // The stairs to the right, low enough to walk up; the third step heals.
    block("Step1", {3, 0.075f, 0}, {1.5f, 0.15f, 3}, {}, stone);
    block("Step2", {4.5f, 0.15f, 0}, {1.5f, 0.3f, 3}, {}, stone);
    block("Step3", {6, 0.225f, 0}, {1.5f, 0.45f, 3}, {}, Color{0.3f, 0.85f, 0.4f, 1});
    // To the left a wall at 60 degrees, steeper than the character can stand on; its surface faces
    // the start, so the slide runs back towards it.
    block("SteepWall", {-5.5f, 2, 0}, {8, 0.5f, 6}, {0, 0, -60}, Color{0.9f, 0.35f, 0.3f, 1});
    // Ahead a ramp at 15 degrees up to a platform.
    block("GentleRamp", {0, 1.3f, 12}, {4, 0.5f, 10.6f}, {-15, 0, 0}, stone);
    block("Platform", {0, 2.65f, 20}, {6, 0.5f, 6}, {}, stone);

    GameObject* character = walker();
    GameObject* cameraObject = GameObject::create("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->transform()->setEulerAngles({30, 0, 0});
    cameraObject->addComponent<Camera>()->backgroundColor = Color{0.45f, 0.78f, 0.98f, 1};
    auto* orbit = cameraObject->addComponent<RG_RotateAround>();
    orbit->target = character->transform();
    orbit->distance = 16;
    orbit->xSpeed = 80;
    orbit->ySpeed = 40;
    orbit->yMinLimit = 5;
    orbit->yMaxLimit = 70;
    GameObject* sun = GameObject::create("Sun");
    sun->transform()->setEulerAngles({50, -30, 0});
    sun->addComponent<Light>();

    Canvas* canvas = kit::canvas("PlaygroundCanvas");
    Transform* c = canvas->transform();
    kit::label("PlaygroundTitle", c, {0, 720}, {900, 120}, "PLAYGROUND", 80);
    Image* strip = kit::image("PlaygroundHelpStrip", c, {0, -740}, {1080, 220}, kit::palette::dim);
    kit::label("PlaygroundHelp", strip->transform(), {0, 0}, {1000, 200},
               "Arrows or stick: walk   Space: jump\nGreen step: heal   Red wall: too steep", 44);
    Button* back = kit::button("PlaygroundBack", c, {-360, 580}, {280, 120}, "BACK", kit::palette::button);
    back->onClick.bind(canvas->gameObject()->addComponent<SceneLink>(), "SceneLink.LoadScene", &SceneLink::LoadScene,
                       std::string("MainMenu"));
}

}  // namespace flume
