/*
 * Reads and writes the current engine's Clock, looking it up on every call so that no copy is kept
 * here.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace flume {

namespace {
Clock& clk() { return Engine::current().clock(); }
}  // namespace

float Time::deltaTime() { return clk().inFixedStep ? clk().fixedDeltaTime : clk().deltaTime; }
float Time::unscaledDeltaTime() { return clk().unscaledDeltaTime; }
// A float loses precision as time grows: past 131072 seconds its steps are 1/64 second, so long
// runs need timeAsDouble().
float Time::time() { return static_cast<float>(clk().time); }
double Time::timeAsDouble() { return clk().time; }
float Time::realtimeSinceStartup() { return static_cast<float>(clk().realtime); }
double Time::realtimeAsDouble() { return clk().realtime; }
float Time::timeScale() { return clk().timeScale; }
// A negative scale is stored as 0.
void Time::setTimeScale(float s) { clk().timeScale = s < 0 ? 0 : s; }
float Time::fixedDeltaTime() { return clk().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(clk().fixedTime); }
std::uint64_t Time::frameCount() { return clk().frameCount; }

}  // namespace flume
