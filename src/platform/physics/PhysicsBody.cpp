/*
 * Keeps a group of colliders and one Bullet object in step. Attaching or detaching a collider
 * rebuilds the shape, used directly for one collider or through a compound for several, and puts
 * the object back into the world. checkChanges compares colliders and settings with what was last
 * applied and redoes the parts that differ. Poses travel both ways through offset_, the body's
 * place within the frame: pullMovedPose takes the transform to Bullet, pushPose brings Bullet's
 * pose back, and change counts tell when a transform has moved.
 */
#include "platform/physics/PhysicsBody.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace flume::detail {

namespace {

// Sleep below these speeds (m/s, rad/s) held for two seconds; Bullet's defaults (0.8, 1.0) would
// put a tube creeping off its start ramp to sleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// Our drag takes v to v / (1 + drag dt) per step; Bullet's damping d takes it to v (1 - d)^dt.
float bulletDamping(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // Solves (1 - d)^dt = 1 / (1 + drag dt) for d. Drag 1 at a step of 0.02 gives 1 - 1.02^-50,
    // about 0.63, and Bullet's 0.37^0.02 is again about 1 / 1.02.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

btVector3 axisFactors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                      RigidbodyConstraints z) {
    return {hasFlag(c, x) ? 0.0f : 1.0f, hasFlag(c, y) ? 0.0f : 1.0f, hasFlag(c, z) ? 0.0f : 1.0f};
}

}  // namespace

// The table is symmetric, because Bullet's default filter pairs two objects only when each one's
// mask names the other's group; change both rows together. Controllers and static bodies are not
// paired here, as the controller finds static surfaces with its own sweeps.
int maskFor(int group) {
    switch (group) {
        case kDynamic:
            return kDynamic | kKinematic | kStatic | kTriggerStatic | kTriggerMoving | kController;
        case kKinematic:
            return kDynamic | kTriggerStatic | kTriggerMoving;
        case kStatic:
            return kDynamic | kTriggerMoving;
        case kTriggerStatic:
            return kDynamic | kKinematic | kTriggerMoving | kController;
        case kTriggerMoving:
            return kDynamic | kKinematic | kStatic | kTriggerStatic | kTriggerMoving | kController;
        case kController:
            return kDynamic | kTriggerStatic | kTriggerMoving;
        default:
            return 0;
    }
}

// A Rigid body needs a non-null rb; for a trigger, rb decides whether it counts as moving. The
// object stays out of the world until a rebuild gives it a shape.
PhysicsBody::PhysicsBody(PhysicsWorldImpl& world, BodyKind k, Transform* f, Rigidbody* rb)
    : kind(k), frame(f), rigidbody(rb), world_(world) {
    createObject();
    world_.watch(frame, this);
}

PhysicsBody::~PhysicsBody() {
    // Bullet keeps a plain pointer to the object, so it has to leave the world before object_ is
    // freed.
    removeFromWorld();
    for (auto& c : children_) {
        world_.unwatch(c.transform, this);
        if (c.collider->body_ == this) c.collider->body_ = nullptr;
    }
    world_.unwatch(frame, this);
}

void PhysicsBody::createObject() {
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    switch (kind) {
        case BodyKind::Rigid: {
            // Mass 1 and the empty shape are placeholders; rebuild puts in the real shape and
            // applySettings the real mass.
            btRigidBody::btRigidBodyConstructionInfo ci(1.0f, nullptr, &world_.emptyShape);
            ci.m_linearSleepingThreshold = kSleepLinear;
            ci.m_angularSleepingThreshold = kSleepAngular;
            object_ = std::make_unique<btRigidBody>(ci);
            break;
        }
        case BodyKind::Static:
            object_ = std::make_unique<btCollisionObject>();
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            break;
        case BodyKind::Trigger:
            object_ = std::make_unique<btGhostObject>();
            flags |=
                btCollisionObject::CF_NO_CONTACT_RESPONSE |
                (rigidbody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
            break;
        case BodyKind::Controller:
            object_ = std::make_unique<btCollisionObject>();
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            break;
    }
    object_->setCollisionFlags(object_->getCollisionFlags() | flags);
    object_->setUserPointer(this);
}

int PhysicsBody::group() const {
    switch (kind) {
        case BodyKind::Rigid:
            return rigidbody->isKinematic() ? kKinematic : kDynamic;
        case BodyKind::Static:
            return kStatic;
        case BodyKind::Trigger:
            return rigidbody ? kTriggerMoving : kTriggerStatic;
        case BodyKind::Controller:
            return kController;
    }
    return 0;
}

int PhysicsBody::depth() const {
    int d = 0;
    for (Transform* t = frame->parent(); t; t = t->parent()) ++d;
    return d;
}

void PhysicsBody::addToWorld() {
    // No shape, no entry: a static, trigger or controller body whose colliders gave no usable
    // shape stays out. A call while already in the world changes nothing.
    if (inWorld_ || !root_) return;
    // Kinematic bodies go in as such; switching is a removal and a new addition (Bullet does not
    // follow a flag changed in the world).
    if (kind == BodyKind::Rigid) {
        const int f = object_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        object_->setCollisionFlags(rigidbody->isKinematic() ? f | btCollisionObject::CF_KINEMATIC_OBJECT : f);
    }
    const int g = group();
    // The empty shape gets mask 0: the body can still fall and move but makes no contacts.
    const int mask = root_ == &world_.emptyShape ? 0 : maskFor(g);
    if (btRigidBody* b = rigid())
        world_.world.addRigidBody(b, g, mask);
    else
        world_.world.addCollisionObject(object_.get(), g, mask);
    // The state is forced, because setActivationState leaves a DISABLE_DEACTIVATION state as it
    // is, and a body released from kinematic would then not return to ACTIVE_TAG.
    switch (kind) {
        case BodyKind::Rigid:
            if (rigidbody->isKinematic()) {
                object_->forceActivationState(DISABLE_DEACTIVATION);
            } else {
                object_->forceActivationState(ACTIVE_TAG);
                object_->setDeactivationTime(0);
            }
            break;
        case BodyKind::Static:
            object_->forceActivationState(ISLAND_SLEEPING);
            break;
        case BodyKind::Trigger:
            object_->forceActivationState(rigidbody ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
            break;
        case BodyKind::Controller:
            object_->forceActivationState(DISABLE_DEACTIVATION);
            break;
    }
    inWorld_ = true;
}

void PhysicsBody::removeFromWorld() {
    if (!inWorld_) return;
    if (btRigidBody* b = rigid())
        world_.world.removeRigidBody(b);
    else
        world_.world.removeCollisionObject(object_.get());
    inWorld_ = false;
}

void PhysicsBody::attach(Collider* c) {
    assert(c && !c->body_ && "a collider in two bodies");
    c->body_ = this;
    children_.push_back(
        {c, c->transform(), 0, c->transform()->parentChangeCount(), c->isTrigger, {}, {}, btTransform::getIdentity(), {}});
    world_.watch(c->transform(), this);
    rebuild();
}

void PhysicsBody::detach(Collider* c) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [c](const Child& ch) { return ch.collider == c; });
    assert(it != children_.end() && "a collider detached from a body it is not in");
    if (it == children_.end()) return;
    c->body_ = nullptr;
    world_.unwatch(it->transform, this);
    children_.erase(it);
    // With the last collider gone, a Rigid body goes on with the empty shape and the other kinds
    // drop out of the world.
    rebuild();
}

Collider* PhysicsBody::colliderAt(int bulletIndex) const {
    if (bulletChild_.empty()) return nullptr;
    // A lone shape ignores the index, which for a triangle mesh can be a triangle's number and not
    // a child's. In a compound it is the child's place; an index out of range falls back to the
    // first shape.
    if (bulletChild_.size() == 1 || bulletIndex < 0 || bulletIndex >= int(bulletChild_.size()))
        return children_[std::size_t(bulletChild_[0])].collider;
    return children_[std::size_t(bulletChild_[std::size_t(bulletIndex)])].collider;
}

btTransform PhysicsBody::framePose() const { return toBt(frame->position(), frame->rotation()); }

btTransform PhysicsBody::worldPose() const {
    if (kind == BodyKind::Controller) {
        // The capsule stays upright whatever the object's rotation.
        Vector3 c = frame->position() + frame->rotation() * fromBt(offset_.getOrigin());
        return btTransform(btQuaternion::getIdentity(), toBt(c));
    }
    return framePose() * offset_;
}

btTransform PhysicsBody::childPose(const Child& c) const {
    btTransform center(btQuaternion::getIdentity(), c.built.center);
    Transform* t = c.collider->transform();
    if (t == frame) return center;
    return framePose().inverse() * toBt(t->position(), t->rotation()) * center;
}

// Makes shape, offset and settings anew from the colliders' current fields. The body leaves the
// world first and enters again last, so Bullet drops the pairs and contacts of the old shape.
void PhysicsBody::rebuild() {
    ++world_.changes;
    removeFromWorld();
    std::vector<int> valid;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Child& ch = children_[i];
        Collider* c = ch.collider;
        Transform* t = c->transform();
        ch.desc = c->shapeDesc();
        ch.scale = t->lossyScale();
        ch.trigger = c->isTrigger;
        ch.built = world_.shapes.build(ch.desc, ch.scale, c->gameObject()->name());
        if (kind == BodyKind::Rigid && ch.built.triangleMesh && !rigidbody->isKinematic()) {
            Log::error("MeshCollider on '" + c->gameObject()->name() +
                       "': a triangle mesh cannot move with a dynamic Rigidbody; make it convex or the body "
                       "kinematic. The collider is left out of the world");
            // Clearing the shape keeps the collider attached but out of valid, so the body's other
            // colliders still work. Turning the body kinematic rebuilds it and takes the mesh in.
            ch.built.shape.reset();
        }
        ch.pose = childPose(ch);
        ch.seen = t->changeCount();
        if (ch.built.shape) valid.push_back(int(i));
    }

    // Held to the end of the function, since the Bullet object points at the old compound until
    // setCollisionShape.
    std::unique_ptr<btCompoundShape> oldCompound = std::move(compound_);
    // Maps Bullet's child index to children_: with three colliders whose second has no shape it is
    // [0, 2], so index 1 means the third collider.
    bulletChild_ = valid;
    minHalfExtent_ = 0;
    if (valid.empty()) {
        root_ = kind == BodyKind::Rigid ? &world_.emptyShape : nullptr;
        offset_ = btTransform::getIdentity();
    } else if (valid.size() == 1) {
        const Child& ch = children_[std::size_t(valid[0])];
        root_ = ch.built.shape.get();
        offset_ = ch.pose;
        // Stays 0 for compounds and for shapes that are not convex, which turns continuous
        // detection off in applySettings.
        if (ch.built.convex) minHalfExtent_ = ch.built.minHalfExtent;
    } else {
        // The body frame sits at the volume-weighted centre of the shapes, with the axes of the
        // Rigidbody's object.
        btVector3 sum(0, 0, 0);
        btScalar total = 0;
        for (int v : valid) {
            const Child& ch = children_[std::size_t(v)];
            btVector3 lo, hi;
            ch.built.shape->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 e = hi - lo;
            // The bounding box stands in for the volume, with a floor so that flat shapes do not
            // make total zero. Volumes 1 at x = 0 and 3 at x = 4 put the centre at x = 3.
            btScalar w = std::max(btScalar(1e-6), e.x() * e.y() * e.z());
            sum += ch.pose.getOrigin() * w;
            total += w;
        }
        offset_ = btTransform(btQuaternion::getIdentity(), sum / total);
        compound_ = std::make_unique<btCompoundShape>(true, int(valid.size()));
        const btTransform inv = offset_.inverse();
        for (int v : valid) {
            const Child& ch = children_[std::size_t(v)];
            compound_->addChildShape(inv * ch.pose, ch.built.shape.get());
        }
        root_ = compound_.get();
    }
    offsetInverse_ = offset_.inverse();
    if (root_) {
        object_->setCollisionShape(root_);
        const btTransform wt = worldPose();
        object_->setWorldTransform(wt);
        if (btRigidBody* b = rigid()) b->setInterpolationWorldTransform(wt);
    }
    frameSeen_ = frame->changeCount();
    applyMaterial(true);
    // Settings precede addToWorld, as the mass sets the static flag that addRigidBody looks at.
    // They are forced because the inertia depends on the new shape.
    if (kind == BodyKind::Rigid) applySettings(true);
    addToWorld();
}

// Returns a collider that no longer belongs in this body, because its trigger setting or the
// Rigidbody above it changed, and leaves the remaining changes unapplied; the caller has to move
// it. Null means the body has been brought up to date.
Collider* PhysicsBody::checkChanges() {
    bool reshape = false, moved = false;
    for (Child& ch : children_) {
        Collider* c = ch.collider;
        if (kind != BodyKind::Controller && c->isTrigger != ch.trigger) return c;
        // Fields can change without the transform changing, so this comes before the change
        // count's early continue.
        if (!sameShape(*c, ch.desc)) reshape = true;
        Transform* t = ch.transform;
        if (t->changeCount() == ch.seen) continue;
        ch.seen = t->changeCount();
        // Put under another parent: it may now be under another body (or out from under one).
        if (kind != BodyKind::Controller && t->parentChangeCount() != ch.parentSeen) {
            ch.parentSeen = t->parentChangeCount();
            Rigidbody* above = PhysicsWorldImpl::bodyAbove(c);
            if (above != (kind == BodyKind::Static ? nullptr : rigidbody)) return c;
        }
        if (!(t->lossyScale() == ch.scale)) reshape = true;
        if (kind == BodyKind::Rigid && t != frame) {
            const btTransform pose = childPose(ch);
            if (!(pose == ch.pose)) {
                ch.pose = pose;
                moved = true;
            }
        }
    }
    if (reshape)
        rebuild();
    else if (moved)
        relayout();
    applyMaterial(false);
    if (kind == BodyKind::Rigid) applySettings(false);
    return nullptr;
}

SyncSnapshot PhysicsBody::snapshot() const {
    if ((kind != BodyKind::Static && kind != BodyKind::Trigger) || children_.size() != 1) return {};
    const Child& ch = children_.front();
    return {ch.collider, applied_.anisotropy, ch.desc, ch.trigger};
}

void PhysicsBody::relayout() {
    // Colliders on child objects moved against the body (an animated limb, say): the shapes stay,
    // their places change, and the body keeps its contacts and velocity.
    ++world_.changes;
    if (compound_) {
        // offset_ stays as it was, not recentred, so the body's own pose does not jump. Passing
        // false puts off the bounds, which are recomputed once after the loop.
        for (std::size_t k = 0; k < bulletChild_.size(); ++k)
            compound_->updateChildTransform(
                int(k), offsetInverse_ * children_[std::size_t(bulletChild_[k])].pose, false);
        compound_->recalculateLocalAabb();
    } else if (bulletChild_.size() == 1) {
        // A lone shape has no compound to move within, so the offset changes and the Bullet object
        // itself moves.
        offset_ = children_[std::size_t(bulletChild_[0])].pose;
        offsetInverse_ = offset_.inverse();
        const btTransform wt = worldPose();
        object_->setWorldTransform(wt);
        if (btRigidBody* b = rigid()) {
            b->setInterpolationWorldTransform(wt);
            b->updateInertiaTensor();
        }
    }
    if (isDynamic()) object_->activate(true);
    if (inWorld_) world_.world.updateSingleAabb(object_.get());
}

void PhysicsBody::setAnisotropy(Vector3 a) {
    applied_.anisotropy = a;
    if (a == Vector3{1, 1, 1})
        object_->setAnisotropicFriction(btVector3(1, 1, 1),
                                        btCollisionObject::CF_ANISOTROPIC_FRICTION_DISABLED);
    else
        object_->setAnisotropicFriction(toBt(a), btCollisionObject::CF_ANISOTROPIC_FRICTION);
}

// Passes on just the settings that differ from applied_, so an unchanged body costs a few
// comparisons; force sends them all, as after a rebuild.
void PhysicsBody::applySettings(bool force) {
    btRigidBody* b = rigid();
    const Rigidbody& rb = *rigidbody;
    const float dt = world_.fixedDt();
    // Bullet takes mass 0 as static, so a zero or negative mass becomes a tiny one.
    const float mass = std::max(rb.mass, 1e-7f);
    const bool kinematic = rb.isKinematic();
    if (force || mass != applied_.mass) {
        applied_.mass = mass;
        if (kinematic) {
            b->setMassProps(0, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(mass, mass, mass);  // a body with no shape spins like a unit sphere... of sorts
            if (root_ && root_ != &world_.emptyShape && !root_->isConcave())
                root_->calculateLocalInertia(mass, inertia);
            b->setMassProps(mass, inertia);
        }
        b->updateInertiaTensor();
    }
    if (force || rb.drag != applied_.drag || rb.angularDrag != applied_.angularDrag || dt != applied_.dt) {
        applied_.drag = rb.drag;
        applied_.angularDrag = rb.angularDrag;
        applied_.dt = dt;
        b->setDamping(bulletDamping(rb.drag, dt), bulletDamping(rb.angularDrag, dt));
    }
    if (force || rb.useGravity != applied_.useGravity) {
        applied_.useGravity = rb.useGravity;
        if (rb.useGravity) {
            // The flag decides whether the world overwrites this body's gravity when the body is
            // added or the world's gravity is set, so it has to change along with the value.
            b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            b->setGravity(world_.world.getGravity());
        } else {
            b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b->setGravity(btVector3(0, 0, 0));
        }
    }
    if (force || rb.constraints != applied_.constraints) {
        applied_.constraints = rb.constraints;
        using C = RigidbodyConstraints;
        b->setLinearFactor(
            axisFactors(rb.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
        b->setAngularFactor(
            axisFactors(rb.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
        // Frozen axes stop at once, also for velocities set directly.
        b->setLinearVelocity(b->getLinearVelocity() * b->getLinearFactor());
        b->setAngularVelocity(b->getAngularVelocity() * b->getAngularFactor());
    }
    if (force || rb.collisionDetectionMode != applied_.ccd) {
        applied_.ccd = rb.collisionDetectionMode;
        if (rb.collisionDetectionMode == CollisionDetectionMode::Continuous && minHalfExtent_ > 0) {
            // Swept when it moves more than its half-thickness in a step; the sweeping sphere sits
            // inside the shape so that sliding along a surface does not count as a hit.
            b->setCcdMotionThreshold(minHalfExtent_);
            b->setCcdSweptSphereRadius(minHalfExtent_ * 0.8f);
        } else {
            b->setCcdMotionThreshold(0);
            b->setCcdSweptSphereRadius(0);
        }
    }
}

// The argument is unused: group, flags and mass come from rigidbody->isKinematic(), which must
// hold the new value before this call. The rebuild also decides anew whether triangle meshes are
// allowed.
void PhysicsBody::setKinematic(bool /*on*/) {
    btRigidBody* b = rigid();
    removeFromWorld();
    // Held bodies start still, and released ones start at rest, not with the speed Bullet derived
    // from the code that moved them while held.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->clearForces();
    movePending = false;
    rebuild();
}

void PhysicsBody::pullMovedPose() {
    frameSeen_ = frame->changeCount();
    if (!root_) return;
    const btTransform wt = worldPose();
    object_->setWorldTransform(wt);
    if (btRigidBody* b = rigid()) {
        // A kinematic body's interpolation pose is left behind: Bullet derives its velocity from
        // the difference, and with it pushes what it meets.
        if (!rigidbody->isKinematic()) {
            // A teleport: no velocity comes from the jump, the velocity it had stays.
            b->setInterpolationWorldTransform(wt);
            b->updateInertiaTensor();
            b->activate(true);
        }
        movePending = false;
    }
    if (inWorld_) world_.world.updateSingleAabb(object_.get());
}

void PhysicsBody::pushPose() {
    if (kind != BodyKind::Rigid || !inWorld_ || root_ == nullptr) return;
    btRigidBody* b = rigid();
    // Kinematic bodies are written back only when a move is pending; otherwise the transform leads
    // and Bullet follows.
    if (rigidbody->isKinematic()) {
        if (!movePending) return;
        movePending = false;
    } else if (!b->isActive() && !frameMoved()) {
        // Asleep, and not dragged along by a parent body that just moved.
        return;
    }
    // The inverse of worldPose: a body at (0, 5, 0) with offset (0, 1, 0), unrotated, puts the
    // frame at (0, 4, 0).
    const btTransform t = b->getWorldTransform() * offsetInverse_;
    frame->setPositionAndRotation(fromBt(t.getOrigin()), fromBt(t.getRotation()));
}

// Takes the present counts as seen, so transforms written by pushPose before this call are not
// read back as moves from code.
void PhysicsBody::markSynced() {
    frameSeen_ = frame->changeCount();
    for (Child& ch : children_) ch.seen = ch.transform->changeCount();
}

// Bounds as Bullet has the shape now, not as the transform stands. False, with lo and hi
// untouched, when the body is out of the world or the collider has no shape in it.
bool PhysicsBody::colliderBounds(const Collider* c, btVector3& lo, btVector3& hi) const {
    if (!inWorld_) return false;
    for (std::size_t k = 0; k < bulletChild_.size(); ++k) {
        const Child& ch = children_[std::size_t(bulletChild_[k])];
        if (ch.collider != c) continue;
        btTransform t = object_->getWorldTransform();
        if (compound_) t = t * compound_->getChildTransform(int(k));
        ch.built.shape->getAabb(t, lo, hi);
        return true;
    }
    return false;
}

}  // namespace flume::detail
