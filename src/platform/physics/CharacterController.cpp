/*
 * Moves an upright capsule through the Bullet world by sweeping it in up to three passes, up,
 * sideways and down, and sliding along what the sweeps meet. A move first pushes the capsule out
 * of overlaps, then runs the passes on a local position and writes the object's transform at the
 * end. The sweep and overlap callbacks decide which bodies count, and the passes record the
 * contacts from which the reports to the object's behaviours are made. The flags left by one move
 * decide whether the next may climb a step.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace flume {

using detail::BodyKind;
using detail::fromBt;
using detail::PhysicsBody;
using detail::PhysicsWorldImpl;
using detail::toBt;

namespace {

constexpr int kSlideIterations = 5;

// A sweep of the controller's capsule: the nearest solid surface it would meet while moving
// towards it. Triggers, the controller itself and ignored pairs are passed through, and so are
// surfaces the capsule is moving away from or along (it may start touching them).
struct CapsuleSweep : btCollisionWorld::ClosestConvexResultCallback {
    // from and to must differ, as dir is normalized; slide sees to it by sweeping at least the
    // skin width.
    CapsuleSweep(const PhysicsWorldImpl& w, const PhysicsBody& self, const btVector3& from,
                 const btVector3& to)
        : ClosestConvexResultCallback(from, to), world(w), self(self), dir((to - from).normalized()) {}
    const PhysicsWorldImpl& world;
    const PhysicsBody& self;
    btVector3 dir;
    Collider* collider = nullptr;

    // Replaces Bullet's test of collision groups and masks, so the sweep meets static bodies
    // although the controller's own mask leaves them out.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self.object()) return false;
        const PhysicsBody* b = PhysicsWorldImpl::bodyOf(o);
        return b && b->kind != BodyKind::Trigger && world.mayMeet(self, *b);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface met head on gives a dot product of -1; 0 is a graze and a positive value is
        // leaving. Returning the fraction unchanged refuses the hit without shortening the sweep,
        // so a surface further along can still be found.
        if (n.dot(dir) >= -1e-4f) return m_closestHitFraction;
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = PhysicsWorldImpl::bodyOf(r.m_hitCollisionObject)->colliderAt(index);
        if (!c) return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Contacts of the capsule where it stands, for pushing it out of what has moved into it.
struct CapsuleOverlap : btCollisionWorld::ContactResultCallback {
    CapsuleOverlap(const PhysicsWorldImpl& w, const PhysicsBody& self) : world(w), self(self) {}
    const PhysicsWorldImpl& world;
    const PhysicsBody& self;
    btVector3 push{0, 0, 0};
    btScalar deepest = 0;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self.object()) return false;
        const PhysicsBody* b = PhysicsWorldImpl::bodyOf(o);
        return b && b->kind != BodyKind::Trigger && world.mayMeet(self, *b);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const btScalar d = cp.getDistance();
        // Distance is negative in overlap and deepest starts at 0, so mere touching gives no push.
        // The deepest contact wins: at -0.05 the push is 0.05 along the outward normal.
        if (d >= deepest) return 0;
        deepest = d;
        // The normal points from body 1 to body 0.
        const btVector3 out =
            w0->getCollisionObject() == self.object() ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        push = out * -d;
        return 0;
    }
};

enum class Pass { Up, Side, Down };

struct Contact {
    Ref<Collider> collider;
    Vector3 point, normal, direction;
    float travelled;
};

}  // namespace

detail::ShapeDesc CharacterController::shapeDesc() const {
    return {detail::ShapeDesc::Kind::Controller, center, {radius, height, 1}, nullptr};
}

CollisionFlags CharacterController::move(Vector3 motion) {
    auto* service = Engine::current().findService<PhysicsWorld>();
    if (!body_ || !service) {
        Log::error("CharacterController::move called on inactive controller '" + gameObject()->name() + "'");
        return CollisionFlags::None;
    }
    PhysicsWorldImpl& w = service->impl();
    w.syncMoved();
    PhysicsBody* self = body_;
    if (!self || !self->inWorld()) return CollisionFlags::None;
    // A move too short to count returns the flags of the last full move, so a character standing
    // still stays grounded.
    if (motion.magnitude() < minMoveDistance) {
        velocity_ = Vector3::zero();
        return collisionFlags_;
    }

    auto* shape = static_cast<const btConvexShape*>(self->object()->getCollisionShape());
    const float skin = std::max(skinWidth, 1e-4f);
    // A surface is walkable when its normal's y reaches this cosine: a limit of 45 degrees gives
    // about 0.707, so a 30 degree slope (0.866) passes.
    const float cosLimit = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
    auto walkable = [&](const btVector3& n) { return n.y() >= cosLimit - 1e-5f; };
    // Read before collisionFlags_ is overwritten below: stepping depends on the previous move.
    const bool wasGrounded = isGrounded();

    const btVector3 start = self->object()->getWorldTransform().getOrigin();
    btVector3 p = start;

    // Out of anything that moved into the capsule since the last move.
    for (int i = 0; i < 4; ++i) {
        self->object()->setWorldTransform(btTransform(btQuaternion::getIdentity(), p));
        CapsuleOverlap overlap(w, *self);
        w.world.contactTest(self->object(), overlap);
        if (overlap.deepest > -1e-4f) break;
        p += overlap.push * 1.001f;
    }
    const btVector3 settled = p;

    const btVector3 horizontal(motion.x, 0, motion.z);
    const float up = std::max(motion.y, 0.0f), down = std::max(-motion.y, 0.0f);
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    // Contacts higher than a step above the feet are walls, however their normal leans: the
    // rounded bottom of the capsule meets the edge of a ledge with a normal that looks walkable.
    const btScalar stepTop = settled.y() + lo.y() + up + std::max(stepOffset, 0.0f) + 1e-4f;
    auto standable = [&](const btVector3& n, const btVector3& point) {
        return walkable(n) && point.y() <= stepTop;
    };
    CollisionFlags flags = CollisionFlags::None;
    std::vector<Contact> contacts;
    float travelled = 0;
    bool stood = false;  // the down pass ended on ground it can stand on

    auto slide = [&](btVector3 disp, Pass pass) {
        btVector3 rem = disp;
        for (int it = 0; it < kSlideIterations && rem.length2() > 1e-12f; ++it) {
            const btScalar len = rem.length();
            const btVector3 dir = rem / len;
            const btVector3 to = p + dir * (len + skin);
            CapsuleSweep sweep(w, *self, p, to);
            w.world.convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), p),
                                    btTransform(btQuaternion::getIdentity(), to), sweep, 0);
            if (!sweep.hasHit()) {
                p += rem;
                travelled += float(len);
                return;
            }
            const btScalar dist = sweep.m_closestHitFraction * (len + skin);
            // Stop one skin short of the hit. With len 0.5, skin 0.08 and a hit at fraction 0.5,
            // dist is 0.29, step is 0.21 and 0.29 remains to slide. A hit already inside the skin
            // gives step 0, not a move backwards.
            const btScalar step = std::clamp(dist - skin, btScalar(0), len);
            p += dir * step;
            travelled += float(step);
            const btVector3 n = sweep.m_hitNormalWorld.normalized();
            contacts.push_back(
                {sweep.collider, fromBt(sweep.m_hitPointWorld), fromBt(n), fromBt(dir), travelled});
            flags = flags | (pass == Pass::Up     ? CollisionFlags::Above
                             : pass == Pass::Side ? CollisionFlags::Sides
                                                  : CollisionFlags::Below);
            rem = dir * (len - step);
            if (pass == Pass::Up) return;  // stopped by the ceiling
            // Standing ends the pass, so a downward motion does not creep the capsule down a
            // walkable slope; steeper ground goes on to the slide.
            if (pass == Pass::Down && standable(n, sweep.m_hitPointWorld)) {
                stood = true;
                return;
            }
            btVector3 slideNormal = n;
            if (pass == Pass::Side && !standable(n, sweep.m_hitPointWorld)) {
                // A wall: slide along it level, never up it.
                slideNormal.setY(0);
                if (slideNormal.length2() < 1e-8f) return;
                slideNormal.normalize();
            }
            // Takes out the part of the motion that runs into the surface: (1, 0, 0) against
            // normal (-0.6, 0, 0.8) becomes (0.64, 0, 0.48).
            rem -= slideNormal * rem.dot(slideNormal);
            if (rem.dot(disp) <= 0) return;  // wedged between surfaces
        }
    };

    // One whole attempt at the move from the settled position. It resets what slide accumulates,
    // so a second run discards the first one's flags and contacts.
    auto run = [&](float lift) {
        p = settled;
        flags = CollisionFlags::None;
        contacts.clear();
        travelled = 0;
        stood = false;
        if (up + lift > 0) slide(btVector3(0, up + lift, 0), Pass::Up);
        // How much of the lift was really gained, to be taken back going down. With no upward
        // motion and a ceiling after 0.1 of a 0.3 lift, just 0.1 is added to the descent.
        const float lifted = std::clamp(float(p.y() - settled.y()) - up, 0.0f, lift);
        if (horizontal.length2() > 0) slide(horizontal, Pass::Side);
        if (down + lifted > 0) slide(btVector3(0, -(down + lifted), 0), Pass::Down);
    };
    const bool stepping = wasGrounded && stepOffset > 0 && horizontal.length2() > 0;
    run(stepping ? stepOffset : 0);
    // A step that ends higher up but not standing was a climb up the edge of a ledge or a steep
    // wall: make the move without it.
    if (stepping && !stood && p.y() > settled.y() + 1e-4f) run(0);

    collisionFlags_ = flags;
    const float dt = Time::deltaTime();
    // Measured from start, so the push out of overlaps counts as movement too; a frame time of
    // zero gives zero velocity.
    velocity_ = dt > 0 ? fromBt(p - start) / dt : Vector3::zero();

    Transform* t = transform();
    // Undoes the offset PhysicsBody::worldPose adds: p is the capsule's centre, while the
    // transform holds the object's origin.
    const Vector3 c = t->rotation() * fromBt(self->offset().getOrigin());
    t->setPosition(fromBt(p) - c);
    self->pullPose();

    // One report per collider touched, in the order first touched, with the last contact made.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        // Contacts wall, floor, wall give order [2, 1]: the wall keeps its first place but points
        // at its last contact.
        auto same = std::find_if(order.begin(), order.end(),
                                 [&](std::size_t k) { return contacts[k].collider == contacts[i].collider; });
        if (same == order.end())
            order.push_back(i);
        else
            *same = i;
    }
    std::vector<Ref<Behaviour>> receivers;
    for (auto& comp : gameObject()->components())
        if (auto* b = dynamic_cast<Behaviour*>(comp.get())) receivers.emplace_back(b);
    Ref<CharacterController> me(this);
    for (std::size_t k : order) {
        for (const auto& r : receivers) {
            Behaviour* b = r.get();
            Collider* other = contacts[k].collider.get();
            // Checked anew before each report: an earlier handler may have destroyed the
            // controller, the collider or the receiver, or deactivated the receiver's object.
            if (!me || !other || !b || b->isPendingDestroy() || !b->gameObject()->activeInHierarchy())
                continue;
            ControllerColliderHit hit;
            hit.controller = this;
            hit.collider = other;
            hit.gameObject = other->gameObject();
            hit.rigidbody = other->attachedRigidbody();
            hit.transform = other->transform();
            hit.point = contacts[k].point;
            hit.normal = contacts[k].normal;
            hit.moveDirection = contacts[k].direction;
            hit.moveLength = contacts[k].travelled;
            b->onControllerColliderHit(hit);
        }
    }
    // Returns the local value, as a handler may have called move again or destroyed this
    // controller.
    return flags;
}

}  // namespace flume
