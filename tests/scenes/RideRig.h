#pragma once
// One shipped level and one rider model in a small scene of their own, on a fresh engine: the
// level's content shown, the rider at the start point and a level controller that has already
// released it, so each tick of the engine is a frame of the ride on the real physics.
#include <memory>

#include "content/GameContent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "playflow/gameManager.h"
#include "rider/PlayerControl.h"
#include "scenes/LevelBuilder.h"
#include "scenes/RiderBuilder.h"

namespace flume::test {

// Sits next to the rider's PlayerControl and notes the finish and a fail contact while armed.
struct RideLog : Behaviour {
    bool finished = false;
    bool failedArmed = false;
    void onTriggerEnter(Collider& other) override {
        if (other.gameObject()->compareTag("Finish")) finished = true;
    }
    void onCollisionEnter(const Collision& c) override {
        auto* control = getComponent<PlayerControl>();
        if (c.gameObject && c.gameObject->compareTag("Fail") && control && control->IsFailChecked) failedArmed = true;
    }
};

struct RideRig {
    const TrackGeometry* track = nullptr;
    gameManager* level = nullptr;
    GameObject* rider = nullptr;
    Rigidbody* body = nullptr;
    PlayerControl* control = nullptr;
    RideLog* log = nullptr;

    // Turn controls as a finger holds them: -1 left, 0 none, +1 right.
    void hold(int direction) const {
        level->RotationPlayer(direction > 0);
        level->RotationPlayerLeft(direction < 0);
    }
    // Finished or fallen (either path, or a fail surface touched while armed).
    bool over() const { return log->finished || control->IsOnce || log->failedArmed; }
};

// Replaces `engine` with a fresh one holding level `level` (index) and rider model `vehicle`.
inline RideRig buildRide(std::unique_ptr<Engine>& engine, const GameContent& content, int level, int vehicle) {
    engine.reset();
    engine = std::make_unique<Engine>();
    Random::initState(7);
    RideRig rig;
    rig.track = &content.track(static_cast<std::size_t>(level));
    GameObject* levels = GameObject::create("LevelParent");
    GameObject* positions = GameObject::create("PositionParent");
    GameObject* riders = GameObject::create("PlayerParent");
    buildLevelContent(*rig.track, content.data.levels[static_cast<std::size_t>(level)], level, levels->transform());
    buildStartPoint(*rig.track, positions->transform());
    rig.rider = buildRider(content.data.vehicles[static_cast<std::size_t>(vehicle)], vehicle, riders->transform());
    rig.log = rig.rider->addComponent<RideLog>();
    auto* gm = GameObject::create("GameManager")->addComponent<gameManager>();
    gm->LevelParent = levels;
    gm->PositionParent = positions;
    gm->PlayerParent = riders;
    gm->AllLevelsData.resize(1);
    gm->IsGameStart = true;
    gm->FirstTimeTimer = true;
    rig.level = gm;
    rig.body = rig.rider->getComponent<Rigidbody>();
    rig.control = rig.rider->getComponent<PlayerControl>();
    return rig;
}

}  // namespace flume::test
