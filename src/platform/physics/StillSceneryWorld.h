#pragma once
// The Bullet world the engine steps. It is Bullet's discrete dynamics world, but its passes over
// the objects each step leave out the still scenery: collision objects that are not rigid bodies
// and carry Bullet's static flag (the static colliders and the triggers that move with no body).
// Bullet walks every object it holds several times a step (bounds, islands, kinematic state), so a
// level's step would cost more the more scenery, coins and gates it has, however little moves.
//
// What the passes skip is the same as what Bullet's own passes leave untouched for those objects:
// their bounds change only when code moves them, and the engine updates them then
// (updateSingleAabb); they never join an island (their island tag stays -1). The passes go over
// the other objects in the order of Bullet's object array, so islands, pairs and solver order
// are exactly Bullet's and the simulation is the same step for step. The list of those objects is
// made again when an object comes or goes. An object's flags must not be changed between static
// and moving while it is in the world (the engine removes and adds it again).
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace flume::detail {

class StillSceneryWorld final : public btDiscreteDynamicsWorld {
public:
    StillSceneryWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                      btCollisionConfiguration* config);

    // Still scenery in the sense above.
    static bool still(const btCollisionObject& o) {
        return o.getInternalType() != btCollisionObject::CO_RIGID_BODY &&
               (o.getCollisionFlags() & btCollisionObject::CF_STATIC_OBJECT) &&
               !(o.getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // The objects the passes go over, in the order of Bullet's array (made again if stale).
    const std::vector<btCollisionObject*>& movers();

    void addCollisionObject(btCollisionObject* o, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* o) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

    void updateAabbs() override;

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    std::vector<btCollisionObject*> movers_;
    bool stale_ = true;
};

}  // namespace flume::detail
