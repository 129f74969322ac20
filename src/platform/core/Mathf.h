#pragma once
// Scalar helpers with the game's exact rules: clamped lerps, shortest-arc angles, ping-pong,
// smoothstep and rounding of halves to the even neighbour.
#include <algorithm>
#include <cmath>

namespace flume::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

// a + (b - a) * t with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// x reduced into [0, length): x - floor(x / length) * length, clamped against rounding.
inline float Repeat(float x, float length) { return Clamp(x - std::floor(x / length) * length, 0.0f, length); }

// The signed shorter-arc step from a to b: reduced into [0, 360), minus 360 when above 180,
// so exactly 180 stays +180.
inline float DeltaAngle(float a, float b) {
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// L - |(x reduced into [0, 2L)) - L|.
inline float PingPong(float x, float length) { return length - std::fabs(Repeat(x, length * 2.0f) - length); }

// 3t^2 - 2t^3 with t clamped to [0, 1].
inline float SmoothStep01(float t) {
    t = Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

// The engine's from/to form: from + (to - from) * smoothstep(t).
inline float SmoothStep(float from, float to, float t) { return from + (to - from) * SmoothStep01(t); }

// Halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0.
inline float Round(float v) { return std::nearbyint(v); }
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + Sign(target - cur) * maxDelta;
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

}  // namespace flume::Mathf
