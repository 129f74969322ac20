#pragma once
// What a scenario needs of the running game beyond the engine layer: the test ad network (fill,
// finishing the open ad, the banner and its place on the screen), the bot (steering, and its hands
// before each frame), the game's table of handlers for `call`, the held rider for `place-rider`
// and the game's mixer.
// Shared by the headless runner and the player, which both run scripts.
#include "app/scenario/ScenarioRunner.h"

namespace flume {

class AutoplayBot;
class Engine;

ScenarioHooks gameScenarioHooks(Engine& engine, AutoplayBot& bot);

}  // namespace flume
