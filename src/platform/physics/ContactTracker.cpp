/*
 * Turns the contact points Bullet holds after a step into enter and exit callbacks. collect groups
 * the points into one touch per pair of objects, compares the pairs with those of the collection
 * before and queues the differences; dispatch then calls the handlers. No handler runs while
 * manifolds are being read. Each collect empties the queues first, so its events must be
 * dispatched before the next one.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace flume::detail {

namespace {

// Velocity of the body's material at world point p, from the values saved before the step. A spin
// of 2 about y with an arm of (1, 0, 0) adds (0, 0, -2).
btVector3 pointVelocity(const PhysicsBody& b, const btVector3& p) {
    if (b.kind == BodyKind::Controller) {
        // The cast relies on child 0 of a Controller body being the controller itself.
        auto* cc = static_cast<CharacterController*>(b.collider(0));
        return toBt(cc->velocity());
    }
    if (b.kind != BodyKind::Rigid) return {0, 0, 0};
    return b.preLinear + b.preAngular.cross(p - b.preCenter);
}

// The behaviours that hear about a collider: those on its object and on its body's object.
std::vector<Ref<Behaviour>> receivers(Collider* c, Rigidbody* rb) {
    std::vector<Ref<Behaviour>> out;
    auto add = [&](GameObject* go) {
        if (!go) return;
        for (auto& comp : go->components())
            if (auto* b = detail::componentCast<Behaviour>(comp.get())) out.emplace_back(b);
    };
    add(c->gameObject());
    // Without this test, behaviours on an object holding both collider and Rigidbody would be told
    // twice.
    if (rb && rb->gameObject() != c->gameObject()) add(rb->gameObject());
    return out;
}

// Calls f on each receiver still there and on an active object when its turn comes; the handlers
// before it may have destroyed or deactivated anything.
template <class F>
void deliver(const std::vector<Ref<Behaviour>>& to, F&& f) {
    for (const auto& r : to) {
        Behaviour* b = r.get();
        if (!b || b->isPendingDestroy() || b->gameObject()->isPendingDestroy() ||
            !b->gameObject()->activeInHierarchy())
            continue;
        f(*b);
    }
}

}  // namespace

// Forgets the previous pairs too, so those still touching at the next collect enter again and no
// exit is queued for them.
void ContactTracker::clear() {
    current_.clear();
    index_.clear();
    previous_.clear();
    enters_.clear();
    exits_.clear();
}

void ContactTracker::collect(btCollisionDispatcher& dispatcher) {
    current_.clear();
    index_.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        // Bullet keeps manifolds for pairs that are near each other but have no contact points.
        if (np == 0) continue;
        PhysicsBody* b0 = PhysicsWorldImpl::bodyOf(m->getBody0());
        PhysicsBody* b1 = PhysicsWorldImpl::bodyOf(m->getBody1());
        if (!b0 || !b1) continue;
        const bool trigger = b0->kind == BodyKind::Trigger || b1->kind == BodyKind::Trigger;
        // Triggers need a real overlap, a distance below 0; other pairs count from kContactOffset.
        const float threshold = trigger ? 0.0f : kContactOffset;
        for (int j = 0; j < np; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() >= threshold) continue;
            Collider* c0 = b0->colliderAt(pt.m_index0);
            Collider* c1 = b1->colliderAt(pt.m_index1);
            if (!c0 || !c1) continue;
            std::uint64_t id0 = c0->gameObject()->instanceId(), id1 = c1->gameObject()->instanceId();
            // The lower instance id becomes side a, so a pair has one key whichever way round
            // Bullet holds it. Ids 9 and 4 give the key (4, 9) with swap set, and the normal,
            // bodies and colliders change sides with it.
            const bool swap = id1 < id0;
            Key key{swap ? id1 : id0, swap ? id0 : id1, trigger};
            const btVector3 p = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            // Bullet's normal points from body 1 to body 0.
            Vector3 normal = fromBt(pt.m_normalWorldOnB);
            if (swap) normal = -normal;
            PhysicsBody* ba = swap ? b1 : b0;
            PhysicsBody* bb = swap ? b0 : b1;
            Collider* ca = swap ? c1 : c0;
            Collider* cb = swap ? c0 : c1;
            // The first point of a pair creates its touch and fixes its sides and relative
            // velocity; later points, even from other manifolds, are only added. The stored index
            // is right because a fresh key is followed by a push_back.
            auto [it, fresh] = index_.try_emplace(key, current_.size());
            if (fresh) {
                Touch t;
                t.key = key;
                t.a = {ca, ba->kind == BodyKind::Trigger || ba->kind == BodyKind::Rigid ? ba->rigidbody
                                                                                        : nullptr};
                t.b = {cb, bb->kind == BodyKind::Trigger || bb->kind == BodyKind::Rigid ? bb->rigidbody
                                                                                        : nullptr};
                t.relativeVelocity = fromBt(pointVelocity(*bb, p) - pointVelocity(*ba, p));
                current_.push_back(std::move(t));
            }
            current_[it->second].points.push_back({fromBt(p), normal, float(pt.getDistance()), ca, cb});
        }
    }

    // New pairs enter; trigger pairs gone since the last step exit, unless a side left the world.
    enters_.clear();
    exits_.clear();
    for (const Touch& t : current_) {
        // The binary search needs previous_ sorted by key, as the last collection left it.
        auto it = std::lower_bound(previous_.begin(), previous_.end(), t.key,
                                   [](const Touch& p, const Key& k) { return p.key < k; });
        if (it == previous_.end() || it->key != t.key) enters_.push_back(t);
    }
    for (const Touch& p : previous_) {
        // Only trigger pairs have an exit event; index_ holds the keys of this step.
        if (!p.key.trigger || index_.count(p.key)) continue;
        Collider* a = p.a.collider.get();
        Collider* b = p.b.collider.get();
        if (a && b && a->inWorld() && b->inWorld()) exits_.push_back(p);
    }
    previous_.swap(current_);  // current_ is filled afresh by the next collection
    // Sorting makes the positions in index_ stale, but the next collect clears it before use.
    std::sort(previous_.begin(), previous_.end(),
              [](const Touch& x, const Touch& y) { return x.key < y.key; });
}

void ContactTracker::dispatch() {
    // Taken into locals, so a handler that causes a clear cannot change the lists being walked.
    auto enters = std::move(enters_);
    auto exits = std::move(exits_);
    enters_.clear();
    exits_.clear();

    // Exits go first, so a behaviour passing from one trigger to another within a step hears of
    // the leaving before the entering.
    for (const Touch& t : exits) {
        Collider* a = t.a.collider.get();
        Collider* b = t.b.collider.get();
        if (!a || !b) continue;
        // Both lists are made before the first call, so a's handlers do not change who is listed
        // for b.
        auto toA = receivers(a, t.a.body.get());
        auto toB = receivers(b, t.b.body.get());
        deliver(toA, [&](Behaviour& r) {
            // Looked up for each call, as the handler before may have destroyed the other
            // collider.
            if (Collider* o = t.b.collider.get()) r.onTriggerExit(*o);
        });
        deliver(toB, [&](Behaviour& r) {
            if (Collider* o = t.a.collider.get()) r.onTriggerExit(*o);
        });
    }

    for (const Touch& t : enters) {
        Collider* a = t.a.collider.get();
        Collider* b = t.b.collider.get();
        if (!a || !b) continue;
        auto toA = receivers(a, t.a.body.get());
        auto toB = receivers(b, t.b.body.get());
        if (t.key.trigger) {
            deliver(toA, [&](Behaviour& r) {
                if (Collider* o = t.b.collider.get()) r.onTriggerEnter(*o);
            });
            deliver(toB, [&](Behaviour& r) {
                if (Collider* o = t.a.collider.get()) r.onTriggerEnter(*o);
            });
            // Trigger pairs end here and give no onCollisionEnter.
            continue;
        }
        // Each side sees the other; contact normals point towards the receiver.
        auto collisionFor = [&](bool forA) -> Collision {
            Collision c;
            const Side& other = forA ? t.b : t.a;
            c.collider = other.collider.get();
            c.rigidbody = other.body.get();
            if (c.collider) c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : c.collider->gameObject();
            if (c.gameObject) c.transform = c.gameObject->transform();
            c.relativeVelocity = forA ? t.relativeVelocity : -t.relativeVelocity;
            for (const Point& p : t.points) {
                ContactPoint cp;
                cp.point = p.point;
                cp.normal = forA ? p.normal : -p.normal;
                cp.thisCollider = (forA ? p.a : p.b).get();
                cp.otherCollider = (forA ? p.b : p.a).get();
                cp.separation = p.separation;
                c.contacts.push_back(cp);
            }
            return c;
        };
        deliver(toA, [&](Behaviour& r) {
            Collision c = collisionFor(true);
            if (c.collider) r.onCollisionEnter(c);
        });
        deliver(toB, [&](Behaviour& r) {
            Collision c = collisionFor(false);
            if (c.collider) r.onCollisionEnter(c);
        });
    }
}

}  // namespace flume::detail
