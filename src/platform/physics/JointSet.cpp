/*
 * Keeps Bullet's constraints in step with the joints. Joints are registered by add and taken out
 * by remove, while sync alone makes constraints, so a new joint holds nothing until the next sync.
 * An entry outlives its constraint: when a body leaves, only the constraint goes, and a later sync
 * makes another from the same rest frames.
 */
#include "platform/physics/JointSet.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody.h"

namespace flume::detail {

void JointSet::add(CharacterJoint* joint) {
    for (const Entry& e : entries_)
        if (e.joint == joint) return;
    Entry e;
    e.joint = joint;
    entries_.push_back(std::move(e));
}

void JointSet::remove(CharacterJoint* joint) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [joint](const Entry& e) { return e.joint == joint; });
    if (it == entries_.end()) return;
    drop(*it);
    entries_.erase(it);
}

// The world keeps a plain pointer to the constraint, so it must be removed there before the
// constraint is destroyed.
void JointSet::drop(Entry& e) {
    if (!e.constraint) return;
    world_.removeConstraint(e.constraint.get());
    e.constraint.reset();
    e.a = e.b = nullptr;
}

void JointSet::forget(const PhysicsBody* body) {
    for (Entry& e : entries_)
        if (e.a == body || e.b == body) drop(e);
}

bool JointSet::holds(const CharacterJoint* joint) const {
    for (const Entry& e : entries_)
        if (e.joint == joint) return e.constraint != nullptr;
    return false;
}

void JointSet::clear() {
    for (Entry& e : entries_) drop(e);
    entries_.clear();
}

void JointSet::sync() {
    for (Entry& e : entries_) {
        CharacterJoint& j = *e.joint;
        Rigidbody* own = j.getComponent<Rigidbody>();
        Rigidbody* other = j.connectedBody.get();
        PhysicsBody* a = own ? own->body_ : nullptr;
        PhysicsBody* b = other ? other->body_ : nullptr;
        const bool ready = a && b && a != b && a->inWorld() && b->inWorld();
        // A constraint refers to its two rigid bodies directly, so a change of either body means a
        // new constraint.
        if (e.constraint && (!ready || a != e.a || b != e.b)) drop(e);
        if (e.constraint || !ready) continue;
        // Taken once per entry; a constraint made again later pulls the bodies back to this first
        // rest pose, not to where they stand then.
        if (!e.framed) {
            // The rest: the joint's frame, its x axis along `axis`, as the bodies stand now.
            const Transform* t = j.transform();
            Vector3 dir = t->rotation() * j.axis;
            if (dir.sqrMagnitude() < 1e-8f) dir = t->up();
            const btTransform at =
                toBt(t->transformPoint(j.anchor), Quaternion::fromToRotation(Vector3::right(), dir));
            e.inA = a->framePose().inverse() * at;
            e.inB = b->framePose().inverse() * at;
            e.framed = true;
        }
        // Bullet's frames are in each body's centre-of-mass space.
        e.constraint = std::make_unique<btConeTwistConstraint>(
            *a->rigid(), *b->rigid(), a->offsetInverse() * e.inA, b->offsetInverse() * e.inB);
        // Negative limits count as 0; a swingLimit of 30 degrees becomes about 0.524 radians.
        const float swing = std::max(0.0f, j.swingLimit) * Mathf::Deg2Rad;
        e.constraint->setLimit(swing, swing, std::max(0.0f, j.twistLimit) * Mathf::Deg2Rad);
        // The `true` turns off collisions between the two linked bodies.
        world_.addConstraint(e.constraint.get(), true);
        e.a = a;
        e.b = b;
    }
}

}  // namespace flume::detail
