/*
 * Keeps a Bullet dynamics world in step with the scene's colliders and Rigidbodies. Components
 * entering or leaving make, merge or drop bodies at once, while transform changes are only queued,
 * to be taken in by syncMoved() before a query or by sync() at the start of a step. step() then
 * runs in a fixed order: scene into Bullet, joints, the Bullet step, poses back to the objects,
 * contact callbacks. Bodies are owned by bodies_; the other lists hold plain pointers into it, so
 * a body must leave them before it is freed.
 */
#include "platform/physics/PhysicsWorldImpl.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace flume::detail {

namespace {

// A missing collider or material gives one shared default, so the returned reference stays valid
// after the call.
const PhysicMaterial& materialOf(const Collider* c) {
    static const PhysicMaterial kDefault;
    return c && c->material ? *c->material : kDefault;
}

// When the two sides ask for different modes, the one with the greater enum value wins, so the
// order of the enumerators is part of the behaviour. For 0.4 and 0.8, Average gives 0.6, Minimum
// 0.4, Multiply 0.32 and Maximum 0.8.
float combine(float a, float b, PhysicMaterialCombine ma, PhysicMaterialCombine mb) {
    switch (std::max(ma, mb)) {
        case PhysicMaterialCombine::Average:
            return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
    }
    return a;
}

// Bullet calls this for every new contact point of our objects (they all ask for it): the two
// colliders' materials give friction and bounce, and contacts on a triangle mesh are corrected at
// internal edges. In convex-against-mesh manifolds the mesh is always body 1.
bool onContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*part0*/, int index0,
                    const btCollisionObjectWrapper* w1, int part1, int index1) {
    PhysicsBody* b0 = PhysicsWorldImpl::bodyOf(w0->getCollisionObject());
    PhysicsBody* b1 = PhysicsWorldImpl::bodyOf(w1->getCollisionObject());
    // When either object has no PhysicsBody, the friction and restitution already in the contact
    // point are kept.
    if (b0 && b1) {
        const PhysicMaterial& m0 = materialOf(b0->colliderAt(index0));
        const PhysicMaterial& m1 = materialOf(b1->colliderAt(index1));
        cp.m_combinedFriction = combine(m0.friction, m1.friction, m0.frictionCombine, m1.frictionCombine);
        cp.m_combinedRestitution = combine(m0.bounciness, m1.bounciness, m0.bounceCombine, m1.bounceCombine);
    }
    // During mesh contacts the wrapper holds the single triangle being tested while the object
    // still holds the whole mesh, hence the two different shape checks.
    if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE &&
        w1->getCollisionObject()->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    return true;
}

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl() {
    // All bits set: each layer starts out touching each other layer.
    layerMeets_.fill(~0u);
    filter_.owner = this;
    world.getPairCache()->setOverlapFilterCallback(&filter_);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static objects move only when code moves them, and then their bounds are updated at once.
    world.setForceUpdateAllAabbs(false);
    // This callback is a Bullet global, not a member of the world, so it is shared by the whole
    // process; the destructor resets it only while it is still ours.
    gContactAddedCallback = &onContactAdded;
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Contacts and joints refer to bodies and are declared before bodies_, so left to the default
    // order they would be destroyed after them. They are emptied by hand first.
    contacts.clear();
    joints.clear();
    // A Rigidbody may outlive the world. With its pointer cleared, a later rigidbodyLeave()
    // returns at once instead of reaching a freed body.
    for (auto& b : bodies_)
        if (b->kind == BodyKind::Rigid && b->rigidbody->body_ == b.get()) b->rigidbody->body_ = nullptr;
    bodies_.clear();
    if (gContactAddedCallback == &onContactAdded) gContactAddedCallback = nullptr;
}

bool PhysicsWorldImpl::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // Both sides must accept each other; one matching mask is not enough.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const PhysicsBody* a = bodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const PhysicsBody* b = bodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    return owner->mayMeet(*a, *b);
}

bool PhysicsWorldImpl::mayMeet(const PhysicsBody& a, const PhysicsBody& b) const {
    // An empty owner key means no owner, so two bodies without one are not taken for parts of the
    // same thing.
    if (a.ownerKey() && a.ownerKey() == b.ownerKey()) return false;
    // The layer is that of the body's frame object, not of each collider in it.
    if (layersIgnored(a.frame->gameObject()->layer, b.frame->gameObject()->layer)) return false;
    if (ignored_.empty()) return true;
    // One ignored pair keeps the two bodies apart as a whole. With three colliders against two, up
    // to six pairs are looked up, and a single hit refuses them all.
    for (std::size_t i = 0; i < a.colliderCount(); ++i)
        for (std::size_t j = 0; j < b.colliderCount(); ++j)
            if (isIgnored(a.collider(i), b.collider(j))) return false;
    return true;
}

namespace {
// Puts the lower id first, so that (7, 3) and (3, 7) both become (3, 7) and a pair is found
// whichever way round it is asked for.
std::pair<std::uint64_t, std::uint64_t> pairKey(const Collider* a, const Collider* b) {
    std::uint64_t x = a->instanceId(), y = b->instanceId();
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}
}  // namespace

void PhysicsWorldImpl::setLayersIgnored(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // Both entries are written so that the table stays symmetric and layersIgnored() needs only
    // one lookup. Ignoring 2 and 5 clears bit 5 of entry 2 and bit 2 of entry 5.
    const auto bitA = 1u << a, bitB = 1u << b;
    layerMeets_[static_cast<std::size_t>(a)] = ignore ? layerMeets_[static_cast<std::size_t>(a)] & ~bitB : layerMeets_[static_cast<std::size_t>(a)] | bitB;
    layerMeets_[static_cast<std::size_t>(b)] = ignore ? layerMeets_[static_cast<std::size_t>(b)] & ~bitA : layerMeets_[static_cast<std::size_t>(b)] | bitA;
}

bool PhysicsWorldImpl::layersIgnored(int a, int b) const {
    return a >= 0 && a <= 31 && b >= 0 && b <= 31 && !(layerMeets_[static_cast<std::size_t>(a)] & (1u << b));
}

bool PhysicsWorldImpl::isIgnored(const Collider* a, const Collider* b) const {
    return !ignored_.empty() && ignored_.count(pairKey(a, b)) > 0;
}

void PhysicsWorldImpl::setIgnored(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    auto key = pairKey(a, b);
    // Asking for what already holds ends here, so repeated calls neither wake bodies nor disturb
    // their pairs.
    if (ignore == (ignored_.count(key) > 0)) return;
    if (ignore)
        ignored_.insert(key);
    else
        ignored_.erase(key);
    PhysicsBody* ba = a->body_;
    PhysicsBody* bb = b->body_;
    // The key is already stored by now. Colliders outside the world need nothing more: the filter
    // reads the set when their bodies meet later.
    if (!ba || !bb || !ba->inWorld() || !bb->inWorld() || ba == bb) return;
    // A body at rest on the other must notice that its support has gone (or come back).
    if (ba->isDynamic()) ba->object()->activate(true);
    if (bb->isDynamic()) bb->object()->activate(true);
    if (ignore) {
        // Pairs that already touch are dropped now; new ones are refused by the filter.
        world.getPairCache()->removeOverlappingPair(ba->object()->getBroadphaseHandle(),
                                                    bb->object()->getBroadphaseHandle(), &dispatcher);
    } else {
        // The broadphase finds pairs only when bounds start to overlap: ask it again.
        world.refreshBroadphaseProxy(ba->object());
    }
}

// Drops the pairs that name this collider, in either half of the key. It also lets ignored_ become
// empty again, which is what spares mayMeet() its loop over colliders.
void PhysicsWorldImpl::colliderDestroyed(Collider* c) {
    const std::uint64_t id = c->instanceId();
    for (auto it = ignored_.begin(); it != ignored_.end();)
        it = (it->first == id || it->second == id) ? ignored_.erase(it) : std::next(it);
}

Rigidbody* PhysicsWorldImpl::bodyAbove(const Collider* c) {
    // The search starts at the collider's own object. A Rigidbody without a body is passed over
    // and the search goes on upwards, which rigidbodyEnter() and rigidbodyLeave() rely on when
    // they set or clear body_ before placing colliders.
    for (GameObject* g = c->gameObject(); g; g = g->parentObject())
        if (Rigidbody* rb = g->getComponent<Rigidbody>(); rb && rb->body_) return rb;
    return nullptr;
}

PhysicsBody* PhysicsWorldImpl::makeBody(BodyKind kind, Transform* frame, Rigidbody* rb) {
    assert(frame && (kind != BodyKind::Rigid || rb) && "a body needs its frame, a rigid one its Rigidbody");
    ++changes;
    snapshots_.emplace_back();  // empty: the body is checked in full at the next step
    // Each body is allocated on its own, so the plain pointers held elsewhere survive when the
    // vector grows.
    bodies_.push_back(std::make_unique<PhysicsBody>(*this, kind, frame, rb));
    fresh_.push_back(bodies_.back().get());
    return bodies_.back().get();
}

void PhysicsWorldImpl::dropBody(PhysicsBody* b) {
    // Its colliders would keep pointing at freed memory.
    assert(b && b->colliderCount() == 0 && "a body dropped with colliders in it");
    ++changes;
    joints.forget(b);
    fresh_.erase(std::remove(fresh_.begin(), fresh_.end(), b), fresh_.end());
    rigid_.erase(std::remove(rigid_.begin(), rigid_.end(), b), rigid_.end());
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [b](const auto& p) { return p.get() == b; });
    assert(it != bodies_.end() && "a body dropped by a world that does not hold it");
    if (it == bodies_.end()) return;
    const auto index = static_cast<std::size_t>(it - bodies_.begin());
    // The entries after the erased one move down by one, and the cursor follows. With the cursor
    // at 10 and body 4 dropped, the body due next is now at 9.
    if (index < fieldCursor_) --fieldCursor_;
    // snapshots_ is matched to bodies_ by index alone, so the same position must go from both.
    snapshots_.erase(snapshots_.begin() + static_cast<std::ptrdiff_t>(index));
    bodies_.erase(it);
}

void PhysicsWorldImpl::sortRigid() {
    // Stable, so bodies of equal depth keep the order they entered in and the loops over rigid_
    // run the same way each time.
    std::stable_sort(rigid_.begin(), rigid_.end(),
                     [](const PhysicsBody* x, const PhysicsBody* y) { return x->depth() < y->depth(); });
}

void PhysicsWorldImpl::place(Collider* c) {
    // Tested first: a controller gets its own body whatever its isTrigger says and whatever
    // Rigidbody is above it.
    if (detail::componentCast<CharacterController>(c)) {
        makeBody(BodyKind::Controller, c->transform(), nullptr)->attach(c);
        return;
    }
    Rigidbody* rb = bodyAbove(c);
    if (c->isTrigger) {
        // A trigger has its own body even below a Rigidbody; rb, which may be null here, only
        // records which one it moves with.
        makeBody(BodyKind::Trigger, c->transform(), rb)->attach(c);
    } else if (rb) {
        rb->body_->attach(c);
    } else {
        makeBody(BodyKind::Static, c->transform(), nullptr)->attach(c);
    }
}

void PhysicsWorldImpl::unplace(Collider* c) {
    PhysicsBody* b = c->body_;
    if (!b) return;
    b->detach(c);
    // The other kinds are made by place() for a single collider and have no use without it. A
    // Rigidbody's body stays, even with no colliders left.
    if (b->kind != BodyKind::Rigid) dropBody(b);
}

void PhysicsWorldImpl::colliderEnter(Collider* c) {
    if (c->body_) return;
    colliders_.push_back(c);
    place(c);
}

void PhysicsWorldImpl::colliderLeave(Collider* c) {
    auto it = std::find(colliders_.begin(), colliders_.end(), c);
    if (it == colliders_.end()) return;
    colliders_.erase(it);
    unplace(c);
}

void PhysicsWorldImpl::rigidbodyEnter(Rigidbody* rb) {
    if (rb->body_) return;
    PhysicsBody* b = makeBody(BodyKind::Rigid, rb->transform(), rb);
    // Must be set before the search below, because bodyAbove() only counts Rigidbodies that have a
    // body.
    rb->body_ = b;
    rigid_.push_back(b);
    sortRigid();
    // The colliders that now have this body as their nearest one move into it (solid ones) or
    // start moving with it (triggers).
    std::vector<Collider*> solid, triggers;
    for (Collider* c : colliders_) {
        if (detail::componentCast<CharacterController>(c) || bodyAbove(c) != rb) continue;
        (c->isTrigger ? triggers : solid).push_back(c);
    }
    // The old body is either the collider's own static one, which goes, or that of a Rigidbody
    // further up, which stays with its remaining colliders.
    for (Collider* c : solid) {
        PhysicsBody* old = c->body_;
        old->detach(c);
        if (old->kind != BodyKind::Rigid) dropBody(old);
    }
    for (Collider* c : triggers) {
        unplace(c);
        place(c);
    }
    for (Collider* c : solid) b->attach(c);
    // With no collider to attach, the body has to be built explicitly before its Bullet side is
    // used below.
    if (solid.empty()) b->rebuild();
    btRigidBody* body = b->rigid();
    body->setLinearVelocity(toBt(rb->velocity_));
    body->setAngularVelocity(toBt(rb->angularVelocity_));
}

void PhysicsWorldImpl::rigidbodyLeave(Rigidbody* rb) {
    PhysicsBody* b = rb->body_;
    if (!b) return;
    assert(b->kind == BodyKind::Rigid && b->rigidbody == rb && "a Rigidbody's body is its own rigid one");
    // Read back while the body still exists, so that rigidbodyEnter() can restore the motion when
    // the Rigidbody returns.
    rb->velocity_ = fromBt(b->rigid()->getLinearVelocity());
    rb->angularVelocity_ = fromBt(b->rigid()->getAngularVelocity());
    // Cleared before the colliders are placed again, so that bodyAbove() looks past this
    // Rigidbody. They then join the next live one above or, if there is none, become static.
    rb->body_ = nullptr;
    // Gathered into a list first, because unplace() shrinks both the body's collider list and
    // bodies_.
    std::vector<Collider*> moved;
    for (std::size_t i = 0; i < b->colliderCount(); ++i) moved.push_back(b->collider(i));
    for (auto& other : bodies_)
        if (other->kind == BodyKind::Trigger && other->rigidbody == rb) moved.push_back(other->collider(0));
    for (Collider* c : moved) unplace(c);
    dropBody(b);
    for (Collider* c : moved) place(c);
}

PhysicsWorldImpl* PhysicsWorldImpl::running() {
    if (!Engine::exists()) return nullptr;
    auto* w = Engine::current().findService<PhysicsWorld>();
    return w ? &w->impl() : nullptr;
}

void PhysicsWorldImpl::watch(Transform* t, PhysicsBody* b) {
    Watched& w = watched_[t];  // a node of the map: it stays where it is until erased
    w.bodies.push_back(b);
    // The transform carries the address of its entry, so transformChanged() needs no map lookup.
    t->setWatcher(this, &w);
}

void PhysicsWorldImpl::unwatch(Transform* t, PhysicsBody* b) {
    auto it = watched_.find(t);
    if (it == watched_.end()) return;  // the transform is gone already
    auto& bodies = it->second.bodies;
    auto at = std::find(bodies.begin(), bodies.end(), b);
    if (at == bodies.end()) return;
    bodies.erase(at);
    // Several bodies can share a transform; watching ends only with the last of them.
    if (!bodies.empty()) return;
    if (it->second.moved) forgetMoved(t);
    watched_.erase(it);
    t->setWatcher(nullptr);
}

void PhysicsWorldImpl::forgetMoved(const Transform* t) {
    moved_.erase(std::remove(moved_.begin(), moved_.end(), t), moved_.end());
}

void PhysicsWorldImpl::transformChanged(Transform& t) {
    // Counted even when the transform is already queued: a query may have been answered between
    // two moves, and its kept answer must go stale.
    ++changes;
    auto* w = static_cast<Watched*>(t.watchNote());
    // The flag keeps a transform in moved_ at most once, however often it moves before it is
    // taken.
    if (!w || w->moved) return;
    w->moved = true;
    moved_.push_back(&t);
}

void PhysicsWorldImpl::transformGone(Transform& t) {
    auto it = watched_.find(&t);
    if (it == watched_.end()) return;
    if (it->second.moved) forgetMoved(&t);
    watched_.erase(it);
}

void PhysicsWorldImpl::replaceAll(const std::vector<Collider*>& replace) {
    if (replace.empty()) return;
    // Done after the callers' loops, since placing changes the lists they walk. A collider listed
    // twice is simply placed twice and ends in the same kind of body.
    for (Collider* c : replace) {
        unplace(c);
        place(c);
    }
    for (auto& b : bodies_) b->pullPose();
}

bool PhysicsWorldImpl::seenBy(const PhysicsBody& b, int layerMask, bool triggers) {
    if (!triggers && b.kind == BodyKind::Trigger) return false;
    for (std::size_t i = 0; i < b.colliderCount(); ++i)
        if (layerMask & (1 << (b.collider(i)->gameObject()->layer & 31))) return true;
    return false;
}

namespace {
// Brings a body up to date with its colliders and its frame: true when it stays, false when a
// collider changed over between trigger and solid and went to `replace` to be placed again.
bool refresh(PhysicsBody& b, std::vector<Collider*>& replace) {
    // No pose is pulled on this path; replaceAll() pulls it for all bodies once the collider has
    // moved.
    if (Collider* c = b.checkChanges()) {
        replace.push_back(c);
        return false;
    }
    b.pullPose();
    return true;
}
}  // namespace

void PhysicsWorldImpl::syncMoved(int layerMask, bool triggers) { takeMoved(layerMask, triggers, true); }

void PhysicsWorldImpl::takeMoved(int layerMask, bool triggers, bool rigid) {
    if (moved_.empty() && fresh_.empty()) return;
    std::vector<Transform*> moved;
    // Taken out whole, so that transforms put back below land in an empty list and not in the one
    // being walked.
    moved.swap(moved_);
    std::vector<Collider*> replace;
    // fresh_ is not cleared here, so each query until the next step checks these bodies again.
    for (PhysicsBody* b : fresh_) refresh(*b, replace);
    for (Transform* t : moved) {
        // Still watched: a transform that goes or is no longer watched leaves moved_.
        auto* w = static_cast<Watched*>(t->watchNote());
        if (!w) continue;
        const auto& bodies = w->bodies;
        if (std::none_of(bodies.begin(), bodies.end(),
                         [&](const PhysicsBody* b) { return seenBy(*b, layerMask, triggers); })) {
            moved_.push_back(t);  // still moved: the step's sync takes it
            continue;
        }
        // Cleared before the refresh; while it is set, transformChanged() would not queue a
        // further move.
        w->moved = false;
        for (PhysicsBody* b : bodies) {
            if (!rigid && b->kind == BodyKind::Rigid) continue;
            refresh(*b, replace);
        }
    }
    replaceAll(replace);
}

void PhysicsWorldImpl::sync() {
    // The moved bodies but the Rigidbodies', which follow with every Rigidbody.
    takeMoved(~0, true, false);
    // These have just been checked by takeMoved(). Bodies made by replaceAll() below stay in the
    // list for the next step.
    fresh_.clear();
    std::vector<Collider*> replace;
    // A Rigidbody's settings may change at any step; the bodies are few.
    for (PhysicsBody* b : rigid_) refresh(*b, replace);
    // The other bodies' fields, a window of them a step in turn (all of them in a world of up to
    // kFieldChecksPerStep bodies), each passed by while its snapshot shows that none could differ.
    const std::size_t n = bodies_.size();
    const std::size_t count = std::min(n, kFieldChecksPerStep);
    for (std::size_t k = 0; k < count; ++k) {
        // The window wraps round. With 100 bodies and the cursor at 80, it covers 80 to 99 and
        // then 0 to 43, and the next one starts at 44.
        const std::size_t i = (fieldCursor_ + k) % n;
        PhysicsBody& b = *bodies_[i];
        SyncSnapshot& last = snapshots_[i];
        if (last.holds() || b.kind == BodyKind::Rigid) continue;
        // A body about to lose its collider gets an empty snapshot, so nothing stale can let it be
        // passed by.
        last = refresh(b, replace) ? b.snapshot() : SyncSnapshot{};
    }
    // Set before replaceAll(), whose dropBody() calls shift the cursor for bodies removed ahead of
    // it. The test avoids a remainder by zero in an empty world.
    fieldCursor_ = n > 0 ? (fieldCursor_ + count) % n : 0;
    replaceAll(replace);
}

void PhysicsWorldImpl::setGravity(const btVector3& g) {
    world.setGravity(g);
    for (PhysicsBody* b : rigid_)
        if (b->rigidbody->useGravity) {
            b->rigid()->setGravity(g);
            // A sleeping body would otherwise stay at rest under the old gravity until something
            // else woke it.
            if (b->isDynamic() && b->inWorld()) b->rigid()->activate(true);
        }
}

void PhysicsWorldImpl::step(float dt) {
    dt_ = dt;
    sync();
    joints.sync();
    // An empty std::function throws when called, hence the test.
    if (beforeBulletStep) beforeBulletStep(dt);
    for (PhysicsBody* b : rigid_) {
        const btRigidBody* r = b->rigid();
        // Bullet's step overwrites these values, so the motion from before any impact is kept on
        // the body.
        b->preLinear = r->getLinearVelocity();
        b->preAngular = r->getAngularVelocity();
        b->preCenter = r->getCenterOfMassPosition();
    }
    // Exactly one internal step of dt (no substeps, no interpolation).
    world.stepSimulation(dt, 0, dt);
    ++steps_;
    // Parents come first in rigid_: writing a parent's pose afterwards would carry along a child
    // already placed.
    for (PhysicsBody* b : rigid_) b->pushPose();
    // A second loop, so that bodies are marked only once the poses of all Rigidbodies are written.
    for (PhysicsBody* b : rigid_) b->markSynced();
    contacts.collect(dispatcher);
    // Last, because handlers may destroy bodies: the pairs are already collected and nothing after
    // this uses the lists.
    contacts.dispatch();
}

}  // namespace flume::detail
