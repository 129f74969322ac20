#pragma once
// The marks of the level list's buttons: a lock on every level that cannot be pressed, and a tick
// on every level already passed (its next level is unlocked, by a finish or a skip). Element i of
// each list belongs to level i + 1. The locks follow the buttons' state as the list sets it; the
// ticks are read from the stored unlock keys before the first frame, as the list reads its own.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace flume {

class LevelMarks : public Behaviour {
public:
    std::vector<Ref<Button>> levels;
    std::vector<Ref<GameObject>> locks;
    std::vector<Ref<GameObject>> ticks;

protected:
    void start() override;
    void update() override;
};

}  // namespace flume
