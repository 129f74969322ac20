#include "scenes/RiderBuilder.h"

#include <algorithm>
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
#include "rider/PlayerControl.h"
#include "rider/Precipitated.h"
#include "rider/stateMachineBehavior.h"

namespace flume {

namespace {

// The tube: a ring of this centre radius and tube radius, so about 1.5 m across and 0.44 m thick.
constexpr float kRingRadius = 0.53f;
constexpr float kRingTube = 0.22f;
// The figure sits in the ring, its hips a little above the ring's centre.
const Vector3 kFigureOffset{0, -0.12f, -0.08f};
constexpr float kHeadSensorRadius = 0.16f;

MeshPtr share(Mesh m) { return std::make_shared<Mesh>(std::move(m)); }

void look(GameObject* go, const MeshPtr& mesh, Color color, const std::string& name) {
    go->addComponent<MeshFilter>()->mesh = mesh;
    go->addComponent<MeshRenderer>()->setSharedMaterial(Material::create(name, color));
}

// A piece of the figure: a capsule from `a` to `b` (or a sphere at `a` when b == a), in the
// figure's space at rest.
struct Piece {
    std::string name;
    Vector3 a, b;
    float radius;
    float mass;
    bool head = false;
};

std::vector<Piece> figurePieces() {
    auto rig = Skeleton::rider();
    std::vector<Vector3> at(rig->boneCount());
    for (std::size_t i = 0; i < rig->boneCount(); ++i) {
        const Bone& b = rig->bones()[i];
        at[i] = (b.parent >= 0 ? at[static_cast<std::size_t>(b.parent)] : Vector3::zero()) + b.localPosition;
    }
    auto bone = [&](const char* name) { return at[static_cast<std::size_t>(rig->findBone(name))]; };
    Vector3 headCentre = bone("Head") + Vector3{0, 0.1f, 0};
    std::vector<Piece> p{
        {"Torso", bone("Hips"), bone("Spine") + Vector3{0, 0.2f, 0}, 0.17f, 30},
        {"Head", headCentre, headCentre, 0.14f, 5, true},
    };
    for (const char* side : {".L", ".R"}) {
        std::string s = side;
        p.push_back({"Arm" + s, bone(("UpperArm" + s).c_str()), bone(("Hand" + s).c_str()), 0.06f, 4});
        p.push_back({"Thigh" + s, bone(("UpperLeg" + s).c_str()), bone(("LowerLeg" + s).c_str()), 0.08f, 8});
        p.push_back({"Shin" + s, bone(("LowerLeg" + s).c_str()), bone(("Foot" + s).c_str()), 0.07f, 5});
    }
    return p;
}

// Places `go` on the piece and returns the capsule's full length (0 for a sphere).
float placePiece(GameObject* go, const Piece& p) {
    Vector3 d = p.b - p.a;
    go->transform()->setLocalPosition((p.a + p.b) * 0.5f);
    if (d.sqrMagnitude() < 1e-8f) return 0;
    go->transform()->setLocalRotation(Quaternion::fromToRotation(Vector3::up(), d));
    return d.magnitude() + 2 * p.radius;
}

MeshPtr pieceMesh(const Piece& p, float length) {
    return share(length > 0 ? MeshBuilder::capsule(p.radius, length, 12, 4) : MeshBuilder::sphere(p.radius, 14, 10));
}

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
    const int left = m.addState("LeftDrag", lean(18), 0.8f);
    const int right = m.addState("RightDrag", lean(-18), 0.8f);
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

Prefab riderRagdoll(const VehicleDef& vehicle) {
    const Color skin = vehicle.riderColor;
    return Prefab("Ragdoll", [skin](Scene&) {
        GameObject* root = GameObject::create("Ragdoll");
        for (const Piece& p : figurePieces()) {
            GameObject* go = GameObject::create(p.name, root->transform());
            float length = placePiece(go, p);
            look(go, pieceMesh(p, length), skin, "Ragdoll " + p.name);
            if (length > 0) {
                auto* c = go->addComponent<CapsuleCollider>();
                c->radius = p.radius;
                c->height = length;
            } else {
                go->addComponent<SphereCollider>()->radius = p.radius;
            }
            auto* body = go->addComponent<Rigidbody>();
            body->mass = p.mass;
            body->drag = 0.1f;
            body->angularDrag = 0.5f;
        }
        return root;
    });
}

GameObject* buildRider(const VehicleDef& vehicle, int vehicleIndex, Transform* parent, bool active) {
    GameObject* root = GameObject::create("Rider" + std::to_string(vehicleIndex), parent);
    root->setActive(false);
    const RiderPhysics physics = riderPhysics(vehicle);

    GameObject* effects = GameObject::create("EffectPoint", root->transform());
    effects->transform()->setLocalPosition({0, 0.6f, 0.5f});

    MeshPtr ring = share(MeshBuilder::torus(kRingRadius, kRingTube, 16, 8));
    GameObject* tube = GameObject::create("Tube", root->transform());
    look(tube, share(MeshBuilder::torus(kRingRadius, kRingTube, 32, 12)), vehicle.tubeColor, vehicle.name + " tube");

    auto* hull = root->addComponent<MeshCollider>();
    hull->mesh = ring;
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
    figure->transform()->setLocalPosition(kFigureOffset);
    auto* anim = figure->addComponent<Animator>();
    anim->setController(riderController());
    anim->setSkeleton(Skeleton::rider());
    for (const Piece& p : figurePieces()) {
        GameObject* go = GameObject::create(p.name, figure->transform());
        float length = placePiece(go, p);
        look(go, pieceMesh(p, length), p.head ? Color{1, 0.85f, 0.7f, 1} : vehicle.riderColor, vehicle.name + " " + p.name);
        if (p.head) {
            auto* sensor = go->addComponent<SphereCollider>();
            sensor->isTrigger = true;
            sensor->radius = kHeadSensorRadius;
            go->addComponent<Precipitated>();
        }
    }

    auto* control = root->addComponent<PlayerControl>();
    control->RBs = {root};
    control->PlayerRagdol = riderRagdoll(vehicle);

    if (active) root->setActive(true);
    return root;
}

}  // namespace flume
