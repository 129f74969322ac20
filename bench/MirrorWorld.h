#pragma once
// A bare Bullet world that does the same work as the engine's, step for step.
//
// Before each of the engine's steps, follow() brings the mirror in line with the engine's world as
// it stands: objects that came or went, every body's pose, velocities, pending forces and
// activation, static objects moved from code. step() then runs the same single Bullet step on it.
// So both worlds start each step from the same state and do the same contact work, and the
// engine's time over the mirror's is what the engine adds to Bullet. Between steps the mirror has
// no scene, no components, no pose write-back and no contact comparison.
//
// Every shape is the mirror's own copy, triangle meshes included (their vertices, bounding-volume
// tree and internal-edge table), so that neither world's step finds the other's data in the cache.
// User pointers are shared, so the engine's contact callback combines the same materials and the
// engine's pair filter keeps the same pairs apart; an object gone from the engine's world is taken
// out of the mirror before the mirror steps again.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace flume::bench {

// Copies of triangle meshes, each with its own vertices, bounding-volume tree and internal-edge
// table, kept as long as the engine's meshes (for the run): building them takes a while.
class MeshCopies {
public:
    btBvhTriangleMeshShape* copyOf(const btBvhTriangleMeshShape* source) {
        auto& copy = copies_[source];
        if (!copy) copy = std::make_unique<Copy>(*source);
        return copy->shape.get();
    }

private:
    struct Copy {
        explicit Copy(const btBvhTriangleMeshShape& source) {
            const unsigned char *vertexBase = nullptr, *indexBase = nullptr;
            int vertexCount = 0, vertexStride = 0, indexStride = 0, triangles = 0;
            PHY_ScalarType vertexType, indexType;
            source.getMeshInterface()->getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, vertexType,
                                                                        vertexStride, &indexBase, indexStride,
                                                                        triangles, indexType);
            for (int v = 0; v < vertexCount; ++v) {
                const auto* p = reinterpret_cast<const btScalar*>(vertexBase + v * vertexStride);
                vertices.insert(vertices.end(), {p[0], p[1], p[2]});
            }
            for (int t = 0; t < triangles; ++t) {
                const auto* i = reinterpret_cast<const int*>(indexBase + t * indexStride);
                indices.insert(indices.end(), {i[0], i[1], i[2]});
            }
            source.getMeshInterface()->unLockReadOnlyVertexBase(0);
            array = std::make_unique<btTriangleIndexVertexArray>(triangles, indices.data(),
                                                                 int(3 * sizeof(int)), vertexCount,
                                                                 vertices.data(), int(3 * sizeof(btScalar)));
            shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
            shape->setMargin(source.getMargin());
            edges = std::make_unique<btTriangleInfoMap>();
            btGenerateInternalEdgeInfo(shape.get(), edges.get());
        }
        std::vector<btScalar> vertices;
        std::vector<int> indices;
        std::unique_ptr<btTriangleIndexVertexArray> array;
        std::unique_ptr<btBvhTriangleMeshShape> shape;
        std::unique_ptr<btTriangleInfoMap> edges;
    };
    std::unordered_map<const btBvhTriangleMeshShape*, std::unique_ptr<Copy>> copies_;
};

class MirrorWorld {
public:
    MirrorWorld(btDiscreteDynamicsWorld& source, MeshCopies& meshes) : source_(source), meshes_(meshes) {
        world_.getSolverInfo() = source.getSolverInfo();
        // The same pairs meet as in the engine's world (not the parts of one body, nor layers kept
        // apart): the filter reads the engine's bodies through the user pointers the copies share.
        world_.getPairCache()->setOverlapFilterCallback(source.getPairCache()->getOverlapFilterCallback());
        world_.setForceUpdateAllAabbs(false);
    }
    ~MirrorWorld() {
        for (auto& [from, copy] : copies_) world_.removeCollisionObject(copy.object.get());
    }
    MirrorWorld(const MirrorWorld&) = delete;
    MirrorWorld& operator=(const MirrorWorld&) = delete;

    void follow() {
        world_.setGravity(source_.getGravity());
        const btCollisionObjectArray& objects = source_.getCollisionObjectArray();
        ++generation_;
        // Copies of objects gone from the engine's world go first: the pair filter, which the
        // broadphase asks as soon as a copy is added or moved, reads the engine's bodies of both.
        found_.assign(static_cast<std::size_t>(objects.size()), nullptr);
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject* o = objects[i];
            auto it = copies_.find(o);
            // An address can come back for a new object: the shape and owner tell them apart.
            if (it != copies_.end() && it->second.sourceShape == o->getCollisionShape() &&
                it->second.object->getUserPointer() == o->getUserPointer()) {
                it->second.seen = generation_;
                found_[static_cast<std::size_t>(i)] = &it->second;
            }
        }
        for (auto it = copies_.begin(); it != copies_.end();) {
            if (it->second.seen == generation_)
                ++it;
            else
                it = drop(it);
        }
        // The copies found stay where they are: the map's nodes do not move when others go.
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject* o = objects[i];
            Copy* c = found_[static_cast<std::size_t>(i)];
            if (!c) c = &copies_.emplace(o, copyOf(*o)).first->second;
            align(*o, *c);
        }
    }

    // The engine's call: exactly one internal step of dt.
    void step(float dt) { world_.stepSimulation(dt, 0, dt); }

    int size() const { return world_.getNumCollisionObjects(); }
    // Where the mirror's copy of `o` is now, for checking that the two worlds stay together.
    const btTransform* poseOf(const btCollisionObject* o) const {
        auto it = copies_.find(o);
        return it == copies_.end() ? nullptr : &it->second.object->getWorldTransform();
    }

private:
    struct Copy {
        std::unique_ptr<btCollisionObject> object;
        std::vector<std::unique_ptr<btCollisionShape>> shapes;  // the copied shapes, root first
        const btCollisionShape* sourceShape = nullptr;
        int group = 0, mask = 0;
        unsigned long long seen = 0;
    };
    using Copies = std::unordered_map<const btCollisionObject*, Copy>;

    Copies::iterator drop(Copies::iterator it) {
        world_.removeCollisionObject(it->second.object.get());
        return copies_.erase(it);
    }

    btCollisionShape* copyShape(const btCollisionShape* s,
                                std::vector<std::unique_ptr<btCollisionShape>>& owned) {
        std::unique_ptr<btCollisionShape> copy;
        switch (s->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                const auto* box = static_cast<const btBoxShape*>(s);
                copy = std::make_unique<btBoxShape>(box->getHalfExtentsWithoutMargin() +
                                                    btVector3(1, 1, 1) * box->getMargin());
                break;
            }
            case SPHERE_SHAPE_PROXYTYPE:
                copy = std::make_unique<btSphereShape>(static_cast<const btSphereShape*>(s)->getRadius());
                break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto* capsule = static_cast<const btCapsuleShape*>(s);
                const btScalar r = capsule->getRadius(), h = 2 * capsule->getHalfHeight();
                if (capsule->getUpAxis() == 0)
                    copy = std::make_unique<btCapsuleShapeX>(r, h);
                else if (capsule->getUpAxis() == 2)
                    copy = std::make_unique<btCapsuleShapeZ>(r, h);
                else
                    copy = std::make_unique<btCapsuleShape>(r, h);
                break;
            }
            case CONVEX_HULL_SHAPE_PROXYTYPE: {
                const auto* hull = static_cast<const btConvexHullShape*>(s);
                auto h = std::make_unique<btConvexHullShape>(&hull->getUnscaledPoints()->x(),
                                                             hull->getNumPoints());
                h->setLocalScaling(hull->getLocalScaling());
                copy = std::move(h);
                break;
            }
            case COMPOUND_SHAPE_PROXYTYPE: {
                const auto* compound = static_cast<const btCompoundShape*>(s);
                auto c = std::make_unique<btCompoundShape>(true, compound->getNumChildShapes());
                for (int i = 0; i < compound->getNumChildShapes(); ++i)
                    c->addChildShape(compound->getChildTransform(i),
                                     copyShape(compound->getChildShape(i), owned));
                copy = std::move(c);
                break;
            }
            case EMPTY_SHAPE_PROXYTYPE:
                copy = std::make_unique<btEmptyShape>();
                break;
            case TRIANGLE_MESH_SHAPE_PROXYTYPE:
                return meshes_.copyOf(static_cast<const btBvhTriangleMeshShape*>(s));
            default:
                return const_cast<btCollisionShape*>(s);
        }
        copy->setMargin(s->getMargin());
        owned.push_back(std::move(copy));
        return owned.back().get();
    }

    Copy copyOf(const btCollisionObject& o) {
        Copy c;
        c.sourceShape = o.getCollisionShape();
        btCollisionShape* shape = copyShape(o.getCollisionShape(), c.shapes);
        const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
        c.group = proxy->m_collisionFilterGroup;
        c.mask = proxy->m_collisionFilterMask;
        if (const btRigidBody* r = btRigidBody::upcast(&o)) {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
            auto body = std::make_unique<btRigidBody>(info);
            body->setMassProps(r->getInvMass() > 0 ? 1 / r->getInvMass() : 0, r->getLocalInertia());
            c.object = std::move(body);
        } else {
            c.object = std::make_unique<btCollisionObject>();
            c.object->setCollisionShape(shape);
        }
        c.object->setCollisionFlags(o.getCollisionFlags());
        c.object->setWorldTransform(o.getWorldTransform());
        c.object->setUserPointer(o.getUserPointer());
        if (auto* body = btRigidBody::upcast(c.object.get()))
            world_.addRigidBody(body, c.group, c.mask);
        else
            world_.addCollisionObject(c.object.get(), c.group, c.mask);
        return c;
    }

    // Everything the engine may have changed on an object since the last step.
    void align(const btCollisionObject& o, Copy& c) {
        btCollisionObject& to = *c.object;
        const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
        if (proxy->m_collisionFilterGroup != c.group || proxy->m_collisionFilterMask != c.mask ||
            o.getCollisionFlags() != to.getCollisionFlags()) {
            world_.removeCollisionObject(&to);
            to.setCollisionFlags(o.getCollisionFlags());
            c.group = proxy->m_collisionFilterGroup;
            c.mask = proxy->m_collisionFilterMask;
            if (auto* body = btRigidBody::upcast(&to))
                world_.addRigidBody(body, c.group, c.mask);
            else
                world_.addCollisionObject(&to, c.group, c.mask);
        }
        to.setFriction(o.getFriction());
        to.setRollingFriction(o.getRollingFriction());
        to.setSpinningFriction(o.getSpinningFriction());
        to.setRestitution(o.getRestitution());
        to.setAnisotropicFriction(o.getAnisotropicFriction(),
                                  o.hasAnisotropicFriction(btCollisionObject::CF_ANISOTROPIC_ROLLING_FRICTION)
                                      ? btCollisionObject::CF_ANISOTROPIC_ROLLING_FRICTION
                                  : o.hasAnisotropicFriction()
                                      ? btCollisionObject::CF_ANISOTROPIC_FRICTION
                                      : btCollisionObject::CF_ANISOTROPIC_FRICTION_DISABLED);
        to.setContactProcessingThreshold(o.getContactProcessingThreshold());
        to.setCcdMotionThreshold(o.getCcdMotionThreshold());
        to.setCcdSweptSphereRadius(o.getCcdSweptSphereRadius());
        const bool moved = !(to.getWorldTransform() == o.getWorldTransform());
        if (moved) to.setWorldTransform(o.getWorldTransform());
        to.setInterpolationWorldTransform(o.getInterpolationWorldTransform());
        to.setInterpolationLinearVelocity(o.getInterpolationLinearVelocity());
        to.setInterpolationAngularVelocity(o.getInterpolationAngularVelocity());
        const btRigidBody* r = btRigidBody::upcast(&o);
        btRigidBody* copy = btRigidBody::upcast(&to);
        if (r && copy) {
            const btScalar mass = r->getInvMass() > 0 ? 1 / r->getInvMass() : 0;
            if (copy->getInvMass() != r->getInvMass() || !(copy->getLocalInertia() == r->getLocalInertia()))
                copy->setMassProps(mass, r->getLocalInertia());
            copy->setLinearVelocity(r->getLinearVelocity());
            copy->setAngularVelocity(r->getAngularVelocity());
            copy->setDamping(r->getLinearDamping(), r->getAngularDamping());
            copy->setLinearFactor(r->getLinearFactor());
            copy->setAngularFactor(r->getAngularFactor());
            copy->setSleepingThresholds(r->getLinearSleepingThreshold(), r->getAngularSleepingThreshold());
            copy->setFlags(r->getFlags());
            copy->setGravity(r->getGravity());
            copy->updateInertiaTensor();
            copy->clearForces();
            copy->applyCentralForce(r->getTotalForce());
            copy->applyTorque(r->getTotalTorque());
        }
        if (to.getActivationState() != o.getActivationState())
            to.forceActivationState(o.getActivationState());
        to.setDeactivationTime(o.getDeactivationTime());
        if (moved && to.getBroadphaseHandle()) world_.updateSingleAabb(&to);
    }

    btDiscreteDynamicsWorld& source_;
    MeshCopies& meshes_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    Copies copies_;
    std::vector<Copy*> found_;  // follow()'s copy of each of the engine's objects, by index
    unsigned long long generation_ = 0;
};

}  // namespace flume::bench
