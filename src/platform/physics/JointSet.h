#pragma once
// The Bullet side of the joints: one cone-twist constraint per enabled CharacterJoint whose two
// bodies are in the world. Brought up to date before every step (sync); a body the world drops
// first loses its constraints, so no constraint outlives a body it names.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace flume {
class CharacterJoint;
}

namespace flume::detail {

class PhysicsBody;

class JointSet {
public:
    explicit JointSet(btDiscreteDynamicsWorld& world) : world_(world) {}
    ~JointSet() { clear(); }
    JointSet(const JointSet&) = delete;
    JointSet& operator=(const JointSet&) = delete;

    void add(CharacterJoint* joint);
    void remove(CharacterJoint* joint);
    // Makes the constraints of joints whose bodies are both in the world, drops the others'.
    void sync();
    // Drops the constraints that name `body`, which is about to go.
    void forget(const PhysicsBody* body);
    bool holds(const CharacterJoint* joint) const;
    void clear();

private:
    struct Entry {
        CharacterJoint* joint = nullptr;
        std::unique_ptr<btConeTwistConstraint> constraint;
        const PhysicsBody* a = nullptr;  // the bodies the constraint was made for
        const PhysicsBody* b = nullptr;
        bool framed = false;  // the rest frames below have been taken
        btTransform inA =
            btTransform::getIdentity();  // the joint's frame in each body's object space, at rest
        btTransform inB = btTransform::getIdentity();
    };
    void drop(Entry& e);

    btDiscreteDynamicsWorld& world_;
    std::vector<Entry> entries_;
};

}  // namespace flume::detail
