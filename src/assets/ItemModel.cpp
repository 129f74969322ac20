/*
 * Assembles a wearable item from small coloured pieces placed in head space. build() creates an
 * empty root, looks the item's model name up in kKinds and hands the root to the matching
 * function, which hangs the pieces under it. The meshes come from the shared cache by key, while
 * colours are set per piece, so items of one kind can differ in colour and still share shapes.
 * Positions are tuned so that neighbouring pieces overlap or stand slightly proud of one another.
 */
#include "assets/ItemModel.h"

#include <cmath>
#include <string>

#include "assets/ModelKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshBuilder.h"

namespace flume {

namespace {

const Color kBlack{0.08f, 0.08f, 0.1f, 1};
const Color kGold{1, 0.8f, 0.15f, 1};

// The key alone picks the mesh: a second call with the same key and another radius or thickness
// gets the first mesh back. Every size therefore needs a key of its own; the same holds for
// ball().
MeshPtr disc(const char* key, float radius, float thickness) {
    return model::cached(key, [=] { return MeshBuilder::cylinder(radius, thickness, 20); });
}

MeshPtr ball(const char* key, float radius) {
    return model::cached(key, [=] { return MeshBuilder::sphere(radius, 10, 8); });
}

// Facing forwards: a disc's axis turned from y to z.
const Quaternion kFacing = Quaternion::euler(90, 0, 0);

// A baseball cap: a dome over the crown of the head, a visor to the front, a button on top.
void cap(Transform* t, const ItemDef& item) {
    model::piece("CapDome", t, model::cached("Item cap dome", [] { return model::dome(0.145f, 18, 6); }),
                 item.color, {0, 0.02f, -0.005f}, {}, {1, 0.85f, 1.04f});
    // The dome reaches z = 0.145 * 1.04 - 0.005, about 0.146, and the visor 0.135 + 0.1 * 0.9 =
    // 0.225, so some 0.08 of it shows in front while the rest is hidden inside the dome.
    model::piece("CapVisor", t, disc("Item cap visor", 0.1f, 0.012f), item.color, {0, 0.03f, 0.135f}, {},
                 {1, 1, 0.9f});
    model::piece("CapButton", t, ball("Item cap button", 0.016f), item.color, {0, 0.145f, 0});
}

// Round sunglasses: dark lenses in a bright frame, a bridge, arms back to the ears.
void shades(Transform* t, const ItemDef& item) {
    const Color frame{1, 0.35f, 0.6f, 1};
    MeshPtr lens = disc("Item shades lens", 0.042f, 0.012f);
    MeshPtr rim = model::cached("Item shades rim", [] { return MeshBuilder::torus(0.044f, 0.008f, 20, 6); });
    // A unit cube, so a piece's scale is its size; the arms and the bridge share it.
    MeshPtr bar = model::cached("Item shades bar", [] { return MeshBuilder::box({1, 1, 1}); });
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 at{0.05f * side, 0.025f, 0.127f};
        model::piece("ShadesLens", t, lens, item.color, at, kFacing);
        model::piece("ShadesRim", t, rim, frame, at, kFacing);
        // The yaw is mirrored with the side: the front end of an arm turns inwards to the frame
        // and the back end outwards, round the head.
        model::piece("ShadesArm", t, bar, frame, {0.125f * side, 0.03f, 0.045f},
                     Quaternion::euler(0, -8 * side, 0), {0.01f, 0.012f, 0.17f});
    }
    model::piece("ShadesBridge", t, bar, frame, {0, 0.035f, 0.135f}, {}, {0.025f, 0.01f, 0.01f});
}

// A diving mask over the eyes on a strap round the head, and the snorkel up beside it.
void snorkel(Transform* t, const ItemDef& item) {
    MeshPtr block = model::cached("Item snorkel block", [] { return MeshBuilder::box({1, 1, 1}); });
    model::piece("MaskFrame", t, block, kBlack, {0, 0.03f, 0.118f}, {}, {0.19f, 0.085f, 0.035f});
    auto glass = Material::create("MaskGlass", {0.6f, 0.9f, 1, 1});
    glass->emission = Color{0.15f, 0.25f, 0.3f, 1};
    // The front of the glass is at 0.134 + 0.005 = 0.139 and that of the frame at 0.118 + 0.0175 =
    // 0.1355. Keep the glass ahead, or the frame covers it.
    model::piece("MaskGlass", t, block, glass, {0, 0.03f, 0.134f}, {}, {0.16f, 0.06f, 0.01f});
    MeshPtr strap =
        model::cached("Item snorkel strap", [] { return MeshBuilder::torus(0.133f, 0.012f, 28, 6); });
    model::piece("MaskStrap", t, strap, kBlack, {0, 0.03f, 0}, Quaternion::euler(-8, 0, 0));
    MeshPtr pipe = model::cached("Item snorkel pipe", [] {
        return model::tube(0.017f,
                           {{0.03f, -0.08f, 0.125f},
                            {0.1f, -0.07f, 0.1f},
                            {0.148f, -0.02f, 0.05f},
                            {0.155f, 0.1f, 0.01f},
                            {0.15f, 0.27f, -0.01f}},
                           10);
    });
    model::piece("SnorkelPipe", t, pipe, item.color, {});
    // A tube's ends are open, so this ball, wider than the pipe (0.026 against 0.017), closes the
    // upper one.
    model::piece("SnorkelTop", t, ball("Item snorkel top", 0.026f), Color{1, 0.5f, 0.1f, 1},
                 {0.15f, 0.275f, -0.01f});
}

// A white captain's hat: a wide flat top over a black band, a black peak, a gold badge.
void captainHat(Transform* t, const ItemDef& item) {
    model::piece("HatCrown", t, disc("Item hat crown", 0.136f, 0.1f), item.color, {0, 0.1f, 0});
    model::piece("HatTop", t, disc("Item hat top", 0.158f, 0.03f), item.color, {0, 0.16f, 0.01f},
                 Quaternion::euler(-6, 0, 0));
    // The radius is 0.003 more than the crown's 0.136; at the same radius the two surfaces would
    // coincide and flicker.
    model::piece("HatBand", t, disc("Item hat band", 0.139f, 0.035f), kBlack, {0, 0.07f, 0});
    model::piece("HatPeak", t, disc("Item hat peak", 0.095f, 0.012f), kBlack, {0, 0.055f, 0.125f},
                 Quaternion::euler(12, 0, 0), {1, 1, 0.85f});
    // Centred on the crown's front surface and flattened in depth, so half of the badge is sunk
    // in.
    model::piece("HatBadge", t, ball("Item hat badge", 0.026f), kGold, {0, 0.105f, 0.136f}, {},
                 {1, 1, 0.45f});
}

// A gold crown: a band with points round its top and red jewels in front.
void crown(Transform* t, const ItemDef& item) {
    model::piece("CrownBand", t, disc("Item crown band", 0.118f, 0.065f), item.color, {0, 0.13f, 0});
    MeshPtr point = model::cached("Item crown point", [] { return model::cone(0.03f, 0.075f, 8); });
    MeshPtr tip = ball("Item crown tip", 0.013f);
    for (int k = 0; k < 6; ++k) {
        // Six points 60 degrees apart, starting at the front: k = 0 gives (0, 0.1) in x and z, k =
        // 1 about (0.087, 0.05).
        const float a = static_cast<float>(k) * 60 * Mathf::Deg2Rad;
        const Vector3 at{0.1f * std::sin(a), 0.16f, 0.1f * std::cos(a)};
        model::piece("CrownPoint", t, point, item.color, at);
        // The cone is 0.075 high, so a ball 0.078 above its base sits on the tip.
        model::piece("CrownTip", t, tip, item.color, at + Vector3{0, 0.078f, 0});
    }
    MeshPtr jewel = ball("Item crown jewel", 0.018f);
    for (float a : {0.0f, -50.0f, 50.0f}) {
        const float rad = a * Mathf::Deg2Rad;
        model::piece("CrownJewel", t, jewel, Color{0.9f, 0.1f, 0.2f, 1},
                     {0.12f * std::sin(rad), 0.13f, 0.12f * std::cos(rad)}, {}, {1, 1, 0.6f});
    }
}

struct Kind {
    std::string_view name;
    void (*build)(Transform*, const ItemDef&);
};
// A new model needs its function above and a row here; the name must match the content's "model"
// text exactly.
constexpr Kind kKinds[] = {
    {"cap", cap}, {"shades", shades}, {"snorkel", snorkel}, {"captainHat", captainHat}, {"crown", crown}};

}  // namespace

GameObject* ItemModel::build(const ItemDef& item, Transform* parent) {
    GameObject* go = GameObject::create(item.name.empty() ? "Item" : item.name, parent);
    // Starting from the cap gives the fallback when no row matches. The loop does not stop at a
    // match, so of two rows with one name the later would win.
    auto build = cap;
    for (const Kind& k : kKinds)
        if (k.name == item.model) build = k.build;
    build(go->transform(), item);
    return go;
}

}  // namespace flume
