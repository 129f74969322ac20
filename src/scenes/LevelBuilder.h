#pragma once
// Turns a level's shared track geometry into the objects of its content: the slide (drawn as water,
// a static triangle-mesh collider tagged "Track"), the coins ("Coins" triggers), the loose obstacles
// made from their kinds (ObstacleBuilder: "Physics", static until the rider knocks them and they get
// a body), the fall zones ("FailCheck"
// triggers), the fail surfaces ("Fail": the ground slabs and the pool walls), the finish trigger
// ("Finish") and the splash pool with its water and a floor that stops the tube; round them the
// park's decor and its moving scenery (ParkLife).
//
// Nothing heavy is made here: the meshes come from the TrackGeometry, built once per run, and the
// content is built inactive, so no collider enters the physics world until the level controller
// shows the level it plays. A gameplay scene makes a level's content only when it is first shown
// (LevelOnShow).
#include <string>

#include "content/Content.h"
#include "content/TrackBuilder.h"

namespace flume {

class GameObject;
class Transform;

// The content of level index `levelIndex` under `parent`, inactive.
GameObject* buildLevelContent(const TrackGeometry& track, const LevelDef& level, int levelIndex, Transform* parent);
// The objects of a level's content, made under `root`.
void fillLevelContent(const TrackGeometry& track, Transform* root);
// The name of a level's content object: the level's own, else "Level N".
std::string levelObjectName(const LevelDef& level, int levelIndex);

// An empty object at the track's start pose, where the level controller puts the rider.
GameObject* buildStartPoint(const TrackGeometry& track, Transform* parent);

}  // namespace flume
