#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/KeptPicture.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/UiCover.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

constexpr int kWidth = 270, kHeight = 480;

// Draw lists built from a small scene, as the player's renderer builds them, with no GL anywhere.
class DrawListTest : public test::EngineFixture {
public:
    DrawListTest() { UiSystem::current().setScreenSize(kWidth, kHeight); }
    const DrawList& build(bool covered = false) { return lists.build(kWidth, kHeight, covered); }
    void addCamera() {
        GameObject* cam = make("Main Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 1, -6});
        cam->addComponent<Camera>();
    }
    MeshRenderer* addMesh(Vector3 at, Color c, Mesh mesh, ShaderKind shader = ShaderKind::Lit) {
        GameObject* go = make("Thing");
        go->transform()->setPosition(at);
        go->addComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(std::move(mesh));
        auto* r = go->addComponent<MeshRenderer>();
        r->setSharedMaterial(Material::create("M", c, shader));
        return r;
    }
    MeshRenderer* addBox(Vector3 at, Color c = {0.8f, 0.2f, 0.2f, 1}, Vector3 size = {1, 1, 1}) {
        return addMesh(at, c, MeshBuilder::box(size));
    }
    Light* addPointLight(const char* name = "Lamp") {
        GameObject* lamp = make(name);
        auto* light = lamp->addComponent<Light>();
        light->type = LightType::Point;
        return light;
    }
    DrawListBuilder lists;
};

std::vector<const DrawItem*> allItems(const ScenePicture& p) {
    std::vector<const DrawItem*> all;
    for (const auto* items : {&p.smallSolids, &p.opaque, &p.largeSolids, &p.translucent})
        for (const DrawItem& d : *items) all.push_back(&d);
    return all;
}

// What is out of view is left out: a solid behind the camera as a whole, a long strip's pieces
// beyond the edges of the view, while the pieces in view that follow each other are one draw.
TEST_F(DrawListTest, WhatLiesOutOfViewIsLeftOut) {
    addCamera();
    addBox({0, 1, -20});
    // A strip 400 m long along x, crossing the view 6 m ahead: many pieces, few in view.
    std::vector<SweepPoint> path;
    for (int i = 0; i <= 400; ++i) path.push_back({{-200.0f + i, 0, 0}});
    MeshRenderer* strip = addMesh({0, 0, 0}, {0.5f, 0.5f, 0.5f, 1}, MeshBuilder::sweep({{-1, 0}, {1, 0}}, path));
    const DrawList& list = build();
    ASSERT_TRUE(list.sceneShown);
    ASSERT_TRUE(list.picture.hasCamera);
    const auto items = allItems(list.picture);
    ASSERT_EQ(items.size(), 1u);
    const DrawItem& run = *items[0];
    const MeshShape& shape = *run.mesh;
    EXPECT_EQ(shape.mesh, strip->getComponent<MeshFilter>()->mesh.get());
    ASSERT_GT(shape.pieces.size(), 4u);
    EXPECT_GT(run.count, 0);
    EXPECT_LT(run.count, shape.indexCount / 2);
    EXPECT_EQ(list.culled, 1 + static_cast<int>(shape.pieces.size()) - static_cast<int>(run.count / shape.pieces[0].count));
}

// Which draw each thing becomes: small lit solids join the batch drawn first, large ones the
// batch drawn after the other opaque items; the slides' water comes first of those, nearest first
// after it; see-through things, colours a batch cannot keep, open meshes and everything under a
// point light are drawn one by one, each in the mode its surface asks for.
TEST_F(DrawListTest, EachThingIsDrawnInTheBatchAndModeItsSurfaceAsks) {
    struct Case {
        const char* name;
        std::function<void(DrawListTest&)> scene;
        std::vector<ShaderMode> small, opaque, large, translucent;
    };
    using M = ShaderMode;
    const Case cases[] = {
        {"a small solid", [](DrawListTest& t) { t.addBox({0, 1, 0}); }, {M::SolidBatch}, {}, {}, {}},
        {"a wall", [](DrawListTest& t) { t.addBox({0, 1, 10}, {0.5f, 0.5f, 0.5f, 1}, {9, 9, 0.5f}); }, {}, {}, {M::SolidBatch}, {}},
        {"see-through", [](DrawListTest& t) { t.addBox({0, 1, 0}, {1, 1, 1, 0.5f}); }, {}, {}, {}, {M::Lit}},
        {"a colour past 1", [](DrawListTest& t) { t.addBox({0, 1, 0}, {1.6f, 0.2f, 0.2f, 1}); }, {}, {M::LitSolid}, {}, {}},
        {"an open mesh", [](DrawListTest& t) { t.addMesh({0, 1, 0}, {0.5f, 0.5f, 0.5f, 1}, MeshBuilder::plane(1, 1)); }, {}, {M::Lit}, {}, {}},
        {"water before what is nearer",
         [](DrawListTest& t) {
             t.addMesh({0, 0, 0}, {1, 1, 1, 1}, MeshBuilder::plane(1, 1), ShaderKind::Unlit);
             t.addMesh({0, 0, 8}, {0, 0, 1, 1}, MeshBuilder::plane(1, 1), ShaderKind::Water);
         },
         {}, {M::Water, M::Unlit}, {}, {}},
        {"under a point light",
         [](DrawListTest& t) {
             t.addPointLight();
             t.addBox({0, 1, 0});
             t.addBox({0, 1, 10}, {0.5f, 0.5f, 0.5f, 1}, {9, 9, 0.5f});
         },
         {}, {M::Lit, M::Lit}, {}, {}},
        {"translucent by material", [](DrawListTest& t) { t.addMesh({0, 1, 0}, {1, 1, 1, 1}, MeshBuilder::box(), ShaderKind::Transparent); }, {}, {}, {}, {M::TranslucentLit}},
    };
    auto modes = [](const std::vector<DrawItem>& items) {
        std::vector<ShaderMode> m;
        for (const DrawItem& d : items) m.push_back(d.mode);
        return m;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        engine = std::make_unique<Engine>();
        UiSystem::current().setScreenSize(kWidth, kHeight);
        addCamera();
        c.scene(*this);
        tick();
        const ScenePicture& p = build().picture;
        EXPECT_EQ(modes(p.smallSolids), c.small);
        EXPECT_EQ(modes(p.opaque), c.opaque);
        EXPECT_EQ(modes(p.largeSolids), c.large);
        EXPECT_EQ(modes(p.translucent), c.translucent);
        for (const DrawItem* d : allItems(p)) {
            EXPECT_EQ(d->frontsOnly, d->mesh->closed && d->color.a >= 0.999f && d->mode != M::TranslucentLit);
            // What the programs with point lights cannot draw is never asked of them.
            if (!p.points.empty()) {
                EXPECT_TRUE(shaderModeRow(d->mode).pointLights);
            }
        }
    }
    // With batching off, the small solid is drawn on its own.
    lists.setBatching(false);
    engine.reset();
    engine = std::make_unique<Engine>();
    UiSystem::current().setScreenSize(kWidth, kHeight);
    addCamera();
    addBox({0, 1, 0});
    EXPECT_EQ(modes(build().picture.opaque), std::vector<ShaderMode>{M::LitSolid});
}

// The key of a picture is that of everything it is drawn from: the same scene twice gives the same
// key, and any change a player could see gives another; a placement alone (or the water's clock)
// keeps the layout, while what is drawn, its colours and the view change that too.
TEST_F(DrawListTest, PictureKeyChangesWithAnythingThePictureShows) {
    addCamera();
    MeshRenderer* box = addBox({0, 1, 0});
    GameObject* sun = make("Sun");
    sun->transform()->setEulerAngles({50, -30, 0});
    sun->addComponent<Light>();
    tick();
    const PictureKey first = build().key;
    EXPECT_EQ(build().key, first);

    struct Change {
        const char* name;
        std::function<void()> apply, undo;
        bool layoutToo;
    };
    GameObject* root = make("Canvas");
    root->addComponent<Canvas>();
    RectTransform* veilRect = RectTransform::create("Veil", root->transform());
    veilRect->stretch();
    auto* veil = veilRect->gameObject()->addComponent<Image>();
    veil->color = Color{0, 0, 0, 0};
    tick();
    const PictureKey bare = build().key;
    // An invisible veil is no veil; the tick moved only the water's clock.
    EXPECT_EQ(bare.layout, first.layout);
    EXPECT_NE(bare.exact, first.exact);
    const Change changes[] = {
        {"the box moves", [&] { box->transform()->setPosition({0.2f, 1, 0}); }, [&] { box->transform()->setPosition({0, 1, 0}); }, false},
        {"its colour", [&] { box->material()->color = Color{0.2f, 0.8f, 0.2f, 1}; }, [&] { box->material()->color = Color{0.8f, 0.2f, 0.2f, 1}; }, true},
        {"its glow", [&] { box->material()->emission = Color{0.3f, 0, 0, 1}; }, [&] { box->material()->emission.reset(); }, true},
        {"the sun", [&] { sun->transform()->setEulerAngles({40, -30, 0}); }, [&] { sun->transform()->setEulerAngles({50, -30, 0}); }, true},
        {"a point light", [&] { addPointLight("Lamp2"); }, [&] { Object::destroyImmediate(GameObject::find("Lamp2")); }, true},
        {"a veil", [&] { veil->color = Color{0, 0, 0.2f, 0.5f}; }, [&] { veil->color = Color{0, 0, 0, 0}; }, true},
        {"the box hidden", [&] { box->gameObject()->setActive(false); }, [&] { box->gameObject()->setActive(true); }, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        const PictureKey changed = build().key;
        EXPECT_NE(changed.exact, bare.exact);
        EXPECT_EQ(changed.layout != bare.layout, c.layoutToo);
        c.undo();
        EXPECT_EQ(build().key, bare);
    }
    // A window of another size draws another picture.
    EXPECT_NE(lists.build(kWidth + 10, kHeight).key, bare);
}

// The kept picture is shown while the frames' keys say nothing changed; a moving scene at the
// window's size goes straight to the window, and once it stands still it is drawn into the picture,
// which then stands for it. Paused, the layout alone decides.
TEST(KeptPictureTest, PictureStandsWhileNothingChanges) {
    auto frame = [](std::uint64_t exact, std::uint64_t layout, bool windowSized = true, bool paused = false) {
        DrawList list;
        list.sceneShown = true;
        list.width = list.picture.width = 100;
        list.height = list.picture.height = windowSized ? 200 : 150;
        list.height = 200;
        list.key = {exact, layout};
        list.timeStands = paused;
        return list;
    };
    using Show = KeptPicture::Show;
    KeptPicture kept;
    EXPECT_EQ(kept.choose(frame(1, 1)), Show::Window);
    EXPECT_EQ(kept.choose(frame(1, 1)), Show::Picture);
    kept.hold({1, 1});
    EXPECT_EQ(kept.choose(frame(1, 1)), Show::Kept);
    EXPECT_EQ(kept.choose(frame(2, 1)), Show::Window);  // moved: the kept picture is given up
    EXPECT_EQ(kept.choose(frame(1, 1)), Show::Window);  // and not shown again when it moves back
    EXPECT_EQ(kept.choose(frame(1, 1)), Show::Picture);
    kept.hold({1, 1});
    // Paused: a hair's move keeps the picture, a new thing in view does not.
    EXPECT_EQ(kept.choose(frame(3, 1, true, true)), Show::Kept);
    EXPECT_EQ(kept.choose(frame(4, 2, true, true)), Show::Window);
    // A picture smaller than the window is drawn at once, and kept.
    EXPECT_EQ(kept.choose(frame(5, 5, false)), Show::Picture);
    kept.hold({5, 5});
    EXPECT_EQ(kept.choose(frame(5, 5, false)), Show::Kept);
    kept.drop();
    EXPECT_EQ(kept.choose(frame(5, 5, false)), Show::Picture);
}

// The UI decides whether the scene shows: an opaque panel over the whole screen, or the caller's
// own layer covering it, leaves nothing of the scene to draw.
TEST_F(DrawListTest, SceneUnderACoveringPanelIsNotDrawn) {
    addCamera();
    addBox({0, 1, 0});
    tick();
    EXPECT_TRUE(build().sceneShown);
    const DrawList& covered = build(true);
    EXPECT_FALSE(covered.sceneShown);
    EXPECT_TRUE(covered.ui.empty());
    GameObject* root = make("Canvas");
    root->addComponent<Canvas>();
    RectTransform* panel = RectTransform::create("Panel", root->transform());
    panel->stretch();
    panel->gameObject()->addComponent<Image>()->color = Color::black();
    RectTransform* label = RectTransform::create("Above", root->transform());
    label->gameObject()->addComponent<Image>();
    tick();
    const DrawList& list = build();
    EXPECT_FALSE(list.sceneShown);
    ASSERT_EQ(list.ui.size(), 2u);
    EXPECT_EQ(list.uiFrom, 0u);
    EXPECT_TRUE(allItems(list.picture).empty());
}

// Opaque bars across the whole width, from the bottom and top edges, hide the scene's rows under
// them; anything see-through, narrower, part-filled or floating leaves the rows open.
TEST(UiCoverTest, OpenRowsAreThoseNoOpaqueBarCovers) {
    struct Bar {
        Rect rect;
        float alpha;
        float fill;
    };
    struct Case {
        const char* name;
        std::vector<Bar> bars;
        int bottom, top;
    } cases[] = {
        {"none", {}, 0, 480},
        {"bottom bar", {{{0, 0, 270, 100.5f}, 1, 1}}, 100, 480},
        {"top bar", {{{0, 400.5f, 270, 79.5f}, 1, 1}}, 0, 401},
        {"bar on the bottom bar", {{{0, 100, 270, 50}, 1, 1}, {{-5, -5, 280, 105}, 1, 1}}, 150, 480},
        {"see-through", {{{0, 0, 270, 100}, 0.5f, 1}}, 0, 480},
        {"narrower", {{{1, 0, 269, 100}, 1, 1}}, 0, 480},
        {"part-filled", {{{0, 0, 270, 100}, 1, 0.5f}}, 0, 480},
        {"floating", {{{0, 50, 270, 100}, 1, 1}}, 0, 480},
        {"everything", {{{0, 0, 270, 300}, 1, 1}, {{0, 250, 270, 230}, 1, 1}}, 480, 480},
    };
    std::vector<std::unique_ptr<Image>> images;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UiDrawItem> items;
        for (const Bar& b : c.bars) {
            auto image = std::make_unique<Image>();
            image->color = Color{0, 0, 0, b.alpha};
            if (b.fill < 1) {
                image->type = ImageType::Filled;
                image->setFillAmount(b.fill);
            }
            UiDrawItem item;
            item.graphic = image.get();
            item.screenRect = b.rect;
            items.push_back(item);
            images.push_back(std::move(image));
        }
        const Rows rows = UiCover::openRows(items, 270, 480);
        EXPECT_EQ(rows.bottom, c.bottom);
        EXPECT_EQ(rows.top, c.top);
    }
}

}  // namespace
}  // namespace flume
