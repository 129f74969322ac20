#pragma once
// Moves its object round a closed circuit at constant speed: it faces the current point fully every
// frame and moves along its forward axis; once strictly closer than `Stop` it takes the next point
// (the first after the last), at most one advance per frame. The circuit is the children of
// `wayPointsRoot`, taken once before the first frame; points that move later are followed.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace flume {

class WayPoints : public Behaviour {
public:
    std::vector<Ref<GameObject>> wayPoints;  // replaced before the first frame
    Ref<GameObject> wayPointsRoot;

private:
    Ref<Transform> myTransform;

public:
    float Stop = 0;

private:
    int wayPointIndex = 0;

public:
    float rotationSpeed = 0;  // kept for the scene; the mover always faces its point fully
    int speed = 10;           // world units per second

protected:
    // With no root or no children under it the mover logs one error line and turns itself off.
    void start() override;
    void update() override;

    friend struct WayPointsProbe;
};

}  // namespace flume
