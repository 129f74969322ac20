#include "assets/VehicleModel.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assets/ModelKit.h"
#include "assets/RiderFigure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshBuilder.h"

namespace flume {

namespace {

constexpr float R = VehicleModel::kRingRadius;
constexpr float r = VehicleModel::kRingTube;

const Color kGrip{0.22f, 0.22f, 0.26f, 1};
const Color kWhite{0.97f, 0.97f, 0.95f, 1};

Color mix(Color a, Color b, float t) {
    return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t), 1};
}

// Heading in degrees (0 = +z, 90 = +x) of a point of the ring.
float headingOf(Vector3 p) { return std::atan2(p.x, p.z) * Mathf::Rad2Deg; }

MeshPtr ringMesh() {
    return model::cached("Vehicle ring", [] { return MeshBuilder::torus(R, r, 32, 12); });
}

// A strap looped over the ring's tube at heading `deg`, for a hand to hold.
void handle(Transform* tube, const std::string& name, float deg) {
    MeshPtr strap = model::cached("Vehicle handle", [] {
        std::vector<Vector3> loop;
        for (int i = 0; i <= 10; ++i) {
            const float a = Mathf::PI * static_cast<float>(i) / 10;
            loop.push_back({0, 0.02f + (r + 0.035f) * std::sin(a), (r + 0.02f) * -std::cos(a)});
        }
        return model::tube(0.018f, loop, 8);
    });
    model::piece(name + "Strap", tube, strap, kGrip,
                 Vector3{std::sin(deg * Mathf::Deg2Rad), 0, std::cos(deg * Mathf::Deg2Rad)} * R,
                 Quaternion::euler(0, deg, 0));
}

// The four holds, where the rig's hands and feet rest, and the straps under the hands.
void grips(Transform* tube) {
    for (const char* side : {".L", ".R"}) {
        const std::string s = side;
        const Vector3 hand = RiderFigure::bone("Hand" + s), foot = RiderFigure::bone("Foot" + s);
        GameObject* h = GameObject::create("Handle" + s, tube);
        h->transform()->setLocalPosition(hand);
        GameObject* f = GameObject::create("FootRest" + s, tube);
        f->transform()->setLocalPosition(foot);
        handle(tube, "Handle" + s, headingOf(hand));
    }
}

// The classic: a round ring with a valve at the back.
void ring(Transform* t, const VehicleDef& v) {
    model::piece("Ring", t, ringMesh(), v.tubeColor, {});
    MeshPtr valve = model::cached("Vehicle valve", [] { return MeshBuilder::cylinder(0.035f, 0.08f, 10); });
    model::piece("Valve", t, valve, kGrip, {0, r * 0.7f, -R - r * 0.62f}, Quaternion::euler(-50, 0, 0));
}

// A fat ring of dough under a coat of icing in the vehicle's colour, with sprinkles.
void donut(Transform* t, const VehicleDef& v) {
    model::piece("Ring", t, model::cached("Vehicle dough", [] { return MeshBuilder::torus(R, r, 32, 12); }),
                 Color{0.93f, 0.72f, 0.45f, 1}, {});
    MeshPtr icing = model::cached("Vehicle icing", [] { return MeshBuilder::torus(R, r * 0.93f, 32, 12); });
    model::piece("Icing", t, icing, v.tubeColor, {0, r * 0.32f, 0}, {}, {1.02f, 0.75f, 1.02f});
    MeshPtr sprinkle =
        model::cached("Vehicle sprinkle", [] { return MeshBuilder::capsule(0.012f, 0.06f, 6, 2); });
    const Color colours[] = {{1, 0.3f, 0.4f, 1}, {1, 0.95f, 0.3f, 1}, kWhite, {0.5f, 0.35f, 1, 1}};
    for (int k = 0; k < 28; ++k) {
        const float a = static_cast<float>(k) * 360.0f / 28 + static_cast<float>(k % 3) * 4;
        const float out = R + r * 0.55f * static_cast<float>((k * 7) % 5 - 2) / 2.0f;
        const Vector3 at = Vector3{std::sin(a * Mathf::Deg2Rad), 0, std::cos(a * Mathf::Deg2Rad)} * out;
        const float lift = std::sqrt(std::max(0.0f, r * r - (out - R) * (out - R))) * 0.75f + r * 0.32f;
        model::piece("Sprinkle" + std::to_string(k), t, sprinkle, colours[k % 4],
                     at + Vector3{0, lift + 0.01f, 0},
                     Quaternion::euler(90, a + static_cast<float>(k * 53 % 180), 0));
    }
}

// A pink ring with a flamingo's neck rising from its front, its head turned back over the rider.
void flamingo(Transform* t, const VehicleDef& v) {
    model::piece("Ring", t, ringMesh(), v.tubeColor, {});
    MeshPtr neck = model::cached("Vehicle flamingo neck", [] {
        std::vector<Vector3> p;
        for (int i = 0; i <= 16; ++i) {
            const float s = static_cast<float>(i) / 16;
            // An S from the front of the ring up and back, then forward to the head.
            p.push_back({0, 0.1f + 0.95f * s, R + 0.08f + 0.22f * std::sin(s * Mathf::PI * 1.5f) - 0.1f * s});
        }
        return model::tube(0.085f, p, 12);
    });
    model::piece("Neck", t, neck, v.tubeColor, {});
    MeshPtr head = model::cached("Vehicle flamingo head", [] { return MeshBuilder::sphere(0.13f, 14, 10); });
    const Vector3 top{0, 1.05f, R + 0.02f};
    model::piece("BirdHead", t, head, v.tubeColor, top);
    MeshPtr beak = model::cached("Vehicle flamingo beak", [] { return model::cone(0.06f, 0.2f, 10); });
    model::piece("Beak", t, beak, Color{0.15f, 0.12f, 0.12f, 1}, top + Vector3{0, -0.03f, 0.11f},
                 Quaternion::euler(110, 0, 0));
    MeshPtr eye = model::cached("Vehicle flamingo eye", [] { return MeshBuilder::sphere(0.025f, 8, 6); });
    for (float side : {-1.0f, 1.0f})
        model::piece("BirdEye", t, eye, Color{0.1f, 0.1f, 0.1f, 1}, top + Vector3{0.1f * side, 0.04f, 0.05f});
}

// A ring of alternating stripes in the vehicle's colour and white, with a dark band round its top.
void twister(Transform* t, const VehicleDef& v) {
    constexpr int kStripes = 12;
    MeshPtr stripe = model::cached("Vehicle twister stripe", [] {
        // One stripe's share of the ring.
        return model::tube(r, model::arc({}, R, 0, 360.0f / kStripes, 4), 14);
    });
    for (int k = 0; k < kStripes; ++k)
        model::piece("Stripe" + std::to_string(k), t, stripe, k % 2 ? kWhite : v.tubeColor, {},
                     Quaternion::euler(0, static_cast<float>(k) * 360.0f / kStripes, 0));
    MeshPtr band =
        model::cached("Vehicle twister band", [] { return MeshBuilder::torus(R, r * 0.35f, 32, 8); });
    model::piece("Band", t, band, mix(v.tubeColor, Color{0, 0, 0, 1}, 0.35f), {0, r * 0.8f, 0}, {},
                 {1, 0.5f, 1});
}

// A dark ring with yellow lightning fins on its sides and a fin behind.
void thunder(Transform* t, const VehicleDef& v) {
    model::piece("Ring", t, ringMesh(), v.tubeColor, {});
    const Color bolt{1, 0.86f, 0.1f, 1};
    MeshPtr slab = model::cached("Vehicle fin slab", [] { return MeshBuilder::box({0.04f, 1, 1}); });
    // A zig-zag of three slabs on each side, lying flat against the outside of the ring.
    struct Zig {
        float z, y, len, tilt;
    };
    const Zig zigs[] = {{0.22f, 0.03f, 0.3f, 55}, {0.02f, 0.0f, 0.26f, -40}, {-0.2f, -0.03f, 0.3f, 55}};
    for (float side : {-1.0f, 1.0f})
        for (const Zig& z : zigs)
            model::piece("Bolt", t, slab, bolt, {side * (R + r + 0.005f), z.y, z.z},
                         Quaternion::euler(z.tilt, 0, 0), {1, 0.06f, z.len});
    MeshPtr fin = model::cached("Vehicle tail fin", [] { return model::cone(0.16f, 0.42f, 4); });
    model::piece("TailFin", t, fin, bolt, {0, r * 0.6f, -R - 0.05f}, Quaternion::euler(-30, 45, 0),
                 {0.25f, 1, 1});
    MeshPtr stud = model::cached("Vehicle stud", [] { return MeshBuilder::sphere(0.04f, 8, 6); });
    for (int k = 0; k < 8; ++k) {
        const float a = (static_cast<float>(k) * 45 + 22.5f) * Mathf::Deg2Rad;
        model::piece("Stud", t, stud, bolt,
                     Vector3{std::sin(a), 0, std::cos(a)} * R + Vector3{0, r * 0.98f, 0});
    }
}

// A golden ring wrapped in a rolling blue wave, white foam on every crest.
void wave(Transform* t, const VehicleDef& v) {
    model::piece("Ring", t, ringMesh(), v.tubeColor, {});
    constexpr int kCrests = 7;
    // Where the wave lies on the ring at heading `deg`: its angle up the tube's outer side.
    auto rise = [](float deg) {
        return (35 + 30 * std::sin(kCrests * deg * Mathf::Deg2Rad)) * Mathf::Deg2Rad;
    };
    auto onRing = [&](float deg, float out) {
        const float a = deg * Mathf::Deg2Rad, phi = rise(deg);
        return Vector3{std::sin(a), 0, std::cos(a)} * (R + (r + out) * std::cos(phi)) +
               Vector3{0, (r + out) * std::sin(phi), 0};
    };
    MeshPtr band = model::cached("Vehicle wave band", [&] {
        std::vector<Vector3> p;
        for (int i = 0; i <= 140; ++i) p.push_back(onRing(static_cast<float>(i) * 360.0f / 140, 0.005f));
        return model::tube(0.045f, p, 10);
    });
    model::piece("Wave", t, band, Color{0.15f, 0.55f, 0.95f, 1}, {});
    MeshPtr foam = model::cached("Vehicle wave foam", [] { return MeshBuilder::sphere(0.05f, 10, 8); });
    for (int k = 0; k < kCrests; ++k) {
        // sin(kCrests * deg) peaks at deg = (90 + 360 k) / kCrests.
        const float crest = (90.0f + 360.0f * static_cast<float>(k)) / kCrests;
        model::piece("Foam", t, foam, kWhite, onRing(crest, 0.03f));
    }
}

struct Kind {
    std::string_view name;
    void (*build)(Transform*, const VehicleDef&);
};
constexpr Kind kKinds[] = {{"ring", ring},       {"donut", donut},     {"flamingo", flamingo},
                           {"twister", twister}, {"thunder", thunder}, {"wave", wave}};

}  // namespace

GameObject* VehicleModel::build(const VehicleDef& vehicle, Transform* parent) {
    GameObject* go = GameObject::create("Tube", parent);
    auto build = ring;
    for (const Kind& k : kKinds)
        if (k.name == vehicle.model) build = k.build;
    build(go->transform(), vehicle);
    grips(go->transform());
    return go;
}

}  // namespace flume
