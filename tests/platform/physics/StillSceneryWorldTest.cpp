// The engine's Bullet world, which leaves the still scenery out of its passes over the objects,
// steps exactly as Bullet's own world does: same poses bit for bit, through sleeping stacks, a
// kinematic pusher, triggers, and objects coming and going in the middle of the run.
#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/physics/StillSceneryWorld.h"

namespace flume::detail {
namespace {

template <class World>
class Course {
public:
    Course() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);  // as the engine runs it
        // Scenery: a floor and a row of posts, and coin triggers along it, all still.
        addStill(std::make_unique<btCollisionObject>(), &floor_, btVector3(0, -1, 0));
        for (int i = 0; i < 12; ++i) addStill(std::make_unique<btCollisionObject>(), &post_, btVector3(-6.0f + i, 1, 4));
        for (int i = 0; i < 12; ++i) {
            auto coin = std::make_unique<btGhostObject>();
            coin->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
            addStill(std::move(coin), &coin_, btVector3(-6.0f + i, 0.5f, 0));
        }
        // Two stacks that settle and fall asleep, and a kinematic pusher that wakes one later.
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 4; ++k) addBox(btVector3(s * 5.0f - 2, 0.5f + k * 1.01f, 0), 1);
        pusher_ = addBox(btVector3(-8, 0.5f, 0), 0);
        pusher_->setCollisionFlags(pusher_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        pusher_->setActivationState(DISABLE_DEACTIVATION);
    }

    void step(int n) {
        if (n > 90) {  // the pusher drives into the first stack
            btTransform t = pusher_->getWorldTransform();
            t.setOrigin(t.getOrigin() + btVector3(0.05f, 0, 0));
            pusher_->setWorldTransform(t);
        }
        if (n == 60) {  // a post goes, a coin goes, a box comes
            world.removeCollisionObject(objects_[3].get());
            world.removeCollisionObject(objects_[15].get());
            addBox(btVector3(2, 6, 0.2f), 1);
        }
        if (n == 150) world.removeRigidBody(static_cast<btRigidBody*>(objects_[26].get()));
        world.stepSimulation(1.0f / 50, 0, 1.0f / 50);
    }

    std::vector<float> poses() {
        std::vector<float> out;
        for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
            const btTransform& t = world.getCollisionObjectArray()[i]->getWorldTransform();
            for (int k = 0; k < 3; ++k) out.push_back(t.getOrigin()[k]);
            const btQuaternion q = t.getRotation();
            for (int k = 0; k < 4; ++k) out.push_back(q[k]);
            out.push_back(float(world.getCollisionObjectArray()[i]->getActivationState()));
        }
        return out;
    }

    ~Course() {
        for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
            world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &config};

private:
    void addStill(std::unique_ptr<btCollisionObject> o, btCollisionShape* shape, btVector3 at) {
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        o->forceActivationState(ISLAND_SLEEPING);
        objects_.push_back(std::move(o));
    }

    btRigidBody* addBox(btVector3 at, float mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) box_.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, &box_, inertia);
        ci.m_startWorldTransform.setOrigin(at);
        auto body = std::make_unique<btRigidBody>(ci);
        btRigidBody* raw = body.get();
        world.addRigidBody(raw);
        objects_.push_back(std::move(body));
        return raw;
    }

    btBoxShape floor_{btVector3(50, 1, 50)};
    btBoxShape post_{btVector3(0.2f, 1, 0.2f)};
    btSphereShape coin_{0.4f};
    btBoxShape box_{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    btRigidBody* pusher_ = nullptr;
};

TEST(StillSceneryWorld, StepsAsBulletsOwnWorldBitForBit) {
    Course<btDiscreteDynamicsWorld> bullet;
    Course<StillSceneryWorld> ours;
    bool slept = false;
    for (int n = 0; n < 240; ++n) {
        bullet.step(n);
        ours.step(n);
        const std::vector<float> a = bullet.poses(), b = ours.poses();
        ASSERT_EQ(a.size(), b.size());
        ASSERT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float))) << "step " << n;
        for (int i = 0; i < ours.world.getNumCollisionObjects(); ++i) {
            const btCollisionObject& o = *ours.world.getCollisionObjectArray()[i];
            if (btRigidBody::upcast(&o) && o.getActivationState() == ISLAND_SLEEPING) slept = true;
            if (StillSceneryWorld::still(o)) {
                ASSERT_EQ(o.getIslandTag(), -1);
            }
        }
    }
    EXPECT_TRUE(slept) << "the course never let a stack fall asleep";
    // The still scenery is not among the objects walked each step.
    EXPECT_EQ(ours.world.movers().size(), std::size_t(8 + 1 + 1 - 1));
}

}  // namespace
}  // namespace flume::detail
