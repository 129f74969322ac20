#include "scenes/ParkLife.h"

#include <cmath>
#include <string>

#include "content/TrackBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "world/AILook.h"
#include "world/MovementController.h"
#include "world/UpdatePosition.h"
#include "world/WayPoints.h"

namespace flume {

namespace {

// The shapes and colours of the park's life, made once per run and shared by every load. Each
// shape is of unit size, scaled by the part that uses it.
struct Looks {
    MeshPtr ball = share(MeshBuilder::sphere(0.5f, 12, 8));
    MeshPtr box = share(MeshBuilder::box());
    MeshPtr rod = share(MeshBuilder::cylinder(0.5f, 1, 10));
    MeshPtr ring = share(MeshBuilder::torus(1, 0.3f, 20, 8));
    MaterialPtr feathers = Material::create("Feathers", {0.97f, 0.97f, 0.97f, 1});
    MaterialPtr wingTips = Material::create("WingTips", {0.55f, 0.58f, 0.62f, 1});
    MaterialPtr beak = Material::create("Beak", {1, 0.65f, 0.1f, 1});
    MaterialPtr red = Material::create("FloatRed", {0.95f, 0.25f, 0.25f, 1});
    MaterialPtr yellow = Material::create("FloatYellow", {1, 0.85f, 0.15f, 1});
    MaterialPtr white = Material::create("FloatWhite", {0.96f, 0.96f, 0.96f, 1});
    MaterialPtr envelope = Material::create("BalloonEnvelope", {0.2f, 0.55f, 0.95f, 1});
    MaterialPtr basket = Material::create("BalloonBasket", {0.55f, 0.38f, 0.2f, 1});
    MaterialPtr metal = Material::create("CameraPole", {0.6f, 0.62f, 0.66f, 1});
    MaterialPtr body = Material::create("CameraBody", {0.15f, 0.16f, 0.18f, 1});
    MaterialPtr lens = Material::create("CameraLens", {0.05f, 0.05f, 0.08f, 1});

    static MeshPtr share(Mesh m) { return std::make_shared<Mesh>(std::move(m)); }
    static const Looks& get() {
        static const Looks looks;
        return looks;
    }
};

// An object at a world position and rotation (the level's content stands at the world's origin).
GameObject* placed(const std::string& name, Transform* parent, Vector3 position, Quaternion rotation = {}) {
    GameObject* go = GameObject::create(name, parent);
    go->transform()->setPositionAndRotation(position, rotation);
    return go;
}

// A drawn part of an object, placed in the object's space.
void part(const std::string& name, Transform* parent, const MeshPtr& mesh, const MaterialPtr& material, Vector3 at,
          Vector3 scale, Quaternion rotation = {}) {
    GameObject* go = GameObject::create(name, parent);
    go->transform()->setLocalPosition(at);
    go->transform()->setLocalRotation(rotation);
    go->transform()->setLocalScale(scale);
    go->addComponent<MeshFilter>()->mesh = mesh;
    go->addComponent<MeshRenderer>()->setSharedMaterial(material);
}

// A gull facing +z, wings spread a little upward; `lift` raises the bird over its object's origin.
GameObject* gull(const std::string& name, Transform* parent, Vector3 position, Quaternion rotation, float lift = 0) {
    const Looks& l = Looks::get();
    GameObject* go = placed(name, parent, position, rotation);
    Transform* t = go->transform();
    part("Body", t, l.ball, l.feathers, {0, lift, 0}, {0.28f, 0.26f, 0.75f});
    part("Head", t, l.ball, l.feathers, {0, lift + 0.12f, 0.36f}, {0.2f, 0.2f, 0.22f});
    part("Beak", t, l.box, l.beak, {0, lift + 0.1f, 0.5f}, {0.05f, 0.05f, 0.14f});
    for (float side : {-1.0f, 1.0f}) {
        const Quaternion dihedral = Quaternion::euler(0, 0, side * -12);
        part(side < 0 ? "LeftWing" : "RightWing", t, l.box, l.feathers, {side * 0.52f, lift + 0.1f, 0.02f}, {0.85f, 0.03f, 0.3f},
             dihedral);
        part(side < 0 ? "LeftWingTip" : "RightWingTip", t, l.box, l.wingTips, {side * 1.02f, lift + 0.2f, -0.02f},
             {0.3f, 0.03f, 0.22f}, dihedral);
    }
    return go;
}

// The pool's own frame: x across, z along from the slide's end, y up; points on the water's surface.
struct PoolFrame {
    Vector3 centre, right, forward;
    float water = 0, deck = 0, halfWidth = 0, halfLength = 0, wall = 0;

    explicit PoolFrame(const TrackGeometry& track) {
        const Box& pool = track.pool;
        centre = pool.centre;
        right = pool.rotation * Vector3::right();
        forward = pool.rotation * Vector3::forward();
        water = pool.centre.y + pool.size.y / 2;
        halfWidth = pool.size.x / 2;
        halfLength = pool.size.z / 2;
        if (!track.poolWalls.empty()) {
            const Box& w = track.poolWalls.front();
            deck = w.centre.y + w.size.y / 2;
            wall = w.size.x;
        } else {
            deck = water;
        }
    }
    Vector3 at(float x, float z, float y) const { return Vector3{centre.x, y, centre.z} + right * x + forward * z; }
};

// Three gulls circling over the pool, each on a circuit of its own, at different heights and rounds.
void addGulls(const PoolFrame& pool, Transform* parent) {
    struct Round {
        float radius, height, startAngle;
        int speed;
        bool clockwise;
    };
    const Round rounds[] = {{15, 14, 0, 8, false}, {19, 17, 140, 9, true}, {11, 12, 250, 7, false}};
    constexpr int kPoints = 8;
    int n = 0;
    for (const Round& r : rounds) {
        ++n;
        const float turn = r.clockwise ? -1.0f : 1.0f;
        auto onRound = [&](float degrees) {
            const float a = (r.startAngle + turn * degrees) * Mathf::Deg2Rad;
            return pool.at(std::cos(a) * r.radius, std::sin(a) * r.radius, pool.water + r.height);
        };
        GameObject* circuit = GameObject::create("GullCircuit" + std::to_string(n), parent);
        for (int i = 0; i < kPoints; ++i)
            placed("Point" + std::to_string(i + 1), circuit->transform(), onRound(45.0f * static_cast<float>(i + 1)));
        // Starting a little way before the first point, already flying towards it.
        const Vector3 start = onRound(20);
        GameObject* bird = gull("Gull" + std::to_string(n), parent, start, Quaternion::lookRotation(onRound(45) - start));
        auto* mover = bird->addComponent<WayPoints>();
        mover->wayPointsRoot = circuit;
        mover->Stop = 3;
        mover->speed = r.speed;
    }
}

// Rubber rings bobbing in the far corners, where the tube never goes, and a striped buoy bobbing
// and slowly turning with a gull riding it.
void addFloats(const PoolFrame& pool, Transform* parent) {
    const Looks& l = Looks::get();
    const float x = pool.halfWidth - 1.6f, z = pool.halfLength - 2.2f;
    struct Float {
        const char* name;
        float x, z, speed;
        const MaterialPtr& look;
    };
    const Float floats[] = {{"RubberRingRed", -x, z, 1.7f, l.red}, {"RubberRingYellow", x, z - 1, 2.1f, l.yellow}};
    for (const Float& f : floats) {
        GameObject* ring = placed(f.name, parent, pool.at(f.x, f.z, pool.water + 0.05f));
        part("Ring", ring->transform(), l.ring, f.look, {}, {0.55f, 0.55f, 0.55f});
        auto* bob = ring->addComponent<MovementController>();
        bob->moveY = true;
        bob->amplitude = {0, 0.07f, 0};
        bob->speed = f.speed;
    }

    GameObject* buoy = placed("MarkerBuoy", parent, pool.at(x - 0.6f, z - 7, pool.water + 0.1f));
    part("Hull", buoy->transform(), l.ball, l.white, {}, {0.9f, 0.7f, 0.9f});
    part("Band", buoy->transform(), l.ring, l.red, {0, 0.05f, 0}, {0.42f, 0.5f, 0.42f});
    part("Mast", buoy->transform(), l.rod, l.red, {0, 0.55f, 0}, {0.06f, 0.5f, 0.06f});
    buoy->addComponent<SphereCollider>()->isTrigger = true;
    auto* bob = buoy->addComponent<MovementController>();
    bob->moveY = true;
    bob->amplitude = {0, 0.1f, 0};
    bob->speed = 1.3f;

    // The rider's heading sets how fast its buoy turns under it: a few degrees a second.
    GameObject* rider = gull("BuoyGull", parent, buoy->transform()->position(), Quaternion::euler(0, 16, 0), 0.42f);
    auto* perch = rider->addComponent<SphereCollider>();
    perch->isTrigger = true;
    perch->radius = 0.3f;
    rider->addComponent<UpdatePosition>()->Anchor = buoy->transform();
}

// A hot-air balloon drifting to and fro over the park beyond the pool.
void addBalloon(const PoolFrame& pool, Transform* parent) {
    const Looks& l = Looks::get();
    GameObject* balloon = placed("Balloon", parent, pool.at(-pool.halfWidth - 22, pool.halfLength + 12, pool.deck + 24));
    Transform* t = balloon->transform();
    part("Envelope", t, l.ball, l.envelope, {0, 0, 0}, {5, 5.6f, 5});
    for (float y : {-0.9f, 0.9f}) part("Band", t, l.ring, l.yellow, {0, y, 0}, {2.35f, 1.2f, 2.35f});
    part("Basket", t, l.box, l.basket, {0, -4.2f, 0}, {1, 0.8f, 1});
    auto* drift = balloon->addComponent<MovementController>();
    drift->moveX = true;
    drift->moveY = true;
    drift->amplitude = {3, 1.2f, 0};
    drift->speed = 0.3f;
}

// Television cameras on poles on the pool's side decks, turning to watch the rider come down.
void addTvCameras(const PoolFrame& pool, Transform* parent) {
    const Looks& l = Looks::get();
    const float side = pool.halfWidth + pool.wall + 1.2f;
    const Vector3 stands[] = {pool.at(side, -pool.halfLength + 3, pool.deck), pool.at(-side, pool.halfLength - 4, pool.deck)};
    int n = 0;
    for (Vector3 base : stands) {
        ++n;
        GameObject* stand = placed("TvCameraStand" + std::to_string(n), parent, base);
        part("Pole", stand->transform(), l.rod, l.metal, {0, 1.7f, 0}, {0.12f, 3.4f, 0.12f});
        GameObject* head = placed("TvCamera" + std::to_string(n), parent, base + Vector3{0, 3.7f, 0},
                                  Quaternion::lookRotation(pool.centre - base));
        part("Body", head->transform(), l.box, l.body, {0, 0, 0}, {0.4f, 0.4f, 0.7f});
        part("Lens", head->transform(), l.rod, l.lens, {0, 0, 0.45f}, {0.22f, 0.25f, 0.22f}, Quaternion::euler(90, 0, 0));
        part("Light", head->transform(), l.ball, l.red, {0.12f, 0.24f, -0.2f}, {0.07f, 0.07f, 0.07f});
        head->addComponent<AILook>()->TargetTag = {"Player"};
    }
}

}  // namespace

void addParkLife(const TrackGeometry& track, Transform* parent) {
    GameObject* root = GameObject::create("ParkLife", parent);
    const PoolFrame pool(track);
    addGulls(pool, root->transform());
    addFloats(pool, root->transform());
    addBalloon(pool, root->transform());
    addTvCameras(pool, root->transform());
}

}  // namespace flume
