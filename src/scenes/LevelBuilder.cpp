#include "scenes/LevelBuilder.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "assets/Decor.h"
#include "rider/SlideWater.h"
#include "scenes/ObstacleBuilder.h"
#include "scenes/ParkLife.h"

namespace flume {

namespace {

// Radius of a coin's pick-up volume: the tube takes a coin it passes within about a metre of.
constexpr float kCoinPickupRadius = 0.6f;
// The pool floor sits this far under the water, so a tube at rest floats at the surface.
constexpr float kFloorUnderWater = 0.15f;

// The primitives one level content shares between its objects.
struct Kit {
    // Larger than the real thing and glowing, so a coin reads against the water at a distance.
    MeshPtr coin = share(MeshBuilder::cylinder(0.42f, 0.1f, 20));
    MeshPtr box = share(MeshBuilder::box());
    MeshPtr plane = share(MeshBuilder::plane(1, 1));
    MaterialPtr slide = Material::create("Slide", {0.35f, 0.75f, 1, 1}, ShaderKind::Water);
    MaterialPtr gold = glowing(Material::create("Coin", {1, 0.78f, 0.12f, 1}), {0.55f, 0.38f, 0.02f, 1});
    MaterialPtr ground = Material::create("Ground", {0.42f, 0.76f, 0.3f, 1});
    MaterialPtr tiles = Material::create("PoolTiles", {0.92f, 0.95f, 1, 1});
    MaterialPtr water = Material::create("PoolWater", {0.2f, 0.6f, 0.95f, 0.55f}, ShaderKind::Transparent);
    // The surface of the slide has the level's grip (set per level) and the pool's floor a fixed one.
    // The tube's keel multiplies it (see RiderBuilder): across the keel the pair grips, along it the
    // tube glides.
    PhysicMaterialPtr slideSurface;
    PhysicMaterialPtr poolFloor = physic("PoolFloor", 0.5f, PhysicMaterialCombine::Multiply, 0);

    static MeshPtr share(Mesh m) { return std::make_shared<Mesh>(std::move(m)); }
    static MaterialPtr glowing(MaterialPtr m, Color emission) {
        m->emission = emission;
        return m;
    }
    static PhysicMaterialPtr physic(std::string name, float friction, PhysicMaterialCombine combine, float bounce) {
        auto m = std::make_shared<PhysicMaterial>();
        m->name = std::move(name);
        m->friction = friction;
        m->frictionCombine = combine;
        m->bounciness = bounce;
        return m;
    }
};

void look(GameObject* go, const MeshPtr& mesh, const MaterialPtr& material) {
    go->addComponent<MeshFilter>()->mesh = mesh;
    go->addComponent<MeshRenderer>()->setSharedMaterial(material);
}

GameObject* placed(const std::string& name, Transform* parent, Vector3 position, Quaternion rotation = {}) {
    GameObject* go = GameObject::create(name, parent);
    go->transform()->setPositionAndRotation(position, rotation);
    return go;
}

// A child placed in its parent's space.
GameObject* local(const std::string& name, Transform* parent, Vector3 position, Vector3 scale) {
    GameObject* go = GameObject::create(name, parent);
    go->transform()->setLocalPosition(position);
    go->transform()->setLocalScale(scale);
    return go;
}

// A box of the track geometry: the object is scaled to the box, so a unit collider and mesh fit it.
GameObject* boxObject(const std::string& name, Transform* parent, const Box& b, const std::string& tag, bool trigger,
                      const MeshPtr& mesh = nullptr, const MaterialPtr& material = nullptr) {
    GameObject* go = placed(name, parent, b.centre, b.rotation);
    go->transform()->setLocalScale(b.size);
    go->setTag(tag);
    go->addComponent<BoxCollider>()->isTrigger = trigger;
    if (mesh) look(go, mesh, material);
    return go;
}

void addSlide(const TrackGeometry& track, const Kit& kit, Transform* parent) {
    GameObject* slide = GameObject::create("Slide", parent);
    slide->setTag("Track");
    look(slide, track.slide, kit.slide);
    auto* collider = slide->addComponent<MeshCollider>();
    collider->mesh = track.slide;
    collider->material = kit.slideSurface;
    // The water running down it, along the centre line.
    auto* water = slide->addComponent<SlideWater>();
    const std::vector<TrackSample>& samples = track.samples;
    water->line.reserve(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const TrackSample& s = samples[i];
        const TrackSample& next = samples[std::min(i + 1, samples.size() - 1)];
        const TrackSample& prev = samples[i > 0 ? i - 1 : 0];
        const float run = std::max(next.distance - prev.distance, TrackBuilder::kStep);
        water->line.push_back({s.centre, s.forward, s.right, s.up, s.width / 2 + track.lip, track.depth,
                               (prev.centre.y - next.centre.y) / run});
    }
}

void addCoins(const TrackGeometry& track, const Kit& kit, Transform* parent) {
    GameObject* coins = GameObject::create("Coins", parent);
    for (std::size_t i = 0; i < track.coins.size(); ++i) {
        Vector3 p = track.coins[i];
        const TrackSample& s = track.at(track.coinAlong[i]);
        // Standing on edge, facing down the track.
        Quaternion face = Quaternion::lookRotation(s.forward) * Quaternion::euler(90, 0, 0);
        GameObject* coin = placed("Coin" + std::to_string(i + 1), coins->transform(), p, face);
        coin->setTag("Coins");
        auto* trigger = coin->addComponent<SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = kCoinPickupRadius;
        look(coin, kit.coin, kit.gold);
    }
}

void addObstacles(const TrackGeometry& track, Transform* parent) {
    GameObject* obstacles = GameObject::create("Obstacles", parent);
    ObstacleBuilder builder;
    int n = 0;
    for (const TrackGeometry::Obstacle& o : track.obstacles) {
        std::string name = o.kind.name;
        if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        builder.build(o.kind, name + std::to_string(++n), o.position, obstacles->transform());
    }
}

void addFailVolumes(const TrackGeometry& track, const Kit& kit, Transform* parent) {
    GameObject* zones = GameObject::create("FallZones", parent);
    for (std::size_t i = 0; i < track.failZones.size(); ++i)
        boxObject("FallZone" + std::to_string(i + 1), zones->transform(), track.failZones[i], "FailCheck", true);
    // Grass on the slabs under the slide; the last one, the catch slab far below everything, is
    // not drawn: seen from the slide it would be a second ground under the first.
    GameObject* ground = GameObject::create("Ground", parent);
    for (std::size_t i = 0; i < track.ground.size(); ++i) {
        const bool drawn = i + 1 < track.ground.size();
        boxObject("GroundSlab" + std::to_string(i + 1), ground->transform(), track.ground[i], "Fail", false,
                  drawn ? kit.box : nullptr, kit.ground);
    }
}

void addFinishAndPool(const TrackGeometry& track, const Kit& kit, Transform* parent) {
    // The gate over the line is part of the decor.
    boxObject("Finish", parent, track.finishTrigger, "Finish", true);

    GameObject* pool = placed("Pool", parent, track.pool.centre, track.pool.rotation);
    const float surface = track.pool.size.y / 2;
    const Vector3 across{track.pool.size.x, 1, track.pool.size.z};
    look(local("Water", pool->transform(), {0, surface, 0}, across), kit.plane, kit.water);
    // The tube lands on the floor and, keel first, glides on until the far wall stops it.
    GameObject* floor = local("PoolFloor", pool->transform(), {0, surface - kFloorUnderWater - 0.5f, 0}, across);
    floor->addComponent<BoxCollider>()->material = kit.poolFloor;
    look(floor, kit.box, kit.tiles);
    for (std::size_t i = 0; i < track.poolWalls.size(); ++i)
        boxObject("PoolWall" + std::to_string(i + 1), pool->transform(), track.poolWalls[i], "Fail", false, kit.box,
                  kit.tiles);
}

}  // namespace

std::string levelObjectName(const LevelDef& level, int levelIndex) {
    return level.name.empty() ? "Level " + std::to_string(levelIndex + 1) : level.name;
}

GameObject* buildLevelContent(const TrackGeometry& track, const LevelDef& level, int levelIndex, Transform* parent) {
    GameObject* root = GameObject::create(levelObjectName(level, levelIndex), parent);
    // Inactive before anything is added: no collider of a level that is not played enters the world.
    root->setActive(false);
    fillLevelContent(track, root->transform());
    return root;
}

void fillLevelContent(const TrackGeometry& track, Transform* root) {
    Kit kit;
    kit.slideSurface = Kit::physic("Slide", track.grip, PhysicMaterialCombine::Multiply, 0);
    addSlide(track, kit, root);
    addCoins(track, kit, root);
    addObstacles(track, root);
    addFailVolumes(track, kit, root);
    addFinishAndPool(track, kit, root);
    Decor::of(track)->addTo(root);
    addParkLife(track, root);
}

GameObject* buildStartPoint(const TrackGeometry& track, Transform* parent) {
    GameObject* go = GameObject::create("StartPoint", parent);
    go->transform()->setPositionAndRotation(track.startPosition, track.startRotation);
    return go;
}

}  // namespace flume
