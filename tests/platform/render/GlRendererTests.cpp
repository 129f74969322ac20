#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/GlUiRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "support/OffscreenGl.h"

namespace flume {
namespace {

using test::Frame;
using test::OffscreenGl;

class GlRendererTest : public test::EngineFixture {
protected:
    Frame render(OffscreenGl& gl) {
        UiSystem::current().setScreenSize(OffscreenGl::kWidth, OffscreenGl::kHeight);
        gl.renderer.draw(OffscreenGl::kWidth, OffscreenGl::kHeight);
        gl.renderer.finish();
        Frame f;
        f.rgba = gl.read(f.width, f.height);
        return f;
    }
    void addCamera(Vector3 at = {0, 1, -6}) {
        GameObject* cam = make("Main Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition(at);
        cam->addComponent<Camera>();
        GameObject* sun = make("Sun");
        sun->transform()->setEulerAngles({50, -30, 0});
        sun->addComponent<Light>();
    }
    GameObject* addBox(Vector3 at, Color c, Vector3 size = {2, 2, 2}) {
        GameObject* box = make("Box");
        box->transform()->setPosition(at);
        box->addComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(MeshBuilder::box(size));
        box->addComponent<MeshRenderer>()->setSharedMaterial(Material::create("Red", c));
        return box;
    }
};

// How two frames of the same size differ: the largest difference of a channel, and how many
// channels differ by more than `slack`.
struct Difference {
    int largest = 0, beyondSlack = 0;
};
Difference difference(const Frame& a, const Frame& b, int slack = 0) {
    Difference d;
    for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) {
        const int c = std::abs(int(a.rgba[i]) - int(b.rgba[i]));
        d.largest = std::max(d.largest, c);
        if (c > slack) ++d.beyondSlack;
    }
    return d;
}

bool reddish(const std::uint8_t* p) { return p[0] > 90 && p[0] > p[1] * 2 && p[0] > p[2] * 2; }
bool white(const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

TEST_F(GlRendererTest, LitBoxInFrontOfTheCameraOverASkyGradient) {
    FLUME_NEED_GL(gl);
    addCamera();
    addBox({0, 1, 0}, Color{0.9f, 0.1f, 0.1f, 1});
    tick();
    Frame f = render(*gl);
    f.save("lit-box");
    const int cx = f.width / 2, cy = f.height / 2;
    // The box fills the middle, shaded by the sun; the sky around it is lighter at the horizon.
    EXPECT_GT(f.count(cx - 10, cy - 10, cx + 10, cy + 10, reddish), 380);
    EXPECT_EQ(f.count(0, f.height - 20, 20, f.height, reddish), 0);
    const std::uint8_t* top = f.at(5, f.height - 5);
    const std::uint8_t* horizon = f.at(5, cy);
    EXPECT_GT(top[2], 100);  // blue sky
    EXPECT_GT(horizon[0] + horizon[1], top[0] + top[1]);
    EXPECT_LT(gl->renderer.scene().stats().culled, 1);
}

// A point light brightens what lies within its range, in its colour; without one, the surfaces
// are drawn by the programs that leave point lights out, and look as before.
TEST_F(GlRendererTest, PointLightBrightensTheFaceItShinesOn) {
    FLUME_NEED_GL(gl);
    addCamera();
    addBox({0, 1, 0}, Color{0.5f, 0.5f, 0.5f, 1});
    tick();
    Frame unlit = render(*gl);
    GameObject* lamp = make("Lamp");
    lamp->transform()->setPosition({0, 1, -2});
    auto* light = lamp->addComponent<Light>();
    light->type = LightType::Point;
    light->color = Color{0, 1, 0, 1};
    light->intensity = 2;
    light->range = 6;
    tick();
    Frame lit = render(*gl);
    const std::uint8_t* before = unlit.at(unlit.width / 2, unlit.height / 2);
    const std::uint8_t* after = lit.at(lit.width / 2, lit.height / 2);
    EXPECT_GT(after[1], before[1] + 40);
    EXPECT_NEAR(after[0], before[0], 3);
    lamp->setActive(false);
    tick();
    Frame off = render(*gl);
    EXPECT_EQ(off.rgba, unlit.rgba);
}

TEST_F(GlRendererTest, MeshesBehindTheCameraAreCulledAndTheFrameIsTheSky) {
    FLUME_NEED_GL(gl);
    addCamera();
    addBox({0, 1, -20}, Color{0.9f, 0.1f, 0.1f, 1});
    tick();
    Frame f = render(*gl);
    EXPECT_EQ(f.count(0, 0, f.width, f.height, reddish), 0);
    EXPECT_EQ(gl->renderer.scene().stats().culled, 1);
}

// A solid's skin is drawn by its front faces alone and lit at its corners; it looks as the same
// shape drawn two-sided and lit per pixel does, mirrored or not (a mirror turns its winding on
// screen round, which must not cull its fronts or light it from the inside).
TEST_F(GlRendererTest, SolidsLookTheSameDrawnByTheirFrontsMirroredOrNot) {
    FLUME_NEED_GL(gl);
    addCamera();
    GameObject* box = addBox({0, 1, 0}, Color{0.9f, 0.1f, 0.1f, 1});
    tick();
    Frame solid = render(*gl);
    box->transform()->setLocalScale({-1, 1, 1});
    tick();
    Frame mirrored = render(*gl);
    // The same box as an open mesh: a stray triangle far off makes it no longer closed.
    Mesh open = MeshBuilder::box({2, 2, 2});
    const auto base = static_cast<std::uint32_t>(open.vertices.size());
    for (Vector3 v : {Vector3{40, 0, 40}, Vector3{40, 0.1f, 40}, Vector3{40.1f, 0, 40}}) {
        open.vertices.push_back(v);
        open.normals.push_back(Vector3::up());
        open.uvs.push_back({});
    }
    open.indices.insert(open.indices.end(), {base, base + 1, base + 2});
    box->transform()->setLocalScale({1, 1, 1});
    box->getComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(std::move(open));
    tick();
    Frame twoSided = render(*gl);
    const int cx = solid.width / 2, cy = solid.height / 2;
    for (const Frame* f : {&mirrored, &twoSided}) {
        EXPECT_NEAR(f->count(cx - 60, cy - 60, cx + 60, cy + 60, reddish), solid.count(cx - 60, cy - 60, cx + 60, cy + 60, reddish), 60);
        for (auto [x, y] : {std::pair{cx, cy}, std::pair{cx - 30, cy + 20}, std::pair{cx + 25, cy - 25}})
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(f->at(x, y)[k], solid.at(x, y)[k], 6) << x << "," << y;
    }
}

// Solids are drawn in two batches, small and large, put into world space by the renderer: a row
// of small ones, turned, stretched, mirrored and glowing, and a wall look as they do drawn one by
// one, and what cannot join (a see-through one, a colour past 1, an open mesh) is still drawn, on
// its own.
TEST_F(GlRendererTest, SmallSolidsDrawnTogetherLookAsDrawnOneByOne) {
    FLUME_NEED_GL(gl);
    addCamera({0, 1, -9});
    GameObject* first = nullptr;
    const Color colours[] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.8f, 0.2f, 1}, {0.2f, 0.3f, 0.9f, 1}, {1, 0.8f, 0.1f, 1}};
    for (int i = 0; i < 8; ++i) {
        GameObject* box = addBox({-3.5f + i, 1.6f - (i % 2) * 1.4f, 0}, colours[i % 4], {0.7f, 0.7f, 0.7f});
        if (i == 0) first = box;
        box->transform()->setEulerAngles({15.0f * i, 30.0f + 20.0f * i, 0});
        if (i == 2) box->transform()->setLocalScale({1.5f, 0.6f, 1});
        if (i == 5) box->transform()->setLocalScale({-1, 1, 1});
        if (i == 6) box->getComponent<MeshRenderer>()->material()->emission = Color{0.3f, 0.3f, 0, 1};
    }
    addBox({0, 1, 14}, Color{0.5f, 0.5f, 0.5f, 1}, {9, 9, 0.5f});  // a wall behind, in the large solids' batch
    addBox({-2, -0.6f, 1}, Color{0.9f, 0.9f, 0.9f, 0.5f});
    addBox({0, -0.6f, 1}, Color{1.6f, 0.2f, 0.2f, 1});
    GameObject* open = addBox({2, -0.6f, 1}, Color{0.2f, 0.2f, 0.2f, 1});
    open->getComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(MeshBuilder::plane(1, 1));
    // Drawn with and without the batch (a change of which draws the picture anew).
    auto compare = [&](const char* what) {
        tick();
        Frame together = render(*gl);
        together.save(what);
        const gl::SceneStats batched = gl->renderer.scene().stats();
        gl->renderer.lists().setBatching(false);
        Frame apart = render(*gl);
        const gl::SceneStats single = gl->renderer.scene().stats();
        gl->renderer.lists().setBatching(true);
        EXPECT_EQ(single.drawCalls - batched.drawCalls, 7) << what;  // eight boxes and the wall in two draws
        EXPECT_EQ(batched.triangles, single.triangles) << what;
        const Difference d = difference(apart, together, 2);
        EXPECT_LE(d.largest, 8) << what;
        EXPECT_LT(d.beyondSlack, 40) << what << ": largest difference " << d.largest;
    };
    compare("batched");
    // Moved, the batch is put together anew: no triangles of the last frame's places.
    first->transform()->setPosition({-1, 0.4f, -2});
    compare("batched-moved");
}

// A see-through veil over the whole screen, as behind a dialog, is laid on the scene's picture
// before it is stretched: the frame is the scene blended with it all the same, what lies under
// it (a button of the race below a countdown's veil) comes out veiled, the UI above it sharp,
// and a change of the veil alone draws the picture anew.
TEST_F(GlRendererTest, VeilOverTheSceneBlendsAsTheUiWouldAndIsPartOfThePicture) {
    FLUME_NEED_GL(gl);
    addCamera();
    addBox({0, 1, 0}, Color{0.9f, 0.1f, 0.1f, 1});
    gl->renderer.setMaxScenePixels(OffscreenGl::kWidth * OffscreenGl::kHeight / 9);
    tick();
    Frame bare = render(*gl);
    GameObject* root = make("Canvas");
    root->addComponent<Canvas>();
    RectTransform* under = RectTransform::create("Under", root->transform());
    under->anchorMin = under->anchorMax = {1, 0};
    under->pivot = {1, 0};
    under->anchoredPosition = {-40, 40};
    under->sizeDelta = {300, 200};
    under->gameObject()->addComponent<Image>()->color = Color{1, 1, 1, 0.5f};
    RectTransform* veilRect = RectTransform::create("Veil", root->transform());
    veilRect->stretch();
    auto* veil = veilRect->gameObject()->addComponent<Image>();
    veil->color = Color{0, 0, 0.2f, 0.5f};
    RectTransform* panel = RectTransform::create("Panel", root->transform());
    panel->anchorMin = panel->anchorMax = {0, 1};
    panel->pivot = {0, 1};
    panel->anchoredPosition = {40, -40};
    panel->sizeDelta = {300, 200};
    panel->gameObject()->addComponent<Image>()->color = Color::white();
    tick();
    Frame veiled = render(*gl);
    veiled.save("veiled");
    const int cx = bare.width / 2, cy = bare.height / 2;
    for (auto [x, y] : {std::pair{cx, cy}, std::pair{5, 5}, std::pair{bare.width - 5, bare.height / 3}}) {
        const std::uint8_t* before = bare.at(x, y);
        const std::uint8_t* after = veiled.at(x, y);
        EXPECT_NEAR(after[0], before[0] * 0.5, 2) << x << "," << y;
        EXPECT_NEAR(after[1], before[1] * 0.5, 2) << x << "," << y;
        EXPECT_NEAR(after[2], before[2] * 0.5 + 0.2 * 255 * 0.5, 2) << x << "," << y;
    }
    // Under the veil: the half-white panel over the scene, then the veil over both.
    const Rect u = under->screenRect();
    const int ux = int(u.center().x), uy = int(u.center().y);
    const std::uint8_t* scene = bare.at(ux, uy);
    const std::uint8_t* got = veiled.at(ux, uy);
    for (int k = 0; k < 3; ++k) {
        const double panelOverScene = scene[k] * 0.5 + 255 * 0.5;
        EXPECT_NEAR(got[k], panelOverScene * 0.5 + (k == 2 ? 0.2 * 255 * 0.5 : 0), 2) << k;
    }
    const Rect r = panel->screenRect();
    EXPECT_EQ(veiled.count(int(r.x) + 2, int(r.y) + 2, int(r.xMax()) - 2, int(r.yMax()) - 2, white),
              (int(r.xMax()) - int(r.x) - 4) * (int(r.yMax()) - int(r.y) - 4));
    veil->color = Color{0, 0, 0.2f, 0.8f};
    Frame darker = render(*gl);
    EXPECT_FALSE(gl->renderer.sceneReused());
    EXPECT_LT(darker.at(cx, cy)[0], veiled.at(cx, cy)[0]);
    gl->renderer.setMaxScenePixels(DrawListBuilder::kMaxScenePixels);
}

// A large window gets the scene drawn at fewer pixels and stretched: the scene is still there, a
// little softer, while the UI over it comes out exactly as at full resolution.
TEST_F(GlRendererTest, ScaledSceneIsStretchedUnderAFullResolutionUi) {
    FLUME_NEED_GL(gl);
    addCamera();
    addBox({0, 1, 0}, Color{0.9f, 0.1f, 0.1f, 1});
    GameObject* root = make("Canvas");
    root->addComponent<Canvas>();
    RectTransform* panel = RectTransform::create("Panel", root->transform());
    panel->anchorMin = panel->anchorMax = {0, 1};
    panel->pivot = {0, 1};
    panel->anchoredPosition = {40, -40};
    panel->sizeDelta = {600, 300};
    panel->gameObject()->addComponent<Image>()->color = Color::black();
    RectTransform* label = RectTransform::create("Label", panel->transform());
    label->stretch();
    auto* text = label->gameObject()->addComponent<Text>();
    text->setText("SHARP");
    text->fontSize = 120;
    text->color = Color::white();
    text->alignment = TextAnchor::MiddleCenter;
    tick();

    Frame full = render(*gl);
    gl->renderer.setMaxScenePixels(OffscreenGl::kWidth * OffscreenGl::kHeight / 9);  // a third each way
    Frame scaled = render(*gl);
    gl->renderer.setMaxScenePixels(DrawListBuilder::kMaxScenePixels);
    full.save("scene-full");
    scaled.save("scene-scaled");

    const int cx = full.width / 2, cy = full.height / 2;
    const Rect r = panel->screenRect();
    auto insidePanel = [&](int x, int y) { return x >= r.x + 2 && x < r.xMax() - 2 && y >= r.y + 2 && y < r.yMax() - 2; };
    int uiPixels = 0, uiDiffering = 0, sceneDiffering = 0;
    for (int y = 0; y < full.height; ++y)
        for (int x = 0; x < full.width; ++x) {
            const bool same = std::equal(full.at(x, y), full.at(x, y) + 3, scaled.at(x, y));
            if (insidePanel(x, y)) {
                ++uiPixels;
                uiDiffering += same ? 0 : 1;
            } else {
                sceneDiffering += same ? 0 : 1;
            }
        }
    EXPECT_GT(uiPixels, 1000);
    EXPECT_EQ(uiDiffering, 0);
    EXPECT_GT(full.count(int(r.x), int(r.y), int(r.xMax()), int(r.yMax()), white), 150);
    // The scene: the box in the middle and the sky around it, as at full resolution, but drawn anew.
    EXPECT_GT(scaled.count(cx - 10, cy - 10, cx + 10, cy + 10, reddish), 380);
    EXPECT_EQ(scaled.count(0, 0, 20, 20, reddish), 0);
    EXPECT_GT(scaled.at(full.width - 5, full.height - 5)[2], 100);
    EXPECT_GT(sceneDiffering, 0);
}

// The scene's picture is kept while nothing in the scene changes, and drawn anew when anything
// does; while time stands still, a hair's move of a pose keeps it, a new thing in view does not.
TEST_F(GlRendererTest, SceneIsDrawnAgainOnlyWhenItChanges) {
    FLUME_NEED_GL(gl);
    addCamera();
    GameObject* box = addBox({0, 1, 0}, Color{0.9f, 0.1f, 0.1f, 1});
    tick();
    // The window is no larger than the scene's picture: a new frame goes straight to it, the
    // next that looks the same into the picture, and the one after is the picture again.
    Frame first = render(*gl);
    EXPECT_FALSE(gl->renderer.sceneReused());
    Frame kept = render(*gl);
    EXPECT_FALSE(gl->renderer.sceneReused());
    Frame again = render(*gl);
    EXPECT_TRUE(gl->renderer.sceneReused());
    EXPECT_LE(difference(first, kept).largest, 1);  // the picture's copy rounds a channel here and there
    EXPECT_EQ(kept.rgba, again.rgba);

    box->transform()->setPosition({1.5f, 1, 0});
    Frame moved = render(*gl);
    EXPECT_FALSE(gl->renderer.sceneReused());
    EXPECT_NE(first.rgba, moved.rgba);

    // Paused, a pose that stirs by a hair keeps the picture; the picture of before the move,
    // though, is not shown again.
    Time::setTimeScale(0);
    box->transform()->setPosition({1.5f, 1.0005f, 0});
    EXPECT_NE(render(*gl).rgba, first.rgba);
    EXPECT_FALSE(gl->renderer.sceneReused());
    box->transform()->setPosition({1.5f, 1.001f, 0});
    render(*gl);
    EXPECT_TRUE(gl->renderer.sceneReused());
    addBox({-1.5f, 1, 0}, Color{0.1f, 0.1f, 0.9f, 1});
    tick();
    render(*gl);
    EXPECT_FALSE(gl->renderer.sceneReused());
    Time::setTimeScale(1);
}

// A large panel is drawn as its flat inside and its smoothed, rounded edges: one even colour
// with no seam where the pieces meet, its corners rounded off as a small panel's are.
TEST_F(GlRendererTest, LargePanelIsEvenInsideWithRoundedCorners) {
    FLUME_NEED_GL(gl);
    GameObject* root = make("Canvas");
    root->addComponent<Canvas>();
    RectTransform* backdrop = RectTransform::create("Backdrop", root->transform());
    backdrop->stretch();
    backdrop->gameObject()->addComponent<Image>()->color = Color::black();
    RectTransform* panel = RectTransform::create("Panel", root->transform());
    panel->anchorMin = {0.1f, 0.1f};
    panel->anchorMax = {0.9f, 0.9f};
    panel->sizeDelta = {0, 0};
    panel->gameObject()->addComponent<Image>()->color = Color{0.2f, 0.4f, 0.8f, 0.9f};
    tick();
    Frame f = render(*gl);
    f.save("large-panel");
    const Rect r = panel->screenRect();
    ASSERT_GT(r.width * r.height, 256.0f * 256.0f);  // large enough to be split
    const std::uint8_t* centre = f.at(int(r.center().x), int(r.center().y));
    auto same = [&](const std::uint8_t* p) { return std::equal(p, p + 3, centre); };
    // Everything but a corner's radius and a pixel from the edge is exactly the centre's colour.
    const int m = 12;
    const int inside = (int(r.xMax()) - int(r.x) - 2 * m) * (int(r.yMax()) - int(r.y) - 2 * m);
    EXPECT_EQ(f.count(int(r.x) + m, int(r.y) + m, int(r.xMax()) - m, int(r.yMax()) - m, same), inside);
    EXPECT_GT(centre[2], 150);
    // The corner pixel is the backdrop; the middle of each edge is the panel.
    auto black = [](const std::uint8_t* p) { return p[0] < 10 && p[1] < 10 && p[2] < 10; };
    EXPECT_TRUE(black(f.at(int(r.x), int(r.y))));
    EXPECT_TRUE(black(f.at(int(r.xMax()) - 1, int(r.yMax()) - 1)));
    EXPECT_TRUE(same(f.at(int(r.x) + 1, int(r.center().y))));
    EXPECT_TRUE(same(f.at(int(r.center().x), int(r.yMax()) - 2)));
}

TEST_F(GlRendererTest, LabelIsDrawnInsideTheRectangleItsLayoutGives) {
    FLUME_NEED_GL(gl);
    GameObject* root = make("Canvas");
    root->addComponent<Canvas>();
    RectTransform* panel = RectTransform::create("Panel", root->transform());
    panel->stretch();
    panel->gameObject()->addComponent<Image>()->color = Color::black();
    // Top-left quarter of the 1080 × 1920 canvas, 40 units in from its edges.
    RectTransform* box = RectTransform::create("Label", panel->transform());
    box->anchorMin = box->anchorMax = {0, 1};
    box->pivot = {0, 1};
    box->anchoredPosition = {40, -40};
    box->sizeDelta = {500, 300};
    auto* text = box->gameObject()->addComponent<Text>();
    text->setText("HELLO");
    text->fontSize = 120;
    text->color = Color::white();
    text->alignment = TextAnchor::MiddleCenter;
    tick();
    Frame f = render(*gl);
    f.save("label");
    Rect r = box->screenRect();
    int inside = f.count(int(r.x), int(r.y), int(r.xMax()) + 1, int(r.yMax()) + 1, white);
    int all = f.count(0, 0, f.width, f.height, white);
    EXPECT_GT(inside, 150);
    EXPECT_EQ(all, inside);
    // Centred: as much ink left of the box's middle as right of it, within a tenth.
    int left = f.count(int(r.x), int(r.y), int(r.center().x), int(r.yMax()) + 1, white);
    EXPECT_NEAR(double(left) / inside, 0.5, 0.1);
}

TEST_F(GlRendererTest, HiddenCanvasGroupAndZeroFillDrawNothing) {
    FLUME_NEED_GL(gl);
    addCamera();
    GameObject* root = make("Canvas");
    root->addComponent<Canvas>();
    RectTransform* bar = RectTransform::create("Bar", root->transform());
    bar->stretch();
    auto* image = bar->gameObject()->addComponent<Image>();
    image->color = Color{1, 0, 0, 1};
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Horizontal;
    image->setFillAmount(0.5f);
    tick();
    Frame f = render(*gl);
    // Half filled from the left.
    EXPECT_TRUE(reddish(f.at(f.width / 4, f.height / 2)));
    EXPECT_FALSE(reddish(f.at(f.width * 3 / 4, f.height / 2)));
    image->setFillAmount(0);
    f = render(*gl);
    EXPECT_EQ(f.count(0, 0, f.width, f.height, reddish), 0);
}

// The filled shapes as polygons: their area is the fill's share of the rectangle, and they start
// where the origin says.
TEST_F(GlRendererTest, FillShapesCoverTheirShareFromTheirOrigin) {
    auto area = [](const std::vector<Vector2>& p) {
        float a = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Vector2& u = p[i];
            const Vector2& v = p[(i + 1) % p.size()];
            a += u.x * v.y - v.x * u.y;
        }
        return std::abs(a) * 0.5f;
    };
    const Rect r{10, 20, 100, 60};
    struct Case {
        FillMethod method;
        int origin;
        float fill;
        Vector2 inside, outside;  // a point in the filled part and one outside it
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.3f, {15, 50}, {100, 50}},
        {FillMethod::Horizontal, 1, 0.3f, {105, 50}, {20, 50}},
        {FillMethod::Vertical, 0, 0.5f, {60, 25}, {60, 75}},
        {FillMethod::Radial360, 2, 0.25f, {70, 75}, {40, 75}},  // from the top, clockwise: the top right
        {FillMethod::Radial180, 0, 0.5f, {30, 60}, {90, 60}},   // from the bottom, clockwise: the left half
        {FillMethod::Radial90, 0, 0.5f, {20, 75}, {105, 25}},   // from the bottom-left corner, clockwise
    };
    auto contains = [](const std::vector<Vector2>& poly, Vector2 p) {
        bool in = false;
        for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
            if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
                p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
                in = !in;
        return in;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        Image image;
        image.type = ImageType::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.setFillAmount(c.fill);
        auto shape = gl::GlUiRenderer::fillShape(image, r);
        EXPECT_NEAR(area(shape), c.fill * r.width * r.height, r.width * r.height * 0.01f);
        EXPECT_TRUE(contains(shape, c.inside));
        EXPECT_FALSE(contains(shape, c.outside));
    }
}

}  // namespace
}  // namespace flume
