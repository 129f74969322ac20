/*
 * Keeps the joint in the physics world's joint list while it is enabled.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace flume {

CharacterJoint::~CharacterJoint() {
    // Leaving tolerates a world that is already gone, unlike onEnable, which asks for the service
    // outright.
    if (auto* w = detail::PhysicsWorldImpl::running()) w->joints.remove(this);
}

void CharacterJoint::onEnable() { Engine::current().service<PhysicsWorld>().impl().joints.add(this); }

void CharacterJoint::onDisable() {
    if (auto* w = detail::PhysicsWorldImpl::running()) w->joints.remove(this);
}

bool CharacterJoint::isHolding() const {
    auto* w = detail::PhysicsWorldImpl::running();
    return w && w->joints.holds(this);
}

}  // namespace flume
