#include "scenes/ChaseGuide.h"

#include <algorithm>
#include <cstring>

#include "content/GameContent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/vehicle/VehicleCamera.h"
#include "playflow/gameManager.h"
#include "rider/PlayerControl.h"

namespace flume {

namespace {

// Farther than this from the road found near its last place, the rider is looked for afresh.
constexpr float kLostSquared = 8 * 8;
// The wipe-out's framing: from close behind to farther back as the tube and the ragdoll part, as far
// as the tube stays in the picture.
constexpr float kFallSpan = 12;
constexpr float kFallDistance = 6, kFallDistanceGrowth = 0.3f, kFallHeight = 3.5f, kFallHeightGrowth = 0.3f;
// The finish's framing: the camera keeps the height and distance the rider gave it at the finish,
// from a view point set back and up from the tube, its view raised a little, so that the tube sits
// in the lowest part of the picture, clear of the completion panel.
constexpr float kFinishBack = 2, kFinishRise = 2, kFinishLookRaise = 0.5f, kFinishDamping = 8;

Vector3 flat(Vector3 v) { return Vector3{v.x, 0, v.z}.normalized(); }

}  // namespace

void ChaseGuide::awake() {
    marker_ = GameObject::create("RoadAhead", transform())->transform();
    wipeOut_ = GameObject::create("WipeOutView", transform())->transform();
    finish_ = GameObject::create("FinishView", transform())->transform();
}

void ChaseGuide::lateUpdate() {
    gameManager* level = gameManager::instance.get();
    VehicleCamera* cam = chase.get();
    Transform* m = marker_.get();
    if (!level || !cam || !m || !content || content->data.levels.empty() || !level->SelectedPlayer) return;
    // The progress step moves LevelNumber on while the finished level is still on screen.
    if (level_ < 0)
        level_ = std::clamp(level->LevelNumber, 0, static_cast<int>(content->data.levels.size()) - 1);
    Transform& rider = *level->SelectedPlayer->transform();
    PlayerControl* control = control_.of(*level->SelectedPlayer);
    if (control && control->IsOnce) {
        frameFall(*cam, rider);
    } else if (level->completed()) {
        frameFinish(*cam, rider);
    } else {
        followRoad(*cam, rider);
        cam->guide = m;
    }
}

void ChaseGuide::followRoad(VehicleCamera& cam, Transform& rider) {
    const TrackGeometry& track = content->track(static_cast<std::size_t>(level_));
    if (track.samples.empty()) return;
    const Vector3 p = rider.position();
    along_ = track.project(p, along_);
    if ((track.at(along_).centre - p).sqrMagnitude() > kLostSquared) along_ = track.project(p);
    const Vector3 v = cam.targetVelocity();
    const float ahead = std::clamp(Vector3{v.x, 0, v.z}.magnitude() * aheadSeconds, aheadMin, aheadMax);
    // Past the end the road goes on into the pool, straight ahead.
    const TrackSample& end = track.samples.back();
    const float d = along_ + ahead;
    const Vector3 point =
        d <= track.length ? track.at(d).centre : end.centre + flat(end.forward) * (d - track.length);
    const Vector3 forward = track.at(along_).forward;
    if (!roadTurnKnown_ || std::memcmp(&forward, &roadForward_, sizeof forward) != 0) {
        roadForward_ = forward;
        roadTurn_ = Quaternion::lookRotation(flat(forward));
        roadTurnKnown_ = true;
    }
    marker_->setPositionAndRotation(point + Vector3::up(), roadTurn_);
}

void ChaseGuide::frameFinish(VehicleCamera& cam, Transform& rider) {
    Transform* view = finish_.get();
    if (!view) return;
    const TrackGeometry& track = content->track(static_cast<std::size_t>(level_));
    if (!finishing_) {
        finishing_ = true;
        cam.target = view;
        cam.guide = nullptr;
        cam.lookAhead = 0;
        // It closes on the new view quicker than the ride's chase, so the tube is soon under the panel.
        cam.positionDamping = std::max(cam.positionDamping, kFinishDamping);
    }
    // Along the slide's end, whichever way the tube spins in the pool.
    const Vector3 forward = track.samples.empty() ? flat(rider.forward()) : flat(track.samples.back().forward);
    view->setPositionAndRotation(rider.position() - forward * kFinishBack + Vector3::up() * kFinishRise,
                                 Quaternion::lookRotation(forward));
    cam.lookDrop = -kFinishLookRaise;
}

void ChaseGuide::frameFall(VehicleCamera& cam, Transform& rider) {
    Transform* view = wipeOut_.get();
    if (!view) return;
    if (!falling_) {
        falling_ = true;
        fallSide_ = flat(rider.position() - cam.transform()->position());
        if (fallSide_.sqrMagnitude() < 0.5f) fallSide_ = flat(rider.forward());
        cam.target = view;
        cam.guide = nullptr;
        cam.lookAhead = 0;
    }
    // The ragdoll spawned by the fall; until it is there, the tube alone.
    Vector3 body = rider.position();
    if (GameObject* ragdoll = Engine::current().scenes().activeScene().findAny("Ragdoll"))
        if (Transform* torso = ragdoll->transform()->find("Torso")) body = torso->position();
    // Centred near the rider, leaning towards the tube while it is near enough to share the picture.
    const Vector3 apart = Vector3::clampMagnitude(rider.position() - body, kFallSpan);
    view->setPositionAndRotation(body + apart * 0.15f, Quaternion::lookRotation(fallSide_));
    const float span = apart.magnitude();
    cam.distance = kFallDistance + kFallDistanceGrowth * span;
    cam.height = kFallHeight + kFallHeightGrowth * span;
    // Above the fail panel, which takes the lower part of the screen.
    cam.lookDrop = 0.4f * cam.distance;
}

}  // namespace flume
