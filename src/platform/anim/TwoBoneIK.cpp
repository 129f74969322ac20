/*
 * Bends a two-bone limb so that its end reaches for a target, working only on the values passed
 * in. The target is first blended by weight, then its distance gives the new middle joint, and
 * last the two bones are turned to fit. Degenerate input returns the current pose unchanged.
 */
#include "platform/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

namespace flume {

TwoBoneIKResult solveTwoBoneIK(Vector3 root, Vector3 middle, Vector3 end, Quaternion upperRotation,
                               Quaternion lowerRotation, Vector3 target, float weight) {
    TwoBoneIKResult r{upperRotation, lowerRotation, middle, end};
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (weight <= 0) return r;
    target = Vector3::lerp(end, target, weight);

    float upperLen = Vector3::distance(root, middle);
    float lowerLen = Vector3::distance(middle, end);
    // A bone of no length has no direction to turn and would lead to a division by zero below.
    if (upperLen < 1e-6f || lowerLen < 1e-6f) return r;

    Vector3 toTarget = target - root;
    float dist = toTarget.magnitude();
    Vector3 dir = dist > 1e-6f ? toTarget / dist : (end - root).normalized();
    // A unit direction has squared length 1, so a value under 0.5 means that neither the target
    // nor the end gave one.
    if (dir.sqrMagnitude() < 0.5f) return r;
    // Keep a hair inside full stretch and full fold so the bend plane stays defined.
    float slack = 1e-4f * (upperLen + lowerLen);
    dist = std::clamp(dist, std::fabs(upperLen - lowerLen) + slack, upperLen + lowerLen - slack);

    // The bend plane: the side the middle joint is on now.
    Vector3 bend = Vector3::projectOnPlane(middle - root, dir);
    // A straight limb has no bend side of its own, so further choices follow; the second axis
    // serves when the limb runs along the first.
    if (bend.sqrMagnitude() < 1e-10f) bend = Vector3::projectOnPlane(middle - (root + end) * 0.5f, dir);
    if (bend.sqrMagnitude() < 1e-10f) bend = Vector3::cross(dir, Vector3::right());
    if (bend.sqrMagnitude() < 1e-10f) bend = Vector3::cross(dir, Vector3::up());
    bend = bend.normalized();

    // The law of cosines gives the angle at the root. With both lengths 1 and distance 1, cosA is
    // 0.5, so the middle joint goes 0.5 along dir and about 0.87 out along bend.
    float cosA = std::clamp((upperLen * upperLen + dist * dist - lowerLen * lowerLen) / (2 * upperLen * dist),
                            -1.0f, 1.0f);
    float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    Vector3 newMiddle = root + dir * (upperLen * cosA) + bend * (upperLen * sinA);
    Vector3 newEnd = root + dir * dist;

    Quaternion upperTurn = Quaternion::fromToRotation(middle - root, newMiddle - root);
    // The upper turn carries the end joint along, so the lower turn has to cover only what
    // remains.
    Vector3 endCarried = root + upperTurn * (end - root);
    Quaternion lowerTurn = Quaternion::fromToRotation(endCarried - newMiddle, newEnd - newMiddle);

    r.upperRotation = (upperTurn * upperRotation).normalized();
    r.lowerRotation = (lowerTurn * upperTurn * lowerRotation).normalized();
    r.middle = newMiddle;
    r.end = newMiddle + lowerTurn * (endCarried - newMiddle);
    return r;
}

}  // namespace flume
