#pragma once
// The clocks of the running engine. Scaled time stops while the time scale is 0.
#include <cstdint>

namespace flume {

struct Clock {
    double time = 0;               // scaled, since start
    double realtime = 0;           // real, since start
    double fixedTime = 0;
    float deltaTime = 0;           // min(real frame time, maximumDeltaTime) * timeScale
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    // Inside fixed updates, deltaTime() is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float realtimeSinceStartup();
    static double realtimeAsDouble();
    static float timeScale();
    static void setTimeScale(float s);
    static float fixedDeltaTime();
    static float fixedTime();
    static std::uint64_t frameCount();
};

}  // namespace flume
