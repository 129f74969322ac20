#pragma once
// Column-major 4 × 4 matrices, as a draw list carries them to the backend. The engine's world is
// left-handed (x right, y up, z forward); view() turns it into GL's right-handed eye space looking
// down -z, so the image is the same and triangles that are clockwise on screen remain the front faces.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace flume {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
    float at(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }
    const float* data() const { return m.data(); }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
                r.at(row, c) = s;
            }
        return r;
    }
    Vector3 transformPoint(Vector3 p) const {
        float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
        float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
        float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
        float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
        return w != 0 ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
    }

    // Translation × rotation × scale: an object's placement.
    static Mat4 trs(Vector3 t, Quaternion q, Vector3 s) {
        Vector3 ax = q * Vector3{1, 0, 0}, ay = q * Vector3{0, 1, 0}, az = q * Vector3{0, 0, 1};
        Mat4 r;
        const Vector3 cols[3] = {ax * s.x, ay * s.y, az * s.z};
        for (int c = 0; c < 3; ++c) {
            r.at(0, c) = cols[c].x;
            r.at(1, c) = cols[c].y;
            r.at(2, c) = cols[c].z;
        }
        r.at(0, 3) = t.x;
        r.at(1, 3) = t.y;
        r.at(2, 3) = t.z;
        return r;
    }
    // The eye space of a camera at `position` with `rotation`.
    static Mat4 view(Vector3 position, Quaternion rotation) {
        Quaternion inv = Quaternion::inverse(rotation);
        Mat4 r = trs(Vector3::zero(), inv, Vector3::one());
        Vector3 t = inv * (position * -1.0f);
        r.at(0, 3) = t.x;
        r.at(1, 3) = t.y;
        r.at(2, 3) = t.z;
        // Flip z: forward becomes -z.
        for (int c = 0; c < 4; ++c) r.at(2, c) = -r.at(2, c);
        return r;
    }
    static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
        float f = 1.0f / std::tan(fovYDegrees * 3.14159265f / 360.0f);
        Mat4 r;
        r.m.fill(0);
        r.at(0, 0) = f / aspect;
        r.at(1, 1) = f;
        r.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
        r.at(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
        r.at(3, 2) = -1;
        return r;
    }
    // Pixels with the origin at the bottom-left, y up (the UI's screen space).
    static Mat4 ortho(float width, float height) {
        Mat4 r;
        r.at(0, 0) = 2 / width;
        r.at(1, 1) = 2 / height;
        r.at(2, 2) = -1;
        r.at(0, 3) = -1;
        r.at(1, 3) = -1;
        return r;
    }
    // General inverse (for the sky's view rays); the identity for a singular matrix.
    Mat4 inverse() const;
    // The radius, once mapped by this matrix, of the sphere round the box from `lo` to `hi`.
    float boundingRadius(Vector3 lo, Vector3 hi) const { return (hi - lo).magnitude() * 0.5f * maxScale(); }
    // The largest factor by which the upper 3 × 3 stretches a length (its longest column).
    float maxScale() const {
        float longest = 0;
        for (int c = 0; c < 3; ++c) longest = std::max(longest, at(0, c) * at(0, c) + at(1, c) * at(1, c) + at(2, c) * at(2, c));
        return std::sqrt(longest);
    }
    // The normal matrix (rotation × inverse scale) of the upper 3 × 3, column-major.
    std::array<float, 9> normalMatrix() const;
    // The determinant of the upper 3 × 3: negative when the matrix mirrors.
    float determinant3() const {
        return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
               at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
               at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
    }
};

}  // namespace flume
