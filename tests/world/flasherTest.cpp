// The flasher: colours and alphas at given times and speeds, the freeze at time scale 0, every
// part on one object pulsing together, and an object with none of the parts.
#include "platform/core/Time.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "support/EngineFixture.h"
#include "world/flasher.h"

namespace flume {
namespace {

constexpr float kEps = 1e-6f;
constexpr float kStep = 0.25f;  // frames of a quarter second reach every time of the table exactly

void expectColor(const Color& got, const Color& want) {
    EXPECT_NEAR(got.r, want.r, kEps);
    EXPECT_NEAR(got.g, want.g, kEps);
    EXPECT_NEAR(got.b, want.b, kEps);
    EXPECT_NEAR(got.a, want.a, kEps);
}

class flasherTest : public test::EngineFixture {
protected:
    // An object carrying all four parts and a flasher.
    GameObject* flashing(float speed) {
        GameObject* go = make("Flashing");
        sprite = go->addComponent<SpriteRenderer>();
        mesh = go->addComponent<MeshRenderer>();
        light = go->addComponent<Light>();
        group = go->addComponent<CanvasGroup>();
        f = go->addComponent<flasher>();
        f->speed = speed;
        return go;
    }
    SpriteRenderer* sprite = nullptr;
    MeshRenderer* mesh = nullptr;
    Light* light = nullptr;
    CanvasGroup* group = nullptr;
    flasher* f = nullptr;
};

TEST_F(flasherTest, ColoursAndAlphaFollowThePingPongOfTimeTimesSpeed) {
    struct Case {
        float speed;
        int frames;  // of a quarter second
        float p;
    };
    const Case cases[] = {
        {0, 4, 0},       // speed 0 never leaves the start: grey sprite, red mesh and light, alpha 0.4
        {1, 2, 0.5f},    // time 0.5
        {1, 4, 1},       // time 1: the top of the pulse
        {1, 6, 0.5f},    // time 1.5: on the way back
        {2, 5, 0.5f},    // time 1.25: x = 2.5, reduced to 0.5
        {0.5f, 8, 1},    // time 2: x = 1
        {-1, 1, 0.25f},  // x = -0.25 reduces to 1.75
    };
    const Color grey{0.5f, 0.5f, 0.5f, 1}, red{1, 0, 0, 1}, yellow{1, 235 / 255.0f, 4 / 255.0f, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", time " << c.frames * kStep);
        engine.reset();  // one engine at a time; the clock starts again at 0
        engine = std::make_unique<Engine>();
        flashing(c.speed);
        tick(c.frames, kStep);
        ASSERT_NEAR(Time::timeAsDouble(), c.frames * kStep, 1e-9);
        expectColor(sprite->material()->color, Color::lerp(grey, yellow, c.p));
        expectColor(mesh->material()->color, Color::lerp(red, yellow, c.p));
        expectColor(light->color, Color::lerp(red, yellow, c.p));
        EXPECT_NEAR(group->alpha(), 0.4f + 0.6f * c.p, kEps);
    }
    // The worked value: half way, a mesh shows (1, 0.46078432, 0.007843138, 1).
    engine.reset();
    engine = std::make_unique<Engine>();
    flashing(1);
    tick(2, kStep);
    expectColor(mesh->material()->color, {1, 0.46078432f, 0.007843138f, 1});
    EXPECT_NEAR(group->alpha(), 0.7f, kEps);
}

TEST_F(flasherTest, TheColourStaysOnTheRendererAndFreezesWithTheClockOrWhenDisabled) {
    auto shared = Material::create("Button", Color::white());
    GameObject* go = flashing(1);
    mesh->setSharedMaterial(shared);
    tick(1, kStep);
    expectColor(mesh->material()->color, {1, 0.92156863f * 0.25f, 0.015686275f * 0.25f, 1});
    EXPECT_EQ(shared->color, Color::white());  // the renderer's own copy changes, not the shared one

    Time::setTimeScale(0);
    tick(3, kStep);
    EXPECT_NEAR(group->alpha(), 0.4f + 0.6f * 0.25f, kEps);

    Time::setTimeScale(1);
    f->setEnabled(false);
    tick(1, kStep);  // time 0.5: a running flasher would show alpha 0.7
    EXPECT_NEAR(group->alpha(), 0.4f + 0.6f * 0.25f, kEps);
    f->setEnabled(true);
    tick(1, kStep);  // and enabled again it picks up the global phase, time 0.75
    EXPECT_NEAR(group->alpha(), 0.4f + 0.6f * 0.75f, kEps);
    (void)go;
}

TEST_F(flasherTest, FlashersOfOneSpeedPulseInStepAndAnObjectWithoutPartsIsLeftAlone) {
    GameObject* early = make("Early");
    auto* earlyLight = early->addComponent<Light>();
    early->addComponent<flasher>()->speed = 1;
    tick(1, kStep);
    GameObject* late = make("Late");  // starts a quarter second later, same phase from then on
    auto* lateLight = late->addComponent<Light>();
    late->addComponent<flasher>()->speed = 1;
    GameObject* bare = make("Bare");
    bare->addComponent<flasher>()->speed = 1;
    tick(1, kStep);
    expectColor(lateLight->color, earlyLight->color);
    expectColor(earlyLight->color, Color::lerp(Color::red(), Color::yellow(), 0.5f));
    EXPECT_EQ(bare->getComponent<Light>(), nullptr);
    EXPECT_EQ(bare->components().size(), 2u);  // the transform and the flasher, nothing added
}

}  // namespace
}  // namespace flume
