/*
 * Passes the component's calls on to its Bullet body while body_ is set; without one, velocities
 * live in the fields and poses come from the object's transform. Bullet keeps a body's transform
 * at its centre of mass, so poses pass through offset() (object to body) and offsetInverse() (body
 * to object). Forces need a dynamic body: without one, or while kinematic, they are dropped, not
 * queued. onEnable and onDisable enter and leave the world.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace flume {

using detail::fromBt;
using detail::toBt;

// A body still set here means the component never left the world, so it leaves now; running() is
// null once the engine has gone.
Rigidbody::~Rigidbody() {
    if (body_)
        if (auto* w = detail::PhysicsWorldImpl::running()) w->rigidbodyLeave(this);
}

void Rigidbody::onEnable() { Engine::current().service<PhysicsWorld>().impl().rigidbodyEnter(this); }

void Rigidbody::onDisable() {
    if (auto* w = detail::PhysicsWorldImpl::running()) w->rigidbodyLeave(this);
}

void Rigidbody::onDestroy() {}

void Rigidbody::setIsKinematic(bool on) {
    // Setting the same value again must not wipe the velocity.
    if (on == isKinematic_) return;
    isKinematic_ = on;
    velocity_ = angularVelocity_ = Vector3::zero();
    if (body_) body_->setKinematic(on);
}

Vector3 Rigidbody::velocity() const {
    return body_ ? fromBt(body_->rigid()->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vector3 v) {
    velocity_ = v;
    if (!body_) return;
    // The factor is multiplied in axis by axis, so a blocked axis stays still: (3, 5, 0) with
    // factor (1, 0, 1) gives (3, 0, 0). The field keeps the full value.
    body_->rigid()->setLinearVelocity(toBt(v) * body_->rigid()->getLinearFactor());
    // Setting a velocity does not wake a Bullet body. Zero is left out so that stopping a sleeping
    // body lets it sleep on.
    if (v != Vector3::zero()) body_->rigid()->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? fromBt(body_->rigid()->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    if (!body_) return;
    body_->rigid()->setAngularVelocity(toBt(w) * body_->rigid()->getAngularFactor());
    if (w != Vector3::zero()) body_->rigid()->activate(true);
}

Vector3 Rigidbody::position() const {
    if (!body_ || !body_->inWorld()) return transform()->position();
    // With the centre of mass 1 above the object's origin and no rotation, a body at height 5
    // gives an object at height 4.
    return fromBt((body_->rigid()->getWorldTransform() * body_->offsetInverse()).getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!body_ || !body_->inWorld()) return transform()->rotation();
    return fromBt((body_->rigid()->getWorldTransform() * body_->offsetInverse()).getRotation());
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (!body_ || !body_->inWorld()) return transform()->position();
    return fromBt(body_->rigid()->getCenterOfMassPosition());
}

Vector3 Rigidbody::getPointVelocity(Vector3 p) const {
    // Without a body there is no centre of mass to turn about, so spin is left out.
    if (!body_) return velocity_;
    const btRigidBody* b = body_->rigid();
    // Bullet's "local point" is an offset from the centre of mass in world axes. The result is v +
    // w × offset: spin (0, 0, 2) at offset (1, 0, 0) adds (0, 2, 0).
    return fromBt(b->getVelocityInLocalPoint(toBt(p) - b->getCenterOfMassPosition()));
}

void Rigidbody::movePosition(Vector3 p) {
    if (!body_ || !isKinematic_) {
        transform()->setPosition(p);
        return;
    }
    btRigidBody* b = body_->rigid();
    // Only the origin of the object's pose is replaced, then the pose is turned back into the
    // body's. As the current body pose is the start, movePosition and moveRotation add up in
    // either order.
    btTransform t = b->getWorldTransform() * body_->offsetInverse();
    t.setOrigin(toBt(p));
    b->setWorldTransform(t * body_->offset());
    body_->movePending = true;
}

void Rigidbody::moveRotation(Quaternion q) {
    if (!body_ || !isKinematic_) {
        transform()->setRotation(q);
        return;
    }
    btRigidBody* b = body_->rigid();
    btTransform t = b->getWorldTransform() * body_->offsetInverse();
    // The object's origin stays put, so an off-centre centre of mass swings around it.
    t.setRotation(toBt(q));
    b->setWorldTransform(t * body_->offset());
    body_->movePending = true;
}

void Rigidbody::addForce(Vector3 f, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    btRigidBody* b = body_->rigid();
    // Bullet stores the inverse mass, 0 for a body that cannot be pushed; m is then 0 too, which
    // avoids a division by zero. At mass 4, an acceleration of 2 becomes a force of 8, which
    // Bullet divides by 4 again.
    const btScalar m = b->getInvMass() > 0 ? 1 / b->getInvMass() : 0;
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(toBt(f));
            break;
        case ForceMode::Acceleration:
            b->applyCentralForce(toBt(f) * m);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(toBt(f));
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(toBt(f) * m);
            break;
    }
    // Bullet's apply calls do not wake a sleeping body, and a sleeping body is not moved by the
    // step.
    b->activate(true);
}

void Rigidbody::addRelativeForce(Vector3 f, ForceMode mode) { addForce(rotation() * f, mode); }

void Rigidbody::addTorque(Vector3 torque, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    btRigidBody* b = body_->rigid();
    btVector3 t = toBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Angular acceleration whatever the inertia: turn it into a torque through the world inertia.
        const btMatrix3x3& basis = b->getWorldTransform().getBasis();
        // The transpose of a rotation is its inverse, so this goes to the body's own axes, where
        // the inertia is diagonal.
        btVector3 local = basis.transpose() * t;
        btVector3 inv = b->getInvInertiaDiagLocal();
        // Dividing by the inverse inertia multiplies by the inertia: 3 rad/s² at inverse 0.5 needs
        // torque 6. An axis with inverse 0 cannot turn and gets none.
        local = {inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                 inv.z() > 0 ? local.z() / inv.z() : 0};
        t = basis * local;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        b->applyTorque(t);
    else
        b->applyTorqueImpulse(t);
    b->activate(true);
}

void Rigidbody::addForceAtPosition(Vector3 f, Vector3 p, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    btRigidBody* b = body_->rigid();
    const btScalar m = b->getInvMass() > 0 ? 1 / b->getInvMass() : 0;
    // Bullet wants the point relative to the centre of mass, in world axes; the lever arm adds the
    // torque.
    const btVector3 rel = toBt(p) - b->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(toBt(f), rel);
            break;
        case ForceMode::Acceleration:
            b->applyForce(toBt(f) * m, rel);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(toBt(f), rel);
            break;
        case ForceMode::VelocityChange:
            b->applyImpulse(toBt(f) * m, rel);
            break;
    }
    b->activate(true);
}

void Rigidbody::addExplosionForce(float force, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!body_ || isKinematic_) return;
    const Vector3 centre{position.x, position.y - upwardsModifier, position.z};
    const Vector3 d = worldCenterOfMass() - centre;
    const float dist = d.magnitude();
    // At the centre there is no direction to push in, and the division below would blow up.
    if (dist < 1e-6f) return;
    // The distance is taken from the lowered centre, so a large upwardsModifier can put a near
    // body out of reach.
    if (radius > 0 && dist >= radius) return;
    const float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
    // Dividing by dist makes d a unit direction: force 10, radius 4 and dist 2 give falloff 0.5
    // and a push of length 5.
    addForce(d * (force * falloff / dist), mode);
}

bool Rigidbody::isSleeping() const {
    return body_ && body_->inWorld() && !isKinematic_ && !body_->rigid()->isActive();
}

void Rigidbody::sleep() {
    if (!body_ || isKinematic_) return;
    btRigidBody* b = body_->rigid();
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    // The forced call sets the state even where Bullet's plain setter would refuse, as on a body
    // whose deactivation is disabled.
    b->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    if (body_ && !isKinematic_) body_->rigid()->activate(true);
}

}  // namespace flume
