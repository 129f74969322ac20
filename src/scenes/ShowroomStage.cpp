#include "scenes/ShowroomStage.h"

#include <algorithm>
#include <memory>
#include <string>

#include "assets/RiderFigure.h"
#include "assets/VehicleModel.h"
#include "frontend/JetSelection.h"
#include "frontend/Showroom.h"
#include "frontend/StoreManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/glue/ShowroomFocus.h"
#include "world/RG_RotateAround.h"

namespace flume {

namespace {

void floorObject(Transform* parent, const MeshPtr& mesh, Vector3 position) {
    GameObject* go = GameObject::create("ShowroomFloor", parent);
    go->transform()->setLocalPosition(position);
    go->addComponent<MeshFilter>()->mesh = mesh;
    go->addComponent<MeshRenderer>()->setSharedMaterial(Material::create("ShowroomFloor", Color{0.3f, 0.75f, 0.95f, 1}));
}

// The vehicles stand twice their riding size, so that the camera's distance frames them well.
constexpr float kModelScale = 2;

}  // namespace

Camera* ShowroomStage::build(const Content& content, std::vector<GameObject*>& vehicles) {
    GameObject* room = GameObject::create("Showroom");
    // The water under the row of vehicles, reaching well past the orbit round either end.
    float left = 0, right = 0;
    for (const VehicleDef& v : content.vehicles) left = std::min(left, v.itemPos.x), right = std::max(right, v.itemPos.x);
    const auto floor = std::make_shared<Mesh>(MeshBuilder::plane(right - left + 200, 200));
    floorObject(room->transform(), floor, {(left + right) / 2, -0.5f, 0});
    // Each vehicle with its rider seated in it, facing the camera's first view.
    for (std::size_t k = 0; k < content.vehicles.size(); ++k) {
        const VehicleDef& v = content.vehicles[k];
        GameObject* model = GameObject::create("ShowroomVehicle" + std::to_string(k), room->transform());
        model->transform()->setPosition(v.itemPos);
        model->transform()->setEulerAngles({0, 180, 0});
        model->transform()->setLocalScale(Vector3::one() * kModelScale);
        VehicleModel::build(v, model->transform());
        GameObject* figure = GameObject::create("Figure", model->transform());
        RiderFigure::dress(figure->transform(), v.riderColor);
        vehicles.push_back(model);
    }

    GameObject* go = GameObject::create("Main Camera");
    go->setTag("MainCamera");
    go->transform()->setEulerAngles({kOrbitPitch, 0, 0});
    const Vector3 first = content.vehicles.empty() ? Vector3::zero() : content.vehicles.front().itemPos;
    go->transform()->setPosition(first - go->transform()->forward() * showroom::kCameraDistance);
    auto* cam = go->addComponent<Camera>();
    cam->backgroundColor = Color{0.45f, 0.78f, 0.98f, 1};
    GameObject* sun = GameObject::create("Sun");
    sun->transform()->setEulerAngles({45, -20, 0});
    sun->addComponent<Light>();
    return cam;
}

void ShowroomStage::orbit(Camera* camera, StoreManager* coins, JetSelection* jets, const std::vector<GameObject*>& vehicles) {
    GameObject* focusObject = GameObject::create("ShowroomFocus");
    auto* focus = focusObject->addComponent<ShowroomFocus>();
    focus->coins = coins;
    focus->jets = jets;
    focus->vehicles.assign(vehicles.begin(), vehicles.end());
    auto* orbit = camera->gameObject()->addComponent<RG_RotateAround>();
    orbit->target = focusObject->transform();
    orbit->distance = showroom::kCameraDistance;
    // A swipe across a phone's screen turns the vehicle about once round.
    orbit->xSpeed = 80;
    orbit->ySpeed = 40;
    orbit->yMinLimit = 0;  // never from under the water
    orbit->yMaxLimit = 35;
    orbit->rotationSpeed = 3.125f;  // 5 degrees a second when left alone, at this heading gain
}

}  // namespace flume
