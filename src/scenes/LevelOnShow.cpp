/*
 * Sets up a level in two steps: add makes an inactive, empty object and its start point, and awake
 * later fills both from the track geometry.
 */
#include "scenes/LevelOnShow.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "content/GameContent.h"
#include "scenes/LevelBuilder.h"

namespace flume {

GameObject* LevelOnShow::add(std::shared_ptr<const GameContent> content, int levelIndex, Transform* parent,
                             Transform* startParent) {
    // An index outside the list throws here, before any object is made.
    const LevelDef& level = content->data.levels.at(static_cast<std::size_t>(levelIndex));
    GameObject* root = GameObject::create(levelObjectName(level, levelIndex), parent);
    // Inactive before the component goes on, so awake waits until the level is shown and finds the
    // fields below set.
    root->setActive(false);
    auto* lazy = root->addComponent<LevelOnShow>();
    lazy->content = std::move(content);
    lazy->levelIndex = levelIndex;
    lazy->startPoint = GameObject::create("StartPoint", startParent)->transform();
    return root;
}

void LevelOnShow::awake() {
    if (!content) return;
    const TrackGeometry& track = content->track(static_cast<std::size_t>(levelIndex));
    // Placed first: the level controller reads the start point as soon as the level is shown.
    if (Transform* start = startPoint.get()) start->setPositionAndRotation(track.startPosition, track.startRotation);
    fillLevelContent(track, transform());
}

}  // namespace flume
