/*
 * Runs Bullet's per-step passes over a cached list of movers instead of the whole object array.
 * Adding or removing an object marks the list stale, and the next pass that calls movers()
 * rebuilds it. The constructor swaps in an island manager that walks the same list, so bounds,
 * kinematic state and islands agree on which objects count.
 */
#include "platform/physics/StillSceneryWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <new>

namespace flume::detail {

namespace {

// Bullet's island bookkeeping, over the world's movers only. Bullet sets every still object's
// island tag to -1 and its companion to -2 each step: a still object is given those once, when
// the movers are listed, and nothing else writes them.
class MoverIslands final : public btSimulationIslandManager {
public:
    explicit MoverIslands(StillSceneryWorld& world) : world_(world) {}

    // Numbers the dynamic movers from 0, one union-find element each, then joins those in touching
    // pairs. With a dynamic, a kinematic and a dynamic mover, the dynamic ones get 0 and 1.
    // storeIslandActivationState counts the same way, so the list must not change between the two
    // calls.
    void updateActivationState(btCollisionWorld* /*colWorld*/, btDispatcher* dispatcher) override {
        int index = 0;
        for (btCollisionObject* o : world_.movers()) {
            if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(1);
        }
        initUnionFind(index);
        findUnions(dispatcher, &world_);
    }

    void storeIslandActivationState(btCollisionWorld* /*colWorld*/) override {
        int index = 0;
        for (btCollisionObject* o : world_.movers()) {
            if (!o->isStaticOrKinematicObject()) {
                o->setIslandTag(getUnionFind().find(index));
                // Bullet later uses this field to look the object up in the world's array, and the
                // element number differs from that position once anything was skipped: behind one
                // still object, the first mover is element 0 but array index 1.
                getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
                o->setCompanionId(-1);
                ++index;
            } else {
                o->setIslandTag(-1);
                o->setCompanionId(-2);
            }
        }
    }

private:
    StillSceneryWorld& world_;
};

}  // namespace

StillSceneryWorld::StillSceneryWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                     btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    // The base made an island manager of its own and frees it as its own: ours takes its place,
    // made the same way.
    m_islandManager->~btSimulationIslandManager();
    // The base made its manager with btAlignedAlloc and placement new, so it is destroyed and
    // freed in two steps, and the new one is allocated alike for the base's destructor to free.
    btAlignedFree(m_islandManager);
    void* mem = btAlignedAlloc(sizeof(MoverIslands), 16);
    m_islandManager = new (mem) MoverIslands(*this);
    m_ownsIslandManager = true;
}

const std::vector<btCollisionObject*>& StillSceneryWorld::movers() {
    if (!stale_) return movers_;
    movers_.clear();
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!still(*o)) {
            movers_.push_back(o);
        } else {
            o->setIslandTag(-1);
            o->setCompanionId(-2);
            o->setHitFraction(1);
        }
    }
    stale_ = false;
    return movers_;
}

void StillSceneryWorld::addCollisionObject(btCollisionObject* o, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
    stale_ = true;
}

void StillSceneryWorld::removeCollisionObject(btCollisionObject* o) {
    btDiscreteDynamicsWorld::removeCollisionObject(o);
    // The list still holds the removed pointer; the flag makes movers() rebuild before anyone
    // follows it.
    stale_ = true;
}

void StillSceneryWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    stale_ = true;
}

void StillSceneryWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    stale_ = true;
}

void StillSceneryWorld::removeRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    // Bullet's own removeRigidBody does not pass through the removeCollisionObject override, so
    // the flag has to be set here as well.
    stale_ = true;
}

void StillSceneryWorld::updateAabbs() {
    // Bullet starts with this flag on, so the shorter walk below runs only once it has been turned
    // off.
    if (m_forceUpdateAllAabbs) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    for (btCollisionObject* o : movers())
        if (o->isActive()) updateSingleAabb(o);
}

void StillSceneryWorld::saveKinematicState(btScalar timeStep) {
    for (btCollisionObject* o : movers()) {
        // Movers can include objects that are not rigid bodies, for which upcast gives null. For
        // kinematic bodies Bullet derives the velocity from the change of transform over timeStep.
        btRigidBody* body = btRigidBody::upcast(o);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

}  // namespace flume::detail
