/*
 * Builds unit quaternions from angles, axes, directions and bases, blends between them, and reads
 * Euler angles back. Constructors work with half angles, and results that may drift from unit
 * length pass through normalized(). Since q and -q are the same turn, the blending and angle code
 * settles the sign of the dot product first. Reading angles back goes through the rotation
 * matrix's entries, and eulerY() shares its helpers with eulerAngles() so that both give the same
 * heading.
 */
#include "platform/core/Quaternion.h"

#include <cmath>

namespace flume {

// The half angle goes into the sine and cosine: 90 degrees about up gives (0, 0.7071, 0, 0.7071).
Quaternion Quaternion::angleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.normalized();
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::euler(float xDeg, float yDeg, float zDeg) {
    return angleAxis(yDeg, Vector3::up()) * angleAxis(xDeg, Vector3::right()) * angleAxis(zDeg, Vector3::forward());
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    Vector3 t = Vector3::cross(q, v) * 2.0f;
    return v + t * w + Vector3::cross(q, t);
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // A length near zero holds no direction to divide out, so it becomes identity.
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

namespace {
Quaternion fromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Columns r, u, f of a rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the root of the component that is surely not small, so s, four times that
    // component, is a sound divisor. Identity has trace 3, giving s = 4 and w = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}
}  // namespace

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-12f) return identity();
    Vector3 r = Vector3::cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Up parallel to forward: any perpendicular will do; keep it stable.
        r = Vector3::cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::forward(), f);
    }
    // The cross product is shorter than 1 unless up is square to f, and fromBasis() needs unit
    // columns.
    r = r.normalized();
    Vector3 u = Vector3::cross(f, r);
    return fromBasis(r, u, f);
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::dot(a, b);
    if (d > 0.999999f) return identity();
    // For opposite directions the cross product and 1 + d both vanish, so a half turn about an
    // axis square to a is used; right serves unless a lies along it.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::cross(a, b);
    // (sin, 1 + cos) points the same way as the half angle's (sin, cos), so normalising suffices:
    // at 90 degrees, lengths 1 and 1 become 0.7071 each.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close orientations make sin(theta) too small to divide by; lerp is nearly identical there.
    if (d > 0.9995f) return lerp(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

float Quaternion::angle(Quaternion a, Quaternion b) {
    float d = std::fabs(dot(a, b));
    // Differences below roughly 0.16 degrees count as none, which rotateTowards() relies on to
    // finish exactly on its target.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float a = angle(from, to);
    if (a == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; a negative limit is clamped by slerp()
    // and stays at from.
    return slerp(from, to, std::min(1.0f, maxDegrees / a));
}

namespace {
// The angles as eulerAngles() reports them: degrees reduced into [0, 360).
float wrapDegrees(float rad) {
    float d = Mathf::Repeat(rad * Mathf::Rad2Deg, 360.0f);
    // A tiny negative angle can round up to 360 itself, which belongs at 0.
    return d >= 360.0f ? 0.0f : d;
}
}  // namespace

// R = Ry * Rx * Rz; the angles are read back from the matrix. The x angle's sine tells whether the
// y angle comes from the matrix's third column or (at a pole, where z is taken as 0) its first.
float Quaternion::poleSine() const { return Mathf::Clamp(-2 * (y * z - w * x), -1.0f, 1.0f); }

float Quaternion::eulerYRadians(float sx) const {
    // Near a pole both arguments here shrink towards 0 and give no heading, hence the other
    // column. The threshold must match the one in eulerAngles().
    if (std::fabs(sx) < 0.99999f) return std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
    return std::atan2(-(2 * (x * z - w * y)), 1 - 2 * (y * y + z * z));
}

float Quaternion::eulerY() const { return wrapDegrees(eulerYRadians(poleSine())); }

Vector3 Quaternion::eulerAngles() const {
    float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
    float sx = poleSine();
    float ex, ez;
    if (std::fabs(sx) < 0.99999f) {
        ex = std::asin(sx);
        ez = std::atan2(m10, m11);
    } else {
        // At a pole y and z turn about the same line, so z is 0 and y carries the whole turn.
        ex = sx > 0 ? Mathf::PI / 2 : -Mathf::PI / 2;
        ez = 0;
    }
    return {wrapDegrees(ex), wrapDegrees(eulerYRadians(sx)), wrapDegrees(ez)};
}

}  // namespace flume
