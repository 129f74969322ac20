/*
 * Turns the rest pose of the rider's skeleton into two fixed tables, the drawn pieces and the
 * ragdoll bodies, and makes scene objects from the first. Both tables take their points from
 * bone(), so they follow the rig. Each is built on first use and then shared by reference for the
 * rest of the run. dress() walks the pieces, picks those of the wanted body and places each at the
 * midpoint of its ends.
 */
#include "assets/RiderFigure.h"

#include "assets/ModelKit.h"
#include "platform/anim/Skeleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshBuilder.h"

namespace flume {

namespace {

// Adds each bone's offset to its parent's finished position in a single pass, so a parent must
// come before its children in the bone list. Only offsets are summed; a rest rotation on a bone
// would not be taken into account.
std::vector<Vector3> restPositions(const Skeleton& rig) {
    std::vector<Vector3> at(rig.boneCount());
    for (std::size_t i = 0; i < rig.boneCount(); ++i) {
        const Bone& b = rig.bones()[i];
        at[i] = (b.parent >= 0 ? at[static_cast<std::size_t>(b.parent)] : Vector3::zero()) + b.localPosition;
    }
    return at;
}

std::vector<RiderFigure::Piece> makePieces() {
    using L = RiderFigure::Look;
    auto bone = [](const char* name) { return RiderFigure::bone(name); };
    const Vector3 head = bone("Head");
    std::vector<RiderFigure::Piece> p{
        {"Torso", "Torso", bone("Hips") + Vector3{0, 0.03f, 0}, bone("Spine") + Vector3{0, 0.14f, 0.01f},
         0.15f, L::Suit},
        {"Head", "Head", RiderFigure::headCentre(), RiderFigure::headCentre(), RiderFigure::kHeadRadius,
         L::Skin},
        {"Hair",
         "Head",
         head + Vector3{0, 0.15f, -0.025f},
         head + Vector3{0, 0.15f, -0.025f},
         0.128f,
         L::Hair,
         {1.04f, 0.8f, 1.04f}},
    };
    // Negative x is the side named ".L".
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 eye = head + Vector3{0.045f * side, 0.13f, 0.115f};
        p.push_back({side < 0 ? "Eye.L" : "Eye.R", "Head", eye, eye, 0.022f, L::Eye, {1, 1.3f, 0.6f}});
    }
    for (const char* s : {".L", ".R"}) {
        const std::string x = s;
        auto b = [&](const char* name) { return bone((name + x).c_str()); };
        p.push_back({"UpperArm" + x, "UpperArm" + x, b("UpperArm"), b("LowerArm"), 0.048f, L::Skin});
        p.push_back({"Forearm" + x, "Forearm" + x, b("LowerArm"), b("Hand"), 0.042f, L::Skin});
        // The hand rides on the forearm's body, and the foot below on the shin's, so neither has
        // an entry in makeParts().
        p.push_back({"Hand" + x, "Forearm" + x, b("Hand"), b("Hand"), 0.055f, L::Skin});
        p.push_back({"Thigh" + x, "Thigh" + x, b("UpperLeg"), b("LowerLeg"), 0.074f, L::Suit});
        p.push_back({"Shin" + x, "Shin" + x, b("LowerLeg"), b("Foot"), 0.058f, L::Skin});
        p.push_back({"Foot" + x, "Shin" + x, b("Foot"), b("Foot") + Vector3{0, 0, 0.11f}, 0.045f, L::Skin});
    }
    return p;
}

// Parents are listed before their children. The masses add up to 70: 30 + 5 for torso and head,
// and 17.5 for the limbs of each side.
std::vector<RiderFigure::Part> makeParts() {
    std::vector<RiderFigure::Part> p{
        {"Torso", "", RiderFigure::bone("Hips"), 30, 0, 0},
        {"Head", "Torso", RiderFigure::bone("Head"), 5, 35, 40},
    };
    for (const char* s : {".L", ".R"}) {
        const std::string x = s;
        p.push_back({"UpperArm" + x, "Torso", RiderFigure::bone("UpperArm" + x), 2.5f, 80, 40});
        p.push_back({"Forearm" + x, "UpperArm" + x, RiderFigure::bone("LowerArm" + x), 2, 65, 15});
        p.push_back({"Thigh" + x, "Torso", RiderFigure::bone("UpperLeg" + x), 8, 55, 25});
        p.push_back({"Shin" + x, "Thigh" + x, RiderFigure::bone("LowerLeg" + x), 5, 65, 10});
    }
    return p;
}

}  // namespace

// An unknown name gives the origin with no error, so a misspelt bone shows up only as a misplaced
// piece.
Vector3 RiderFigure::bone(const std::string& name) {
    static const SkeletonPtr rig = Skeleton::rider();
    static const std::vector<Vector3> at = restPositions(*rig);
    const int i = rig->findBone(name);
    return i >= 0 ? at[static_cast<std::size_t>(i)] : Vector3::zero();
}

Vector3 RiderFigure::headCentre() { return bone("Head") + Vector3{0, 0.11f, 0.01f}; }

const std::vector<RiderFigure::Piece>& RiderFigure::pieces() {
    static const std::vector<Piece> p = makePieces();
    return p;
}

const std::vector<RiderFigure::Part>& RiderFigure::parts() {
    static const std::vector<Part> p = makeParts();
    return p;
}

Color RiderFigure::colour(Look look, Color suit) {
    switch (look) {
        case Look::Skin:
            return {1, 0.82f, 0.66f, 1};
        case Look::Suit:
            return suit;
        case Look::Hair:
            return {0.3f, 0.18f, 0.1f, 1};
        case Look::Eye:
            return {0.08f, 0.08f, 0.12f, 1};
    }
    return suit;
}

float RiderFigure::length(const Piece& p) {
    const float d = (p.b - p.a).magnitude();
    // The round caps reach one radius past each end: a foot 0.11 long with radius 0.045 gives 0.2.
    // Ends that coincide give 0, which dress() reads as a sphere.
    return d < 1e-6f ? 0 : d + 2 * p.radius;
}

std::vector<GameObject*> RiderFigure::dress(Transform* parent, Color suit, const std::string& part,
                                            Vector3 origin) {
    std::vector<GameObject*> made;
    for (const Piece& p : pieces()) {
        if (!part.empty() && p.part != part) continue;
        const float len = length(p);
        const std::string key = "Figure " + p.name;
        // The key holds only the piece's name, so names must be unique in the table; colour and
        // scale are applied per object instead.
        MeshPtr mesh = model::cached(key, [&] {
            return len > 0 ? MeshBuilder::capsule(p.radius, len, 12, 4)
                           : MeshBuilder::sphere(p.radius, 14, 10);
        });
        const Vector3 d = p.b - p.a;
        // A sphere's ends coincide, leaving no direction to turn towards.
        const Quaternion along =
            len > 0 ? Quaternion::fromToRotation(Vector3::up(), d) : Quaternion::identity();
        made.push_back(model::piece(p.name, parent, mesh, colour(p.look, suit), (p.a + p.b) * 0.5f - origin,
                                    along, p.scale));
    }
    return made;
}

}  // namespace flume
