#include "scenes/RiderBuilder.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/render/BlobShadow.h"
#include "assets/ItemModel.h"
#include "assets/Layers.h"
#include "assets/ModelKit.h"
#include "assets/RiderFigure.h"
#include "assets/VehicleModel.h"
#include "rider/PlayerControl.h"
#include "rider/Precipitated.h"
#include "rider/stateMachineBehavior.h"
#include "scenes/glue/ShadowGround.h"
#include "scenes/glue/WipeOut.h"
#include "scenes/glue/WornItem.h"
#include "world/IKControl.h"

namespace flume {

namespace {

constexpr float kHeadSensorRadius = 0.16f;

AnimatorControllerPtr riderController() {
    auto c = AnimatorController::create("Rider");
    c->addBool("LeftDrag");
    c->addBool("RightDrag");
    c->addBool("Idle");
    c->addInt("idle");
    AnimatorStateMachine& m = c->baseMachine();
    auto lean = [](float deg) {
        return std::vector<BoneKey>{
            {"Hips", Quaternion::euler(0, 0, deg * 0.4f), Quaternion::euler(0, 0, deg * 0.5f)},
            {"Spine", Quaternion::euler(8, 0, deg), Quaternion::euler(10, 0, deg * 1.15f)},
            {"Head", Quaternion::euler(0, deg * -0.5f, deg * -0.3f), Quaternion::euler(0, deg * -0.6f, deg * -0.3f)},
        };
    };
    // Four ways of sitting idle: a slow sway, a look around, a bob, a stretch.
    const std::vector<std::vector<BoneKey>> idles{
        {{"Spine", Quaternion::euler(0, 0, -3), Quaternion::euler(0, 0, 3)}},
        {{"Head", Quaternion::euler(0, -25, 0), Quaternion::euler(0, 25, 0)}},
        {{"Spine", Quaternion::euler(-4, 0, 0), Quaternion::euler(6, 0, 0)},
         {"Head", Quaternion::euler(5, 0, 0), Quaternion::euler(-5, 0, 0)}},
        {{"UpperArm.L", Quaternion::euler(0, 0, 0), Quaternion::euler(0, 0, 60)},
         {"UpperArm.R", Quaternion::euler(0, 0, 0), Quaternion::euler(0, 0, -60)}},
    };
    std::vector<int> idle;
    for (std::size_t k = 0; k < idles.size(); ++k)
        idle.push_back(m.addState(k == 0 ? "Idle" : "Idle" + std::to_string(k), idles[k], 2.5f + 0.5f * float(k)));
    // A lean the arms can follow with the hands held on the handles.
    const int left = m.addState("LeftDrag", lean(12), 0.8f);
    const int right = m.addState("RightDrag", lean(-12), 0.8f);
    m.defaultState = idle[0];
    for (std::size_t k = 1; k < idle.size(); ++k)
        m.entryTransitions.push_back({idle[k], {when(AnimatorConditionMode::Equals, "idle", float(k))}, 0});
    for (int s : idle) {
        m.states[static_cast<std::size_t>(s)].addTransition(left, 0.15f).conditions = {when(AnimatorConditionMode::If, "LeftDrag")};
        m.states[static_cast<std::size_t>(s)].addTransition(right, 0.15f).conditions = {when(AnimatorConditionMode::If, "RightDrag")};
        // At the end of a cycle the machine is left and entered again: the hook picks the next variant.
        m.states[static_cast<std::size_t>(s)].addTransition(AnimatorTransition::kExit, 0.3f).hasExitTime = true;
    }
    m.states[static_cast<std::size_t>(left)].addTransition(right, 0.15f).conditions = {when(AnimatorConditionMode::If, "RightDrag")};
    m.states[static_cast<std::size_t>(right)].addTransition(left, 0.15f).conditions = {when(AnimatorConditionMode::If, "LeftDrag")};
    for (int s : {left, right})
        m.states[static_cast<std::size_t>(s)].addTransition(AnimatorTransition::kExit, 0.25f).conditions = {
            when(AnimatorConditionMode::If, "Idle")};
    m.behaviours.push_back(std::make_shared<stateMachineBehavior>());
    return c;
}

PhysicMaterialPtr keel(const RiderPhysics& physics) {
    auto m = std::make_shared<PhysicMaterial>();
    m->name = "Keel";
    m->friction = physics.grip;
    m->frictionCombine = PhysicMaterialCombine::Multiply;
    // The object's z is the heading: the tube glides along it and grips across it. The physics
    // scales the one friction direction along the sliding, so the grip across grows with the angle
    // between heading and travel: a high friction makes it hold already at a few degrees. Vertical
    // is scaled with the heading, since on a slope the sliding direction leans down and an
    // unscaled y would brake every descent.
    m->anisotropicFriction = {1, physics.glide, physics.glide};
    return m;
}

// The items of the item store on a head whose centre is `at` in `parent`'s space: every model, for
// the WornItem glue to show the equipped one when the rider is shown, or (`onlyWorn`) the one
// equipped now.
void wearItems(Transform* parent, Vector3 at, const std::vector<ItemDef>& items, bool onlyWorn) {
    GameObject* holder = GameObject::create("WornItem", parent);
    holder->transform()->setLocalPosition(at);
    if (!onlyWorn) {
        for (const ItemDef& item : items) ItemModel::build(item, holder->transform())->setActive(false);
        holder->addComponent<WornItem>();
        return;
    }
    const int k = WornItem::equipped(static_cast<int>(items.size()));
    if (k >= 0) ItemModel::build(items[static_cast<std::size_t>(k)], holder->transform());
}

// Puts `go` and everything under it on the rider's layer, which the chase camera looks past.
void onRiderLayer(GameObject* go) {
    go->layer = layers::kRider;
    for (std::size_t i = 0; i < go->transform()->childCount(); ++i) onRiderLayer(go->transform()->getChild(i)->gameObject());
}

}  // namespace

RiderPhysics riderPhysics(const VehicleDef& v) {
    RiderPhysics p;
    // Characteristics run from about 40 to 100. A faster tube glides a little better; a more stable
    // one grips a little harder and is a little heavier.
    const float speed = Mathf::Clamp(v.speed, 0.0f, 100.0f) / 100;
    const float stability = Mathf::Clamp(v.stability, 0.0f, 100.0f) / 100;
    p.mass = 62 + 16 * stability;
    p.drag = 0.024f - 0.008f * speed;
    p.glide = 0.006f - 0.002f * speed;
    p.grip = 6 + 4 * stability;
    return p;
}

Prefab riderRagdoll(const VehicleDef& vehicle, const std::vector<ItemDef>& items) {
    const Color suit = vehicle.riderColor;
    return Prefab("Ragdoll", [suit, items](Scene&) {
        GameObject* root = GameObject::create("Ragdoll");
        std::map<std::string, Rigidbody*> bodies;
        // Parents come before their children in parts(): each part hangs from one already made.
        for (const RiderFigure::Part& part : RiderFigure::parts()) {
            GameObject* go = GameObject::create(part.name, root->transform());
            go->transform()->setLocalPosition(part.joint);
            std::vector<GameObject*> looks = RiderFigure::dress(go->transform(), suit, part.name, part.joint);
            Vector3 along = Vector3::up();
            std::size_t n = 0;
            for (const RiderFigure::Piece& p : RiderFigure::pieces()) {
                if (p.part != part.name) continue;
                GameObject* look = looks[n++];
                if (p.look == RiderFigure::Look::Hair || p.look == RiderFigure::Look::Eye) continue;
                if (const float len = RiderFigure::length(p); len > 0) {
                    auto* c = look->addComponent<CapsuleCollider>();
                    c->radius = p.radius;
                    c->height = len;
                    if (p.name == part.name) along = p.b - p.a;
                } else {
                    look->addComponent<SphereCollider>()->radius = p.radius;
                }
            }
            if (part.name == "Head") wearItems(go->transform(), RiderFigure::headCentre() - part.joint, items, true);
            auto* body = go->addComponent<Rigidbody>();
            body->mass = part.mass;
            body->drag = 0.1f;
            body->angularDrag = 2;
            bodies[part.name] = body;
            if (part.parent.empty()) continue;
            auto* joint = go->addComponent<CharacterJoint>();
            joint->connectedBody = bodies[part.parent];
            joint->axis = along;
            joint->swingLimit = part.swing;
            joint->twistLimit = part.twist;
        }
        root->addComponent<WipeOut>();
        onRiderLayer(root);
        return root;
    });
}

GameObject* buildRider(const VehicleDef& vehicle, int vehicleIndex, Transform* parent, bool active,
                       const std::vector<ItemDef>& items) {
    GameObject* root = GameObject::create("Rider" + std::to_string(vehicleIndex), parent);
    root->setActive(false);
    const RiderPhysics physics = riderPhysics(vehicle);

    GameObject* effects = GameObject::create("EffectPoint", root->transform());
    effects->transform()->setLocalPosition({0, 0.6f, 0.5f});

    GameObject* tube = VehicleModel::build(vehicle, root->transform());
    // Every vehicle rides on the same hull: the convex hull of its ring.
    auto* hull = root->addComponent<MeshCollider>();
    hull->mesh = model::cached("Rider hull", [] {
        return MeshBuilder::torus(VehicleModel::kRingRadius, VehicleModel::kRingTube, 16, 8);
    });
    hull->convex = true;
    hull->material = keel(physics);
    auto* body = root->addComponent<Rigidbody>();
    body->mass = physics.mass;
    body->drag = physics.drag;
    // The tube never tips or rolls, and its heading is the player's alone: PlayerControl turns it.
    // Left free about the vertical, the keel's grip at the rim makes the tube spin out on the walls.
    body->constraints = RigidbodyConstraints::FreezeRotation;
    body->collisionDetectionMode = CollisionDetectionMode::Continuous;
    body->setIsKinematic(true);  // held until the level releases it

    GameObject* figure = GameObject::create("Figure", root->transform());
    auto* anim = figure->addComponent<Animator>();
    anim->setController(riderController());
    anim->setSkeleton(Skeleton::rider());
    // Its shadow falls on the slide below the tube, found each frame by one ray that looks past the rider's own layer.
    figure->addComponent<BlobShadow>();
    figure->addComponent<ShadowGround>()->groundLayers = layers::kShadowGround;
    RiderFigure::dress(figure->transform(), vehicle.riderColor);
    GameObject* head = figure->transform()->find("Head")->gameObject();
    auto* sensor = head->addComponent<SphereCollider>();
    sensor->isTrigger = true;
    sensor->radius = kHeadSensorRadius;
    head->addComponent<Precipitated>();
    wearItems(figure->transform(), RiderFigure::headCentre(), items, false);
    // Hands and feet held to the tube's grips, whatever the lean.
    auto* ik = figure->addComponent<IKControl>();
    ik->player = figure->transform();
    ik->ikActive = true;
    auto grip = [&](const char* name) { return Ref<Transform>(tube->transform()->find(name)); };
    ik->IKPoints.leftHand = grip("Handle.L");
    ik->IKPoints.rightHand = grip("Handle.R");
    ik->IKPoints.leftFoot = grip("FootRest.L");
    ik->IKPoints.rightFoot = grip("FootRest.R");

    auto* control = root->addComponent<PlayerControl>();
    control->RBs = {root};
    control->PlayerRagdol = riderRagdoll(vehicle, items);

    onRiderLayer(root);
    if (active) root->setActive(true);
    return root;
}

}  // namespace flume
