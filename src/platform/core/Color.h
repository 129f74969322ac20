/*
 * Holds a colour as four floats that are stored unclamped, so channels outside [0, 1] pass through
 * construction and blending unchanged.
 */
#pragma once
#include "platform/core/Mathf.h"

namespace flume {

// RGBA, each channel nominally in [0, 1].
struct Color {
    // A default colour is opaque black, equal to black() and not to clear().
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }

    // Compares floats exactly, with no tolerance.
    constexpr bool operator==(const Color&) const = default;

    // Per channel, alpha included, t clamped to [0, 1].
    static Color lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        // Halfway from red() to clear() is (0.5, 0, 0, 0.5): red darkens while alpha fades.
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

}  // namespace flume
