/*
 * Builds the list of points from the root's children at start, then each frame heads for the one
 * at `wayPointIndex`, switching to the next when near enough before it moves.
 */
#include "world/WayPoints.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace flume {

void WayPoints::start() {
    myTransform = transform();
    wayPoints.clear();
    GameObject* root = wayPointsRoot.get();
    // A missing root counts as one with no children, so both cases end in the same error below.
    const std::size_t n = root ? root->transform()->childCount() : 0;
    for (std::size_t i = 0; i < n; ++i) wayPoints.emplace_back(root->transform()->getChild(i)->gameObject());
    if (wayPoints.empty()) {
        Log::error("WayPoints on '" + gameObject()->name() +
                   "': the waypoint root is missing or has no children; the object stays where it is");
        setEnabled(false);
    }
}

void WayPoints::update() {
    Transform* self = myTransform.get();
    if (!self || wayPoints.empty()) return;
    const int count = static_cast<int>(wayPoints.size());

    // A point destroyed since start leaves nothing to head for: the mover stops there.
    GameObject* point = wayPoints[static_cast<std::size_t>(wayPointIndex)].get();
    if (!point) return;
    if (Vector3::distance(self->position(), point->transform()->position()) < Stop) {
        // With three points the index runs 0, 1, 2 and back to 0.
        wayPointIndex = wayPointIndex < count - 1 ? wayPointIndex + 1 : 0;
        point = wayPoints[static_cast<std::size_t>(wayPointIndex)].get();
        if (!point) return;
    }

    self->lookAt(point->transform()->position(), Vector3::up());
    // The forward axis is read after lookAt, so the step goes towards the point just faced.
    self->setPosition(self->position() + self->forward() * static_cast<float>(speed) * Time::deltaTime());
}

}  // namespace flume
