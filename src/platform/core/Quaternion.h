#pragma once
#include "platform/core/Vector3.h"

namespace flume {

// Unit quaternion. Euler angles are degrees, applied about z, then x, then y (so a heading is the
// y angle); eulerAngles() reports each angle in [0, 360).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion euler(float xDeg, float yDeg, float zDeg);
    static Quaternion euler(Vector3 deg) { return euler(deg.x, deg.y, deg.z); }
    static Quaternion angleAxis(float deg, Vector3 axis);
    // Forward along `forward`, up as near `up` as possible; a zero direction gives identity.
    static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion fromToRotation(Vector3 from, Vector3 to);
    // Normalised lerp along the shorter path, t clamped to [0, 1].
    static Quaternion lerp(Quaternion a, Quaternion b, float t);
    static Quaternion slerp(Quaternion a, Quaternion b, float t);
    static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    static float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The angle in degrees between two orientations.
    static float angle(Quaternion a, Quaternion b);
    static Quaternion inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

    Vector3 eulerAngles() const;
    // eulerAngles().y (the heading) alone, to the bit, without working out the other two.
    float eulerY() const;
    Quaternion normalized() const;

    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;

private:
    float poleSine() const;
    float eulerYRadians(float poleSine) const;
};

}  // namespace flume
