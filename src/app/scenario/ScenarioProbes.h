#pragma once
// The scenario checks of what a player sees and hears on the objects of the loaded scenes: a
// heading, a position, a widget's anchored position, an image's fill, an alpha, a colour, whether a
// component is enabled, what a sound source plays, the mixer, a slider, an animator parameter, the
// virtual controls, how many active objects carry a tag, the camera that draws the scene and the
// banner's place on the screen.
#include <optional>
#include <string>

#include "app/scenario/ScenarioScript.h"

namespace flume {

class Engine;
class GameObject;
struct ScenarioHooks;

// An object of that name in the active scene or the one that survives loads, active or not.
GameObject* findScenarioObject(Engine& engine, const std::string& name);
// The object's heading: the y of its Euler angles, in [0, 360).
double headingOf(const GameObject& g);
// The shortest signed turn from heading b to heading a, in degrees: to the right is positive.
double headingDelta(double a, double b);

// Nothing when the command is not one of these checks; else "" when it holds, or the
// "expected ..., got ..." text.
std::optional<std::string> probeScene(Engine& engine, const ScenarioHooks& hooks, const ScenarioCommand& c);

}  // namespace flume
