#pragma once
// Makes a level's content the first time the level controller shows it: a gameplay load then costs
// only the level it plays, and a level nobody plays in a run is never built. The level's geometry
// is made at that moment too, unless something asked for it before.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace flume {

struct GameContent;
class Transform;

class LevelOnShow : public Behaviour {
public:
    std::shared_ptr<const GameContent> content;
    int levelIndex = 0;
    Ref<Transform> startPoint;  // placed at the track's start pose when the content is made

    // Level index `levelIndex` of `content` under `parent` (inactive, named as its content) and its
    // start point under `startParent`, neither made yet.
    static GameObject* add(std::shared_ptr<const GameContent> content, int levelIndex, Transform* parent,
                           Transform* startParent);

protected:
    void awake() override;  // the first time the level is shown
};

}  // namespace flume
