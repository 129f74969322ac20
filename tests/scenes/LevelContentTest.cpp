// The objects a level content and a rider model are made of, and which levels a gameplay load makes
// (how long it takes is a benchmark: game_bench's level load).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "rider/PlayerControl.h"
#include "rider/Precipitated.h"
#include "assets/Effects.h"
#include "content/GameContent.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelBuilder.h"
#include "scenes/RiderBuilder.h"
#include "SceneRig.h"

namespace flume {
namespace {

using LevelContentTest = test::SceneRig;

// What the rider's contact handlers look for, on the objects the track geometry places; the slide
// shares the run's mesh; nothing is in the physics world until the level is shown.
TEST_F(LevelContentTest, ContentIsBuiltInactiveFromTheSharedTrackWithTheTagsTheRiderReactsTo) {
    const int level = 3;  // has coins, obstacles and fall turns
    const TrackGeometry& track = shipped().track(level);
    GameObject* parent = make("LevelParent");
    GameObject* root = buildLevelContent(track, shipped().data.levels[level], level, parent->transform());
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(root->transform()->parent(), parent->transform());
    EXPECT_EQ(engine->service<PhysicsWorld>().bodyCount(), 0u);

    auto count = [&](const char* tag, bool trigger) {
        int n = 0;
        for (Collider* c : root->getComponentsInChildren<Collider>(true))
            if (c->gameObject()->compareTag(tag) && c->isTrigger == trigger) ++n;
        return n;
    };
    EXPECT_EQ(count("Coins", true), static_cast<int>(track.coins.size()));
    EXPECT_EQ(count("Physics", false), static_cast<int>(track.obstacles.size()));
    EXPECT_EQ(count("FailCheck", true), static_cast<int>(track.failZones.size()));
    EXPECT_EQ(count("Fail", false), static_cast<int>(track.ground.size() + track.poolWalls.size()));
    EXPECT_EQ(count("Finish", true), 1);
    EXPECT_EQ(count("Track", false), 1);
    for (Collider* c : root->getComponentsInChildren<Collider>(true))
        if (c->gameObject()->compareTag("Physics")) {
            EXPECT_EQ(c->gameObject()->getComponent<Rigidbody>(), nullptr) << "static until the rider knocks it";
        }

    GameObject* slide = root->transform()->find("Slide")->gameObject();
    auto* mesh = slide->getComponent<MeshCollider>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_FALSE(mesh->convex);
    EXPECT_EQ(mesh->mesh, track.slide) << "the run's mesh, not a copy";
    EXPECT_EQ(slide->getComponent<MeshFilter>()->mesh, track.slide);
    EXPECT_EQ(slide->getComponent<MeshRenderer>()->sharedMaterial()->shader, ShaderKind::Water);

    // Shown, every collider enters the world and the slide's triangles are accepted.
    root->setActive(true);
    tick();
    EXPECT_TRUE(mesh->inWorld());
    EXPECT_GT(engine->service<PhysicsWorld>().bodyCount(), track.coins.size() + track.ground.size());

    GameObject* start = buildStartPoint(track, make("PositionParent")->transform());
    EXPECT_EQ(start->transform()->position(), track.startPosition);
    EXPECT_EQ(start->transform()->rotation(), track.startRotation);
}

// The layout the level controller and PlayerControl rely on: first child the effect point, the
// animated figure below with the fall sensor on its head, the bodies the level holds still.
TEST_F(LevelContentTest, RiderModelsHaveTheLayoutTheRiderNeedsAndDifferByVehicle) {
    const auto& vehicles = shipped().data.vehicles;
    GameObject* parent = make("PlayerParent");
    std::vector<GameObject*> riders;
    for (std::size_t k = 0; k < vehicles.size(); ++k)
        riders.push_back(buildRider(vehicles[k], static_cast<int>(k), parent->transform()));
    for (GameObject* rider : riders) {
        SCOPED_TRACE(rider->name());
        EXPECT_FALSE(rider->activeSelf());
        EXPECT_EQ(rider->transform()->getChild(0)->gameObject()->name(), "EffectPoint");
        auto* body = rider->getComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic()) << "held until the level releases it";
        EXPECT_EQ(body->collisionDetectionMode, CollisionDetectionMode::Continuous);
        EXPECT_TRUE(hasFlag(body->constraints, RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ));
        EXPECT_NEAR(body->mass, 70, 10);
        auto* hull = rider->getComponent<MeshCollider>();
        ASSERT_NE(hull, nullptr);
        EXPECT_TRUE(hull->convex);
        ASSERT_NE(hull->material, nullptr);
        EXPECT_LT(hull->material->anisotropicFriction.z, 0.05f * hull->material->anisotropicFriction.x) << "a keel";
        auto* control = rider->getComponent<PlayerControl>();
        ASSERT_NE(control, nullptr);
        ASSERT_EQ(control->RBs.size(), 1u);
        EXPECT_EQ(control->RBs[0].get(), rider);
        EXPECT_TRUE(static_cast<bool>(control->PlayerRagdol));
        auto* anim = rider->getComponentInChildren<Animator>(true);
        ASSERT_NE(anim, nullptr);
        for (const char* p : {"LeftDrag", "RightDrag", "Idle", "idle"}) EXPECT_GE(anim->controller()->findParameter(p), 0) << p;
        for (const char* s : {"Idle", "Idle1", "Idle2", "Idle3", "LeftDrag", "RightDrag"})
            EXPECT_GE(anim->controller()->baseMachine().findState(s), 0) << s;
        EXPECT_FALSE(anim->controller()->baseMachine().behaviours.empty()) << "the idle-variant hook";
        auto* sensor = rider->getComponentInChildren<Precipitated>(true);
        ASSERT_NE(sensor, nullptr);
        EXPECT_TRUE(sensor->gameObject()->getComponent<SphereCollider>()->isTrigger);
        EXPECT_TRUE(sensor->transform()->isChildOf(*anim->transform()));
    }
    auto tubeColour = [](GameObject* rider) {
        return rider->transform()->find("Tube/Ring")->gameObject()->getComponent<MeshRenderer>()->sharedMaterial()->color;
    };
    EXPECT_NE(tubeColour(riders[0]), tubeColour(riders[1]));

    // Released on level ground, the rider settles on its tube; the ragdoll is a heap of separate bodies.
    GameObject* floor = make("Floor");
    floor->addComponent<BoxCollider>()->size = {50, 1, 50};
    floor->transform()->setPosition({0, -0.5f, 0});
    riders[0]->transform()->setPosition({0, 1, 0});
    riders[0]->setActive(true);
    riders[0]->getComponent<Rigidbody>()->setIsKinematic(false);
    runFor(2);
    EXPECT_NEAR(riders[0]->transform()->position().y, 0.22f, 0.05f);
    GameObject* ragdoll = riders[0]->getComponent<PlayerControl>()->PlayerRagdol.instantiate({3, 1, 0}, {});
    EXPECT_GE(ragdoll->getComponentsInChildren<Rigidbody>().size(), 5u);
    runFor(2);
    for (Rigidbody* piece : ragdoll->getComponentsInChildren<Rigidbody>()) EXPECT_LT(piece->position().y, 0.8f);
}

TEST_F(LevelContentTest, SpawnedEffectsPlayAndRemoveThemselves) {
    for (const Prefab& fx : {Effects::coinPop(), Effects::dust(), Effects::hit(), Effects::splash()}) {
        Ref<GameObject> spawned = fx.instantiate({0, 1, 0}, {});
        ASSERT_TRUE(spawned);
        tick();
        EXPECT_TRUE(spawned->getComponent<ParticleSystem>()->isAlive()) << fx.name();
        runFor(3);
        EXPECT_FALSE(spawned) << fx.name() << " is gone once its particles have died";
    }
    GameObject* confetti = Effects::confetti().instantiate(make("Camera")->transform());
    confetti->setActive(false);
    confetti->setActive(true);
    auto* ps = confetti->getComponent<ParticleSystem>();
    EXPECT_FALSE(ps->isPlaying()) << "waits for the finish to play it";
    ps->Play();
    runFor(6);
    EXPECT_TRUE(confetti->activeSelf()) << "kept for the next finish";
}

// The start of the game builds no level; a gameplay load makes the content (and the geometry) of
// the level it shows and no other, and a later load of a level already made reuses its geometry.
TEST_F(LevelContentTest, GamePlayBuildsOnlyTheLevelsItShows) {
    Application::setPlatform(RuntimePlatform::Android);
    std::string error;
    auto content = GameContent::load(ContentLoader::defaultDirectory(), error);
    ASSERT_TRUE(content) << error;
    registerGameScenes(engine->scenes(), content);
    engine->scenes().loadSceneNow("Splash");
    tick();
    EXPECT_EQ(content->tracksBuilt(), 0u) << "the splash and the menus show no level";

    std::set<int> shown;
    for (int level : {15, 15, 1, 8}) {
        PlayerPrefs::setInt("Level_Number", level);
        engine->scenes().loadSceneNow("GamePlay");
        tick();  // the level controller's set-up shows the level: it is made, its colliders enter the world
        shown.insert(level);
        EXPECT_EQ(content->tracksBuilt(), shown.size()) << "level " << level;

        Transform* levels = engine->scenes().activeScene().findAny("LevelParent")->transform();
        ASSERT_EQ(levels->childCount(), content->levelCount());
        for (std::size_t i = 0; i < levels->childCount(); ++i) {
            const bool made = static_cast<int>(i) == level - 1;
            EXPECT_EQ(levels->getChild(i)->childCount() > 0, made) << "level index " << i;
        }
        const TrackGeometry& track = content->track(static_cast<std::size_t>(level - 1));
        Transform* start = engine->scenes().activeScene().findAny("PositionParent")->transform()->getChild(level - 1);
        EXPECT_EQ(start->position(), track.startPosition);
    }
    EXPECT_TRUE(takeErrors().empty());
}

// The slide's bounding-volume tree and edge table are the one heavy part of showing a level: they
// are built once per run, while the run's mesh lives, not again at every load.
TEST_F(LevelContentTest, TrackShapesAreBuiltOncePerMeshAndDroppedWithIt) {
    detail::ShapeBuilder shapes;
    detail::ShapeDesc desc;
    desc.kind = detail::ShapeDesc::Kind::TriangleMesh;
    desc.mesh = shipped().track(0).slide;
    const btCollisionShape* first = shapes.build(desc, Vector3::one(), "Slide").shape.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(shapes.build(desc, Vector3::one(), "Slide").shape.get(), first) << "no collider held it in between";

    auto copy = std::make_shared<Mesh>(*desc.mesh);
    desc.mesh = copy;
    std::weak_ptr<btCollisionShape> held = shapes.build(desc, Vector3::one(), "Copy").shape;
    EXPECT_NE(held.lock().get(), first) << "another mesh, its own shape";
    copy.reset();
    desc.mesh = shipped().track(1).slide;
    shapes.build(desc, Vector3::one(), "Slide 2");  // entries of meshes gone are dropped here
    EXPECT_TRUE(held.expired());
}

}  // namespace
}  // namespace flume
