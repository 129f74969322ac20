#include "platform/vehicle/VehicleCamera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"

namespace flume {

namespace {
// The fraction of the remaining gap closed in `dt` at `rate` per second.
float approach(float rate, float dt) { return rate > 0 ? 1.0f - std::exp(-rate * dt) : 1.0f; }

// Steps back towards the pivot, in this many, when the spot a cast allows still touches something.
constexpr int kBackSteps = 8;
// Metres the line of sight's ends may move and still count as where they were probed.
constexpr float kStill = 1e-3f;
}  // namespace

VehicleCamera* VehicleCamera::findInScene() {
    SceneManager& sm = Engine::current().scenes();
    for (Scene* scene : {&sm.activeScene(), &sm.persistentScene()})
        for (auto& go : scene->objects())
            if (go->activeInHierarchy() && !go->isPendingDestroy())
                if (auto* cam = go->getComponent<VehicleCamera>()) return cam;
    return nullptr;
}

Vector3 VehicleCamera::goalPosition() const {
    Transform* t = target.get();
    if (!t) return transform()->position();
    const Transform* road = guide.get();
    Vector3 back = Vector3::projectOnPlane(road ? road->forward() : t->forward(), Vector3::up()).normalized();
    if (back.sqrMagnitude() < 0.5f) {
        // Pointing straight up or down: keep the camera on its current side.
        back = Vector3::projectOnPlane(t->position() - transform()->position(), Vector3::up()).normalized();
        if (back.sqrMagnitude() < 0.5f) back = Vector3::forward();
    }
    return t->position() - back * distance + Vector3::up() * height;
}

Vector3 VehicleCamera::pivot() const {
    Transform* t = target.get();
    return t ? t->position() + Vector3::up() * lookHeight : transform()->position();
}

Vector3 VehicleCamera::lookPoint() const {
    Transform* t = target.get();
    if (!t) return transform()->position() + transform()->forward();
    const Vector3 near = pivot() + velocity_ * lookAhead;
    const Transform* road = guide.get();
    return (road ? Vector3::lerp(near, road->position(), guideShare) : near) - Vector3::up() * lookDrop;
}

float VehicleCamera::clearShare(Vector3 wanted) {
    PhysicsWorld* world = Engine::current().findService<PhysicsWorld>();
    if (!world || !(clearance > 0)) return 1;
    const Vector3 from = pivot();
    // The probes are asked again only once the line or the world has moved: a still camera over a
    // still world keeps its answer.
    if (probed_ && world->changeCount() == probedWorld_ && Vector3::distance(from, probedFrom_) < kStill &&
        Vector3::distance(wanted, probedTo_) < kStill)
        return probedShare_;
    probed_ = true;
    probedWorld_ = world->changeCount();
    probedFrom_ = from;
    probedTo_ = wanted;
    probedShare_ = probe(*world, from, wanted);
    return probedShare_;
}

float VehicleCamera::probe(PhysicsWorld& world, Vector3 from, Vector3 wanted) const {
    const Vector3 line = wanted - from;
    const float length = line.magnitude();
    if (length < 1e-4f) return 1;
    float share = 1;
    bool startsTouching = false;
    RaycastHit hit;
    const bool blocked = world.sphereCast(from, clearance, line, &hit, length, obstacleLayers,
                                          QueryTriggerInteraction::Ignore, &startsTouching);
    if (blocked) share = std::max(0.0f, hit.distance) / length;
    // A clear cast from a clear start leaves the whole line clear, its far end included. A cast does
    // not see what its sphere starts in: then, or short of a hit, make sure of the spot itself.
    if (!blocked && !startsTouching) return share;
    for (int k = 0; k < kBackSteps && share > 0; ++k) {
        if (world.overlapSphere(from + line * share, clearance, obstacleLayers, QueryTriggerInteraction::Ignore)
                .empty())
            return share;
        share = std::max(0.0f, share - 1.0f / kBackSteps);
    }
    return share;
}

void VehicleCamera::place(float turn, float dt) {
    // In at once when something comes between, back out as smoothly as the chase itself.
    const float allowed = clearShare(free_);
    reach_ =
        allowed < reach_ || dt <= 0 ? allowed : Mathf::Lerp(reach_, allowed, approach(positionDamping, dt));
    const Vector3 at = Vector3::lerp(pivot(), free_, reach_);
    const Vector3 look = lookPoint() - at;
    Quaternion view = transform()->rotation();
    if (look.sqrMagnitude() > 1e-8f) view = Quaternion::slerp(view, Quaternion::lookRotation(look), turn);
    transform()->setPositionAndRotation(at, view);
}

void VehicleCamera::snap() {
    if (!target) return;
    free_ = goalPosition();
    reach_ = 1;
    place(1, 0);
    placed_ = true;
}

void VehicleCamera::lateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    float dt = Time::deltaTime();
    Vector3 tp = t->position();
    if (hasLast_ && dt > 0) velocity_ = (tp - lastTargetPosition_) / dt;
    lastTargetPosition_ = tp;
    hasLast_ = true;
    if (!placed_) {
        snap();
        return;
    }
    if (dt <= 0) return;  // paused: hold still
    free_ = Vector3::lerp(free_, goalPosition(), approach(positionDamping, dt));
    place(approach(lookDamping, dt), dt);
}

}  // namespace flume
