#pragma once
// The Bullet side of PhysicsWorld: the dynamics world, the bodies made from the scene's colliders
// and Rigidbodies, and the bookkeeping that keeps them in step with the scene.
//
// Bodies are made and unmade at once when a collider or Rigidbody is enabled or disabled, so that a
// Rigidbody added at run time takes forces straight away. Moves from code are picked up by
// syncMoved() before every query: the world watches its bodies' transforms, so only the bodies
// whose transforms changed are looked at (and the bodies made since the last step, whose fields a
// scene may still be setting). Field changes of the others (sizes, isTrigger, materials, a
// Rigidbody's settings) are picked up by sync() before steps.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/ContactTracker.h"
#include "platform/physics/JointSet.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/StillSceneryWorld.h"

namespace flume {
class CharacterController;
class Collider;
class Rigidbody;
}  // namespace flume

namespace flume::detail {

class PhysicsWorldImpl final : private TransformWatcher {
public:
    PhysicsWorldImpl();
    ~PhysicsWorldImpl();

    // The world of the running engine, if it has one yet; components leaving after the engine (or
    // before any world was made) find none and have nothing to undo.
    static PhysicsWorldImpl* running();

    // Lifecycle hooks of the components.
    void colliderEnter(Collider* c);
    void colliderLeave(Collider* c);
    void colliderDestroyed(Collider* c);
    void rigidbodyEnter(Rigidbody* rb);
    void rigidbodyLeave(Rigidbody* rb);

    // Before a step: the moved bodies, every Rigidbody's settings and fields, and the fields of a
    // window of the other bodies in turn (each passed by on its snapshot while that holds). In a
    // world of more than kFieldChecksPerStep bodies, a field changed on a collider long in the world
    // is read within a few steps (a level of three hundred bodies: five; of fifteen hundred, under
    // half a second): the cost of a step follows what moves, not what exists.
    static constexpr std::size_t kFieldChecksPerStep = 64;
    void sync();
    // Only the bodies whose transforms changed since the last sync, and those new since the last
    // step: before a query. A query passes what it can see (its layers, whether it sees triggers):
    // a moved body it cannot see stays pending for the step's sync, so that moving scenery a query
    // looks past costs it nothing.
    void syncMoved(int layerMask = ~0, bool triggers = true);
    void step(float dt);
    // Bullet hands a new gravity only to bodies awake at the time; ours all take it.
    void setGravity(const btVector3& g);

    // Pairs of bodies that must not meet: same Rigidbody, or an ignored pair of colliders.
    bool mayMeet(const PhysicsBody& a, const PhysicsBody& b) const;
    void setIgnored(Collider* a, Collider* b, bool ignore);
    bool isIgnored(const Collider* a, const Collider* b) const;
    // Layers whose bodies never touch each other (layers outside 0..31 are never ignored).
    void setLayersIgnored(int a, int b, bool ignore);
    bool layersIgnored(int a, int b) const;

    static PhysicsBody* bodyOf(const btCollisionObject* o) {
        return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
    }
    // The nearest live Rigidbody at or above the collider's object.
    static Rigidbody* bodyAbove(const Collider* c);
    // Whether a query of `layerMask` (seeing triggers or not) can find the body: a collider of it is
    // on a layer asked for.
    static bool seenBy(const PhysicsBody& b, int layerMask, bool triggers);

    // Called in every step between the scene's changes going into Bullet and Bullet's own step;
    // for tools that follow the world step by step, such as a benchmark's bare copy of it.
    std::function<void(float dt)> beforeBulletStep;

    float fixedDt() const { return dt_; }
    // Bumped when a body comes, goes, moves or is rebuilt (PhysicsWorld::changeCount).
    std::uint64_t changes = 0;
    std::uint64_t steps() const { return steps_; }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    StillSceneryWorld world{&dispatcher, &broadphase, &solver, &config};
    btEmptyShape emptyShape;
    ShapeBuilder shapes;
    ContactTracker contacts;
    JointSet joints{world};

private:
    // The bodies made from or moving with a transform; the transform is in moved_ while `moved`.
    struct Watched {
        std::vector<PhysicsBody*> bodies;
        bool moved = false;
    };
    void watch(Transform* t, PhysicsBody* b);
    void unwatch(Transform* t, PhysicsBody* b);
    void forgetMoved(const Transform* t);
    void transformChanged(Transform& t) override;
    void transformGone(Transform& t) override;
    void replaceAll(const std::vector<Collider*>& replace);
    // syncMoved(), leaving out the Rigidbodies' own bodies unless `rigid`.
    void takeMoved(int layerMask, bool triggers, bool rigid);

    void place(Collider* c);
    void unplace(Collider* c);
    PhysicsBody* makeBody(BodyKind kind, Transform* frame, Rigidbody* rb);
    void dropBody(PhysicsBody* b);
    void sortRigid();
    void reapplyIgnores(PhysicsBody* b);

    struct Filter : btOverlapFilterCallback {
        const PhysicsWorldImpl* owner = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    } filter_;

    std::unordered_map<const Transform*, Watched> watched_;
    std::vector<Transform*> moved_;  // watched transforms changed since the last sync
    std::vector<PhysicsBody*> fresh_;  // bodies made since the last step
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;           // creation order
    std::vector<PhysicsBody*> rigid_;                            // parents before children
    std::vector<Collider*> colliders_;                           // in the world, registration order
    std::set<std::pair<std::uint64_t, std::uint64_t>> ignored_;  // collider instance ids, low first
    std::array<std::uint32_t, 32> layerMeets_;                  // bit b of entry a: layers a and b touch
    std::vector<SyncSnapshot> snapshots_;  // one per body, in the order of bodies_
    std::size_t fieldCursor_ = 0;          // where the next step's window of field checks starts
    float dt_ = 0.02f;
    std::uint64_t steps_ = 0;
    friend class PhysicsBody;
};

}  // namespace flume::detail
