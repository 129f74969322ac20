/*
 * Each late update clears the previous ground, then tries the track's surface and, failing that,
 * casts rays downwards. along_ carries the place on the track from frame to frame as the starting
 * hint for the next projection. When neither way finds ground, the shadow stays cleared.
 */
#include "scenes/glue/ShadowGround.h"

#include <algorithm>

#include "content/GameContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/BlobShadow.h"
#include "playflow/gameManager.h"

namespace flume {

namespace {
// Farther than this from the track's nearest sample, the last place on it is looked for afresh.
constexpr float kLostSquared = 15.0f * 15.0f;
}  // namespace

const TrackGeometry* ShadowGround::runningTrack() const {
    const gameManager* level = gameManager::instance.get();
    if (!content || !level || content->data.levels.empty()) return nullptr;
    // An outside level number is clamped to the list: with 10 levels, 12 reads index 9. The empty
    // check above keeps the upper bound from being -1.
    const auto index = static_cast<std::size_t>(
        std::clamp(level->LevelNumber, 0, static_cast<int>(content->data.levels.size()) - 1));
    const TrackGeometry& track = content->track(index);
    return track.samples.empty() ? nullptr : &track;
}

bool ShadowGround::onSlide(Vector3 from, BlobShadow& shadow) {
    const TrackGeometry* track = runningTrack();
    if (!track) return false;
    along_ = track->project(from, along_);
    // Compared squared: 16 m off gives 256, above 225, so the projection is repeated without the
    // old hint.
    if ((track->at(along_).centre - from).sqrMagnitude() > kLostSquared) along_ = track->project(from);
    Vector3 point, normal;
    if (!track->surfaceBelow(from, along_, point, normal) || from.y - point.y > kReach) return false;
    shadow.setGround(point, normal);
    return true;
}

void ShadowGround::lateUpdate() {
    BlobShadow* shadow = shadow_.of(*gameObject());
    if (!shadow) return;
    shadow->clearGround();
    // Starting half a metre up keeps the search from beginning below ground that the object's
    // origin touches; the reach counts from there.
    Vector3 from = transform()->position() + Vector3::up() * 0.5f;
    if (onSlide(from, *shadow)) return;
    const Transform* root = transform()->root();
    // Past the object's own colliders to what lies below; a few tries are enough for a figure.
    for (int tries = 0; tries < 4; ++tries) {
        RaycastHit hit;
        if (!Physics::raycast(from, Vector3::down(), hit, kReach, groundLayers, QueryTriggerInteraction::Ignore))
            return;
        if (!hit.transform || hit.transform->root() != root) {
            shadow->setGround(hit.point, hit.normal);
            return;
        }
        // Restarts 5 cm below the object's own surface just hit, so the next ray does not meet it
        // again.
        from = hit.point + Vector3::down() * 0.05f;
    }
}

}  // namespace flume
