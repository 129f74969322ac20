// A 70 kg tube sliding for a minute down a 65,000-triangle channel, stepped through our physics
// layer and, as the baseline, the identical Bullet world stepped bare: same shapes, flags, groups,
// materials, edge correction and continuous collision, built in the same order. Our layer's step
// (syncing moved objects, stepping, writing poses, comparing contact pairs) should cost at most
// 1.15 x the bare step, and the whole step at most 0.15 ms.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <benchmark/benchmark.h>

#include "MedianReporter.h"
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/ChannelMesh.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using flume::test::Channel;
using Clock = std::chrono::steady_clock;

// Both episodes take this many steps, and main divides an episode's time by the same number, so
// changing it keeps the figures per step but changes how far the tube slides.
constexpr int kSteps = 3000;  // one minute at 0.02 s
constexpr float kDt = 0.02f;
// The layer receives this as the material of both shapes, while the bare world writes it straight
// into each contact as the already combined value.
constexpr float kFriction = 0.02f;

Channel channel() {
    Channel ch;
    ch.length = 1250;
    ch.along = 1250;
    ch.around = 26;  // 2 x 26 x 1250 = 65,000 triangles
    ch.slopeDeg = 4;
    return ch;
}

// Built once on first call and shared by both episodes. Each calls it during set-up, before its
// clock starts, so making the mesh is not timed.
const std::shared_ptr<flume::Mesh>& trackMesh() {
    static const auto mesh = channel().mesh();
    return mesh;
}
const std::shared_ptr<flume::Mesh>& tubeMesh() {
    static const auto mesh = flume::test::discMesh(0.6f, 0.15f);
    return mesh;
}
// Both worlds drop the tube from this one point; a different start in either would make the final
// positions incomparable.
flume::Vector3 start() { return channel().bottomAt(5) + flume::Vector3{0, 0.3f, 0}; }

// Written under "layer" and "bare" at the end of each episode, the last one overwriting the
// earlier ones, and read by main once all benchmarks have run.
std::map<std::string, flume::Vector3> finalPositions;

// Through the layer: an engine, a scene with the track and the tube, the physics service stepped.
void layerEpisode(benchmark::State& state) {
    // Every pass builds a fresh engine, so the tube starts from rest at the same place. Only the
    // time handed to SetIterationTime counts; building and tearing down the scene do not.
    for (auto _ : state) {
        auto engine = std::make_unique<flume::Engine>();
        auto wet = std::make_shared<flume::PhysicMaterial>();
        wet->friction = kFriction;
        auto* track = flume::GameObject::create("Track")->addComponent<flume::MeshCollider>();
        track->mesh = trackMesh();
        track->material = wet;
        flume::GameObject* tube = flume::GameObject::create("Tube");
        tube->transform()->setPosition(start());
        auto* hull = tube->addComponent<flume::MeshCollider>();
        hull->convex = true;
        hull->mesh = tubeMesh();
        hull->material = wet;
        auto* rb = tube->addComponent<flume::Rigidbody>();
        rb->mass = 70;
        rb->collisionDetectionMode = flume::CollisionDetectionMode::Continuous;
        auto& world = engine->service<flume::PhysicsWorld>();
        world.bodyCount();  // brings the fields set above into Bullet: the track's tree is built here
        const auto t0 = Clock::now();
        for (int i = 0; i < kSteps; ++i) world.fixedStep(kDt);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        finalPositions["layer"] = tube->transform()->position();
    }
}

// Bullet calls this for new contacts of objects flagged CF_CUSTOM_MATERIAL_CALLBACK. The edge
// correction applies only where the second wrapper is a single triangle of the track: it turns
// normals caught on edges between neighbouring triangles, which would otherwise jolt a sliding
// hull.
bool bareContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int part1, int index1) {
    cp.m_combinedFriction = kFriction;
    cp.m_combinedRestitution = 0;
    if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    return true;
}

// The same world on Bullet alone.
void bareEpisode(benchmark::State& state) {
    // Two objects collide only if each one's group is in the other's mask. The tube (64) is in the
    // track's mask (64 | 1024), and the track (256) is in 0xFC0, which covers bits 6 to 11.
    constexpr int kDynamicGroup = 1 << 6, kStaticGroup = 1 << 8, kAllGroups = 0xFC0;
    for (auto _ : state) {
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bounding boxes are now refreshed for active objects only, which is why the track is put
        // to sleep below, after adding it has computed its box.
        world.setForceUpdateAllAabbs(false);
        // One global pointer serves all of Bullet, so it is set for each episode and cleared at
        // its end.
        gContactAddedCallback = &bareContactAdded;

        const flume::Mesh& m = *trackMesh();
        std::vector<btScalar> vertices;
        for (auto v : m.vertices) vertices.insert(vertices.end(), {v.x, v.y, v.z});
        std::vector<int> indices(m.indices.begin(), m.indices.end());
        // The array keeps pointers into both vectors instead of copying them, so they must outlive
        // the track shape and must not grow after this.
        btTriangleIndexVertexArray array(int(m.triangleCount()), indices.data(), 3 * sizeof(int),
                                         int(m.vertices.size()), vertices.data(), 3 * sizeof(btScalar));
        btBvhTriangleMeshShape trackShape(&array, true);
        btTriangleInfoMap edges;
        // Stores the edge angles in the map and attaches it to the shape, where
        // btAdjustInternalEdgeContacts looks them up; it must run before the first step.
        btGenerateInternalEdgeInfo(&trackShape, &edges);
        btCollisionObject track;
        track.setCollisionShape(&trackShape);
        track.setCollisionFlags(track.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK |
                                btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(&track, kStaticGroup, kDynamicGroup | (1 << 10));
        track.forceActivationState(ISLAND_SLEEPING);

        btConvexHullShape hull;
        // Passing false puts off the bounding box update for each point; recalcLocalAabb then does
        // it once for all.
        for (auto v : tubeMesh()->vertices) hull.addPoint(btVector3(v.x, v.y, v.z), false);
        hull.recalcLocalAabb();
        hull.optimizeConvexHull();
        hull.setMargin(0.01f);
        btVector3 lo, hi;
        hull.getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float minHalf = std::min({half.x(), half.y(), half.z()});
        btVector3 inertia;
        hull.calculateLocalInertia(70, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(70, nullptr, &hull, inertia);
        ci.m_linearSleepingThreshold = 0.1f;
        ci.m_angularSleepingThreshold = 0.1f;
        btRigidBody tube(ci);
        const flume::Vector3 p = start();
        tube.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        // setWorldTransform leaves the interpolation transform at the origin the body was
        // constructed with, so it is moved along too.
        tube.setInterpolationWorldTransform(tube.getWorldTransform());
        tube.setCollisionFlags(tube.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        // Bullet multiplies the spin by (1 - damping) to the power of the step, so this value
        // makes each step divide it by 1 + 0.05 x 0.02 = 1.001. The damping itself comes to about
        // 0.0488.
        tube.setDamping(0, 1 - std::pow(1 + 0.05f * kDt, -1 / kDt));
        // A step that moves the tube further than its smallest half extent is swept with a sphere
        // of 0.8 of that size, which fits inside the hull. With a half extent of 0.1 m, sweeping
        // would begin above 5 m/s.
        tube.setCcdMotionThreshold(minHalf);
        tube.setCcdSweptSphereRadius(minHalf * 0.8f);
        world.addRigidBody(&tube, kDynamicGroup, kAllGroups);
        tube.forceActivationState(ACTIVE_TAG);

        const auto t0 = Clock::now();
        // Zero substeps makes Bullet take exactly one step of kDt per call, with no time carried
        // over to the next.
        for (int i = 0; i < kSteps; ++i) world.stepSimulation(kDt, 0, kDt);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        const btVector3 e = tube.getWorldTransform().getOrigin();
        finalPositions["bare"] = {e.x(), e.y(), e.z()};
        // The tube and track are declared after the world and so destroyed before it; they are
        // taken out first because the world's destructor still walks its objects.
        world.removeRigidBody(&tube);
        world.removeCollisionObject(&track);
        gContactAddedCallback = nullptr;
    }
}

// Five repetitions of two episodes each; medians are compared, so one slow patch of the machine
// does not decide.
BENCHMARK(layerEpisode)
    ->UseManualTime()
    ->Iterations(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
// These settings must match the layer's for the medians to compare, and the function names are the
// keys main looks up.
BENCHMARK(bareEpisode)
    ->UseManualTime()
    ->Iterations(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Keeps the median time per episode of each benchmark, in milliseconds.

}  // namespace

// A missed target changes only the printed verdict: the exit code is 1 for unrecognised arguments
// and 0 otherwise.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    flume::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!reporter.seconds.count("layerEpisode") || !reporter.seconds.count("bareEpisode"))
        return 0;  // filtered
    // Seconds per episode become milliseconds per step: 0.45 s over 3000 steps is 0.15 ms, just on
    // the target.
    const double layer = reporter.seconds["layerEpisode"] * 1e3 / kSteps,
                 bare = reporter.seconds["bareEpisode"] * 1e3 / kSteps;
    const flume::Vector3 a = finalPositions["layer"], b = finalPositions["bare"];
    std::printf("tube after a minute: %.2f m down the channel through the layer, %.2f m bare (%s)\n", a.z,
                b.z, a == b ? "the same trajectory" : "trajectories differ");
    std::printf("physics step: %.3f ms, target <= 0.15 ms: %s\n", layer,
                layer <= 0.15 ? "holds" : "falls short");
    const double ratio = layer / bare;
    std::printf("physics overhead: %.2f x bare Bullet (%.3f ms), target <= 1.15 x: %s\n", ratio, bare,
                ratio <= 1.15 ? "holds" : "falls short");
    return 0;
}
