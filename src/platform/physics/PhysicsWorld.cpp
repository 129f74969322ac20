/*
 * Runs the physics world's public calls: stepping, gravity and ignore settings pass straight to
 * the implementation object, while ray, sphere-sweep and overlap queries are carried out here
 * against its Bullet world. A query refuses unusable input, has syncMoved bring the bodies up to
 * date, and then hands Bullet a callback. The callback filters twice: whole bodies before any
 * exact test, then the single collider that was hit. Ray and sweep callbacks keep the closest
 * accepted collider in step with Bullet's closest fraction, and fillHit turns the pair into a
 * RaycastHit; the overlap callback gathers distinct colliders instead.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereSweep.h"

namespace flume {

using detail::BodyKind;
using detail::fromBt;
using detail::PhysicsBody;
using detail::PhysicsWorldImpl;
using detail::toBt;

namespace {

// Longest ray or sweep Bullet is asked for; beyond it float fractions lose their meaning.
constexpr float kMaxQueryDistance = 1e5f;

struct QueryFilter {
    int layerMask;
    bool hitTriggers;

    // Whether the body may give a result: a trigger only when triggers are seen, and only a body
    // with a collider on a layer asked for (the rest would be swept or tested only to be dropped).
    bool wants(const btBroadphaseProxy* proxy) const {
        const PhysicsBody* b =
            PhysicsWorldImpl::bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return b && PhysicsWorldImpl::seenBy(*b, layerMask, hitTriggers);
    }
    // The collider hit, or null when its layer is masked out.
    Collider* collider(const btCollisionObject* o, int bulletIndex) const {
        // A body may hold colliders on several layers, so passing wants() is not enough; the layer
        // is tested again for the collider hit.
        const PhysicsBody* b = PhysicsWorldImpl::bodyOf(o);
        Collider* c = b ? b->colliderAt(bulletIndex) : nullptr;
        // Masking with 31 keeps the shift within an int: layer 33 would be tested as bit 1.
        if (!c || !(layerMask & (1 << (c->gameObject()->layer & 31)))) return nullptr;
        return c;
    }
};

// UseGlobal defers to the world's queriesHitTriggers; any value other than these two leaves
// triggers out.
bool hitTriggers(const PhysicsWorld& w, QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
}

// The hit is optional, as a caller may want only the yes or no, but the collider must not be null.
void fillHit(RaycastHit* hit, Collider* c, Vector3 point, Vector3 normal, float distance) {
    if (!hit) return;
    hit->point = point;
    hit->normal = normal.normalized();
    hit->distance = distance;
    hit->collider = c;
    hit->rigidbody = c->attachedRigidbody();
    // A collider under a Rigidbody reports the body's transform, so a hit on a child object still
    // leads to the moving object; the collider field keeps the exact part.
    hit->transform = hit->rigidbody ? hit->rigidbody->transform() : c->transform();
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestRayResultCallback(from, to), filter(f) {}
    QueryFilter filter;
    Collider* collider = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.wants(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet passes the child index in m_triangleIndex; with no shape
        // info there is just one shape, index 0.
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = filter.collider(r.m_collisionObject, index);
        // Handing back the unchanged fraction rejects the hit without shortening the ray, so
        // colliders behind a masked one are still found.
        if (!c) return m_closestHitFraction;
        // Bullet reports only hits nearer than the closest so far, so the last collider stored
        // here belongs to the fraction the base class records.
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    QueryFilter filter;
    Collider* collider = nullptr;
    bool startsTouching = false;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.wants(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = filter.collider(r.m_hitCollisionObject, index);
        if (!c) return m_closestHitFraction;
        // An overlap at the start only raises the flag. It never becomes the closest hit, so a
        // sphere that begins inside one collider can still report another farther along its path.
        if (r.m_hitFraction <= 0) {  // overlapping at the start
            startsTouching = true;
            return m_closestHitFraction;
        }
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// A sphere swept through the broadphase the way btCollisionWorld::convexSweepTest does it, but a
// body that is one triangle mesh is swept triangle by triangle in closed form (SphereSweep.h)
// rather than by Bullet's iterative convex sweep; every other shape goes through Bullet as before.
struct SphereSweeper : btBroadphaseRayCallback {
    SphereSweeper(btCollisionWorld& world, float radius, const btVector3& from, const btVector3& to,
                  SweepCallback& result)
        : world(world), sphere(radius), from(from), to(to), result(result) {
        const btVector3 motion = to - from;
        // Normalizing a zero motion would divide by zero, so a motion too short to have a
        // direction gets a zero one.
        const btVector3 dir = motion.fuzzyZero() ? btVector3(0, 0, 0) : motion.normalized();
        for (int i = 0; i < 3; ++i) {
            // These three fields feed the broadphase's ray-against-box test. A motion of (3, 0, 4)
            // gives the direction (0.6, 0, 0.8), a huge finite inverse for y in place of a
            // division by zero, and a reach of 5, the motion's length.
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(motion);
    }

    void run() {
        // Growing the boxes by the radius lets a plain ray stand for the moving sphere: radius 0.5
        // widens them by 0.5 on each side.
        const btVector3 lo(-sphere.getRadius(), -sphere.getRadius(), -sphere.getRadius());
        world.getBroadphase()->rayTest(from, to, *this, lo, -lo);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(o->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = o->getCollisionShape();
        // This looks at the body's root shape, so a mesh that is a child of a compound takes the
        // Bullet branch.
        if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            sweepMesh(o, static_cast<const btBvhTriangleMeshShape*>(shape));
        } else {
            const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
            world.objectQuerySingle(&sphere, start, end, o, shape, o->getWorldTransform(), result, 0);
        }
        return true;
    }

    // Bullet's own tree walk finds the triangles whose boxes the sweep passes; each is solved exactly
    // in the mesh's frame and reported as Bullet's mesh sweep would report it.
    void sweepMesh(const btCollisionObject* o, const btBvhTriangleMeshShape* mesh) {
        struct Triangles : btTriangleCallback {
            const btCollisionObject* o;
            SweepCallback* result;
            btVector3 from, motion;
            float radius;
            bool touching = false;
            void processTriangle(btVector3* tri, int part, int index) override {
                detail::SphereSweepHit hit;
                const detail::SweepOutcome out =
                    detail::sweepSphereTriangle(from, motion, radius, tri, result->m_closestHitFraction, hit);
                // One touching report per mesh is enough, since further ones would only raise the
                // same flag.
                if (out == detail::SweepOutcome::Miss || (out == detail::SweepOutcome::StartsTouching && touching))
                    return;
                touching = touching || out == detail::SweepOutcome::StartsTouching;
                const btTransform& pose = o->getWorldTransform();
                btCollisionWorld::LocalShapeInfo info{part, index};
                // The normal is a direction and is only rotated, while the point takes the full
                // pose. A touching start is sent as fraction 0, which SweepCallback reads as an
                // overlap.
                btCollisionWorld::LocalConvexResult r(o, &info, pose.getBasis() * hit.normal, pose * hit.point,
                                                       out == detail::SweepOutcome::Hit ? hit.fraction : 0);
                // The base callback expects no hit farther than its closest, so later triangles
                // must pass this test first.
                if (r.m_hitFraction <= result->m_closestHitFraction) result->addSingleResult(r, true);
            }
        } triangles;
        // The pose is rigid, so lengths survive the change of frame: the radius needs no scaling,
        // and a fraction found in mesh space holds in world space.
        const btTransform toLocal = o->getWorldTransform().inverse();
        triangles.o = o;
        triangles.result = &result;
        triangles.from = toLocal * from;
        // Subtracting two transformed points cancels the translation and leaves the motion merely
        // rotated.
        triangles.motion = toLocal * to - triangles.from;
        triangles.radius = sphere.getRadius();
        const btVector3 lo(-sphere.getRadius(), -sphere.getRadius(), -sphere.getRadius());
        // performConvexcast takes no const shape, though it changes nothing in it.
        const_cast<btBvhTriangleMeshShape*>(mesh)->performConvexcast(&triangles, triangles.from,
                                                                     toLocal * to, lo, -lo);
    }

    btCollisionWorld& world;
    btSphereShape sphere;
    btVector3 from, to;
    // Held by reference, so the caller reads the outcome from its own callback after run().
    SweepCallback& result;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* probe, QueryFilter f) : probe(probe), filter(f) {}
    const btCollisionObject* probe;
    QueryFilter filter;
    std::vector<Collider*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.wants(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap between the shapes; exactly touching, at 0, counts as
        // overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe may come as either object of the pair, so the other side is picked by
        // comparing pointers.
        const bool probeFirst = w0->getCollisionObject() == probe;
        Collider* c = filter.collider(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                      probeFirst ? index1 : index0);
        // One collider can yield several contact points, hence the search before adding.
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<detail::PhysicsWorldImpl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) { impl_->step(dt); }

std::size_t PhysicsWorld::bodyCount() {
    // Syncing first makes the count reflect bodies added or removed since the last step.
    impl_->sync();
    return std::size_t(impl_->world.getNumCollisionObjects());
}

std::uint64_t PhysicsWorld::stepCount() const { return impl_->steps(); }

std::uint64_t PhysicsWorld::changeCount() const { return impl_->changes; }

Vector3 PhysicsWorld::gravity() const { return fromBt(impl_->world.getGravity()); }

void PhysicsWorld::setGravity(Vector3 g) { impl_->setGravity(toBt(g)); }

void PhysicsWorld::ignoreCollision(Collider* a, Collider* b, bool ignore) { impl_->setIgnored(a, b, ignore); }

bool PhysicsWorld::getIgnoreCollision(Collider* a, Collider* b) const {
    // A null collider on either side gives false before the lookup.
    return a && b && impl_->isIgnored(a, b);
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) { impl_->setLayersIgnored(a, b, ignore); }

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const { return impl_->layersIgnored(a, b); }

bool PhysicsWorld::raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction q) {
    const Vector3 dir = direction.normalized();
    // Written as a negation so that NaN is refused too; an infinite distance passes and is capped
    // below.
    if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
    // Bullet tests the poses it holds, so moved bodies must be synced before the ray is cast.
    impl_->syncMoved(layerMask, hitTriggers(*this, q));
    const float len = std::min(maxDistance, kMaxQueryDistance);
    const btVector3 from = toBt(origin), to = toBt(origin + dir * len);
    RayCallback cb(from, to, {layerMask, hitTriggers(*this, q)});
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.collider) return false;
    // The fraction is of the capped length: with maxDistance 1e6 the ray is 1e5 long, and a
    // fraction of 0.25 means 25000.
    fillHit(hit, cb.collider, fromBt(cb.m_hitPointWorld), fromBt(cb.m_hitNormalWorld),
            cb.m_closestHitFraction * len);
    return true;
}

bool PhysicsWorld::sphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction q, bool* startsTouching) {
    // Cleared ahead of the early returns, so refused input also leaves it false.
    if (startsTouching) *startsTouching = false;
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0) || !(radius > 0)) return false;
    impl_->syncMoved(layerMask, hitTriggers(*this, q));
    const float len = std::min(maxDistance, kMaxQueryDistance);
    const btVector3 from = toBt(origin), to = toBt(origin + dir * len);
    SweepCallback cb(from, to, {layerMask, hitTriggers(*this, q)});
    SphereSweeper(impl_->world, radius, from, to, cb).run();
    // Written before the hit test, because a sweep can start touching something and still hit
    // nothing.
    if (startsTouching) *startsTouching = cb.startsTouching;
    if (!cb.hasHit() || !cb.collider) return false;
    // The distance is how far the centre travels, not the way to the contact point. A sphere of
    // radius 0.5 cast 10 down from 5 above a floor stops at fraction 0.45, distance 4.5.
    fillHit(hit, cb.collider, fromBt(cb.m_hitPointWorld), fromBt(cb.m_hitNormalWorld),
            cb.m_closestHitFraction * len);
    return true;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vector3 position, float radius, int layerMask,
                                                   QueryTriggerInteraction q) {
    if (!(radius > 0)) return {};
    impl_->syncMoved(layerMask, hitTriggers(*this, q));
    btSphereShape sphere(radius);
    // The probe is never added to the world, and it only points at the sphere, which therefore has
    // to outlive it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(position)));
    OverlapCallback cb(&probe, {layerMask, hitTriggers(*this, q)});
    impl_->world.contactTest(&probe, cb);
    return cb.found;
}

}  // namespace flume
