/*
 * Works out the world matrix that draws one rigid piece as a skeleton moves it. place() rebuilds
 * the rest pose, finds the bone that owns each end of the piece's axis, carries both ends along
 * with their bones, and returns a matrix taking the rest axis onto the posed one. The piece's
 * Transform is read as its rest placement and stays unchanged, so the motion lives only in the
 * returned matrix.
 */
#include "platform/render/RigPose.h"

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace flume {

namespace {

float distanceToSegment(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // Clamping keeps the nearest point on the segment; one with next to no length counts as the
    // point a, which avoids dividing by zero.
    float t = len2 > 1e-12f ? std::clamp(Vector3::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).magnitude();
}

Mat4 translation(Vector3 t) { return Mat4::trs(t, Quaternion::identity(), Vector3::one()); }

// Scales by k along the unit axis u.
Mat4 stretch(Vector3 u, float k) {
    // This is the identity plus (k - 1) times u's outer product: u = (0, 1, 0) with k = 2 gives
    // the diagonal 1, 2, 1.
    Mat4 m;
    const float c[3] = {u.x, u.y, u.z};
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) m.at(r, col) = (r == col ? 1.0f : 0.0f) + (k - 1) * c[r] * c[col];
    return m;
}

struct Rest {
    std::vector<Vector3> position;  // in the animator's space
    std::vector<Quaternion> rotation;
};

// One forward pass, so a bone must be listed after its parent: it reads the parent's finished
// position and rotation.
Rest restPose(const Skeleton& sk) {
    Rest r;
    const auto& bones = sk.bones();
    r.position.resize(bones.size());
    r.rotation.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const Bone& b = bones[i];
        if (b.parent < 0) {
            r.position[i] = b.localPosition;
            r.rotation[i] = b.localRotation;
        } else {
            auto p = static_cast<std::size_t>(b.parent);
            r.position[i] = r.position[p] + r.rotation[p] * b.localPosition;
            r.rotation[i] = r.rotation[p] * b.localRotation;
        }
    }
    return r;
}

// The bone that moves a point at rest (in the animator's space).
int owner(const Skeleton& sk, const Rest& rest, Vector3 x) {
    const auto& bones = sk.bones();
    std::vector<bool> hasChild(bones.size(), false);
    for (const Bone& b : bones)
        if (b.parent >= 0) hasChild[static_cast<std::size_t>(b.parent)] = true;
    int best = 0;
    float bestDistance = 1e30f;
    // Later candidates win exact ties: they are deeper in the rig.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        // The stretch from parent to child turns with the parent, so the parent is the candidate
        // here, not bone i.
        if (bones[i].parent >= 0) {
            auto p = static_cast<std::size_t>(bones[i].parent);
            float d = distanceToSegment(x, rest.position[p], rest.position[i]);
            // Keeping the smaller distance stops the tolerance from adding up over a chain of near
            // ties.
            if (d <= bestDistance + 1e-4f) {
                best = bones[i].parent;
                bestDistance = std::min(d, bestDistance);
            }
        }
        if (!hasChild[i]) {
            float d = (x - rest.position[i]).magnitude();
            if (d <= bestDistance + 1e-4f) {
                best = static_cast<int>(i);
                bestDistance = std::min(d, bestDistance);
            }
        }
    }
    return best;
}

}  // namespace

Animator* RigPose::animatorAbove(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent())
        if (auto* a = p->gameObject()->getComponent<Animator>(); a && a->skeleton()) return a;
    return nullptr;
}

std::optional<Mat4> RigPose::place(const Animator& animator, const Transform& piece, const Mesh& mesh) {
    const SkeletonPtr& sk = animator.skeleton();
    const AnimatorPose& pose = animator.pose();
    if (!sk || sk->boneCount() == 0 || pose.worldPositions.size() != sk->boneCount() || mesh.vertices.empty())
        return std::nullopt;
    const Rest rest = restPose(*sk);
    const Transform* at = animator.transform();
    const Vector3 origin = at->position();
    const Quaternion turn = at->rotation();
    const Quaternion unturn = Quaternion::inverse(turn);

    const Vector3 p = piece.position(), s = piece.lossyScale();
    const Quaternion q = piece.rotation();
    const Mat4 restMatrix = Mat4::trs(p, q, s);

    // The piece's axis: its mesh's y extent less the rounding at both ends.
    Vector3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    Vector3 centre = (lo + hi) * 0.5f;
    // A capsule 2 high and 1 wide gives 1 - 0.5 = 0.5, so its ends lie half a unit from the
    // centre; a sphere gives 0 and both ends meet.
    float half = std::max(0.0f, (hi.y - lo.y) * 0.5f - (hi.x - lo.x) * 0.5f);
    auto world = [&](Vector3 local) { return restMatrix.transformPoint(local); };
    const Vector3 a = world(centre - Vector3{0, half, 0}), b = world(centre + Vector3{0, half, 0});

    auto posed = [&](Vector3 w, int& bone) {
        Vector3 x = unturn * (w - origin);  // the animator's space
        bone = owner(*sk, rest, x);
        auto i = static_cast<std::size_t>(bone);
        // Expressed in the bone's rest frame, the offset swings with the bone once the posed
        // rotation is applied.
        Vector3 offset = Quaternion::inverse(rest.rotation[i]) * (x - rest.position[i]);
        return pose.worldPositions[i] + pose.worldRotations[i] * offset;
    };

    int boneA = 0, boneB = 0;
    Vector3 a2 = posed(a, boneA);
    if ((b - a).magnitude() < 1e-4f) {
        auto i = static_cast<std::size_t>(boneA);
        // With no axis to aim, the piece takes its bone's whole turn since rest.
        Quaternion delta = pose.worldRotations[i] * Quaternion::inverse(turn * rest.rotation[i]);
        return translation(a2) * Mat4::trs(Vector3::zero(), delta, Vector3::one()) * translation(a * -1.0f) * restMatrix;
    }
    Vector3 b2 = posed(b, boneB);
    Vector3 from = b - a, to = b2 - a2;
    float k = from.magnitude() > 1e-6f ? to.magnitude() / from.magnitude() : 1.0f;
    Quaternion delta = Quaternion::fromToRotation(from, to);
    // Read from right to left: place at rest, bring a to the origin, turn, stretch, move to a2.
    // The stretch follows the turn because its axis is the posed one; a rest length of 1 posed to
    // 1.2 gives k = 1.2, which lands b on b2.
    return translation(a2) * stretch(to.normalized(), k) * Mat4::trs(Vector3::zero(), delta, Vector3::one()) *
           translation(a * -1.0f) * restMatrix;
}

}  // namespace flume
