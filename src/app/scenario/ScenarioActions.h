#pragma once
// The scenario commands that act on the game directly rather than through its controls: calling a
// handler by name, the global time scale, the test ad network's latency and placing the held rider;
// and the rule that a finger's command cannot reach the game through an open full-screen ad.
#include <optional>
#include <string>

#include "app/scenario/ScenarioScript.h"

namespace flume {

class Engine;
struct ScenarioHooks;

// Nothing when the command is not one of these; else "" when done, or the "expected ..., got ..." text.
std::optional<std::string> actOnGame(Engine& engine, const ScenarioHooks& hooks, const ScenarioCommand& c);

// For press, down, up and slide: the failure text while a full-screen ad covers the screen, as it
// would take a finger's touch; "" otherwise.
std::string adInTheWay(Engine& engine, const ScenarioCommand& c);

}  // namespace flume
