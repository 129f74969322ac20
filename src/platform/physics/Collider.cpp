/*
 * Puts the collider into the physics world when enabled and takes it out when disabled or
 * destroyed. Its queries go through body_, which is null while it is out of the world. Leaving
 * first checks that a world is still running.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace flume {

Collider::~Collider() {
    if (body_)
        if (auto* w = detail::PhysicsWorldImpl::running()) w->colliderLeave(this);
}

void Collider::onEnable() { Engine::current().service<PhysicsWorld>().impl().colliderEnter(this); }

void Collider::onDisable() {
    if (auto* w = detail::PhysicsWorldImpl::running()) w->colliderLeave(this);
}

void Collider::onDestroy() {
    if (auto* w = detail::PhysicsWorldImpl::running()) w->colliderDestroyed(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Trigger bodies are let through, since they can belong to a Rigidbody as well.
    if (!body_ || body_->kind == detail::BodyKind::Static || body_->kind == detail::BodyKind::Controller)
        return nullptr;
    return body_->rigidbody;
}

Vector3 Collider::boundsMin() const {
    btVector3 lo, hi;
    // Both bounds fall back to the same position, which gives the zero size.
    if (!body_ || !body_->colliderBounds(this, lo, hi)) return transform()->position();
    return detail::fromBt(lo);
}

Vector3 Collider::boundsMax() const {
    btVector3 lo, hi;
    if (!body_ || !body_->colliderBounds(this, lo, hi)) return transform()->position();
    return detail::fromBt(hi);
}

}  // namespace flume
