#include "platform/render/DrawList.h"

#include <cstring>
#include <type_traits>

namespace flume {

namespace {

// FNV-1a over the values a picture is drawn from. Each type is taken apart with a structured
// binding of all its members, which stops compiling when a member is added: nothing drawn can be
// left out of the key by oversight.
class Hash {
public:
    template <class T>
        requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    void add(T v) {
        unsigned char b[sizeof v];
        std::memcpy(b, &v, sizeof v);
        for (unsigned char c : b) h_ = (h_ ^ c) * 1099511628211ull;
    }
    void add(Vector3 v) {
        const auto& [x, y, z] = v;
        add(x), add(y), add(z);
    }
    void add(Color c) {
        const auto& [r, g, b, a] = c;
        add(r), add(g), add(b), add(a);
    }
    void add(const Mat4& m) {
        const auto& [cells] = m;
        for (float f : cells) add(f);
    }
    void add(const MeshShape* mesh) { add(mesh ? mesh->id : 0); }
    void add(Rows r) {
        const auto& [bottom, top] = r;
        add(bottom), add(top);
    }
    void add(const Veil& v) {
        const auto& [index, color] = v;
        add(index), add(color);
    }
    void add(const PointLight& l) {
        const auto& [position, color, range] = l;
        add(position), add(color), add(range);
    }
    void add(const ShadowDraw& s) {
        const auto& [model, strength] = s;
        add(model), add(strength);
    }
    void add(const ParticleVertex& v) {
        const auto& [x, y, z, cx, cy, r, g, b, a] = v;
        for (float f : {x, y, z, cx, cy, r, g, b, a}) add(f);
    }
    template <class T>
    void add(const std::vector<T>& items) {
        add(items.size());
        for (const T& item : items) add(item);
    }
    std::uint64_t get() const { return h_; }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

// The layout takes what is drawn, in what colours, from what view; the exact key adds where
// everything stands (placements, shadows, particles) and the water's clock.
void addView(Hash& layout, Hash& exact, const SceneView& v) {
    const auto& [view, projection, viewProjection, cameraPosition, cameraRight, cameraUp, cameraForward, tanHalfFov,
                 aspect, sunDirection, sunColor, skyAmbient, groundAmbient, horizon, zenith, fogDensity, time] = v;
    for (const Mat4* m : {&view, &projection, &viewProjection}) layout.add(*m);
    for (Vector3 d : {cameraPosition, cameraRight, cameraUp, cameraForward, sunDirection}) layout.add(d);
    for (Color c : {sunColor, skyAmbient, groundAmbient, horizon, zenith}) layout.add(c);
    for (float f : {tanHalfFov, aspect, fogDensity}) layout.add(f);
    exact.add(time);
}

void addItems(Hash& layout, Hash& exact, const std::vector<DrawItem>& items) {
    layout.add(items.size());
    for (const DrawItem& d : items) {
        const auto& [mesh, first, count, mode, frontsOnly, color, emission, model] = d;
        layout.add(mesh), layout.add(first), layout.add(count), layout.add(mode), layout.add(frontsOnly);
        layout.add(color), layout.add(emission);
        exact.add(model);
    }
}

}  // namespace

PictureKey ScenePicture::key() const {
    Hash layout, exact;
    const auto& [pictureWidth, pictureHeight, pictureRows, pictureVeils, camera, sceneView, pointLights, small, opaqueItems,
                 large, quad, shadowDraws, translucentItems, particleVertices] = *this;
    layout.add(pictureWidth), layout.add(pictureHeight), layout.add(pictureRows), layout.add(pictureVeils);
    layout.add(camera);
    addView(layout, exact, sceneView);
    layout.add(pointLights);
    for (const auto* items : {&small, &opaqueItems, &large, &translucentItems}) addItems(layout, exact, *items);
    layout.add(quad);
    exact.add(shadowDraws);
    exact.add(particleVertices);
    // The exact key is the layout's and more.
    exact.add(layout.get());
    return {exact.get(), layout.get()};
}

}  // namespace flume
