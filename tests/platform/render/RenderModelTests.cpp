/*
 * Exercises cameras, renderer materials and particle effects as components on live game objects.
 * The tests build objects, change settings or activation, advance frames with tick or runFor, and
 * read the outcome back from the component or from the lists kept by Camera and RenderWorld. The
 * timed particle expectations are worked out from the numbers set in effect, so a change to its
 * rate, burst, lifetime or duration changes the expected counts as well.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

class RenderModelTest : public test::EngineFixture {
protected:
    Camera* camera(const std::string& name, bool tagged) {
        auto* go = make(name);
        if (tagged) go->setTag("MainCamera");
        return go->addComponent<Camera>();
    }
    // Emits 20 particles a second for 2 seconds plus a burst of 7 at 0.5 s. Each lives 1 second,
    // so the last ones can fly until about 3 s.
    ParticleSystem* effect(const std::string& name) {
        auto* go = make(name);
        // Configured while inactive, so that activation finds playOnAwake already false and each
        // test decides when Play starts the clock.
        go->setActive(false);
        auto* p = go->addComponent<ParticleSystem>();
        p->playOnAwake = false;
        p->rateOverTime = 20;
        p->startLifetime = 1;
        p->duration = 2;
        p->looping = false;
        p->gravityModifier = 1;
        p->bursts = {{0.5f, 7}};
        go->setActive(true);
        return p;
    }
};

// A camera turned and moved projects points as it draws them: straight ahead to the centre, the
// edges of its view to the screen's edges, points behind it with z at or below 0.
TEST_F(RenderModelTest, WorldToScreenPointFollowsTheCamerasPlacementAndView) {
    Camera* cam = camera("Eye", true);
    cam->transform()->setPosition({2, 1, -3});
    // The turn takes the forward axis from +z to +x, so a point at x = 12 is 10 units in front of
    // the camera at x = 2.
    cam->transform()->setEulerAngles({0, 90, 0});  // looking along +x
    const float w = 1080, h = 1920;
    // About 5.77 units. The half width follows from the aspect: 5.77 * 1080 / 1920 is about 3.25.
    const float halfHeight = std::tan(30 * 3.14159265f / 180) * 10;  // at 10 units, fov 60
    struct Case {
        Vector3 world;
        Vector2 screen;
    } cases[] = {
        {{12, 1, -3}, {w / 2, h / 2}},
        {{12, 1 + halfHeight, -3}, {w / 2, h}},
        {{12, 1, -3 - halfHeight * w / h}, {w, h / 2}},  // the camera's right is -z when it looks along +x
    };
    for (const Case& c : cases) {
        const Vector3 p = cam->worldToScreenPoint(c.world, w, h);
        EXPECT_NEAR(p.x, c.screen.x, 0.5f) << c.world.x << " " << c.world.y << " " << c.world.z;
        EXPECT_NEAR(p.y, c.screen.y, 0.5f);
        // z is the depth along the view direction, not the straight-line distance, so the edge
        // points give 10 just as the centre does.
        EXPECT_NEAR(p.z, 10, 1e-3f);
    }
    // Seven units behind the camera.
    EXPECT_LE(cam->worldToScreenPoint({-5, 1, -3}, w, h).z, 0);
}

TEST_F(RenderModelTest, MainCameraPrefersTheTagThenTheLatestActivated) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* side = camera("Side", false);
    EXPECT_EQ(Camera::main(), side);  // untagged, but the only one
    Camera* rear = camera("Rear", true);
    Camera* front = camera("Front", true);
    // Both are tagged, so the later activation decides.
    EXPECT_EQ(Camera::main(), front);
    front->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(), rear);
    front->gameObject()->setActive(true);  // switching back makes it the live one
    EXPECT_EQ(Camera::main(), front);
    // Toggling the component counts as an activation, just as toggling the whole object did for
    // Front.
    rear->setEnabled(false);
    rear->setEnabled(true);
    EXPECT_EQ(Camera::main(), rear);
    // The list runs in order of latest activation: Side was never switched, Front came back first,
    // then Rear.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{side, front, rear}));
    Object::destroy(rear->gameObject());
    tick();
    EXPECT_EQ(Camera::main(), front);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
}

TEST_F(RenderModelTest, OwnMaterialInstanceOnFirstChange) {
    auto shared = Material::create("Slide", Color::red());
    auto* a = make("a")->addComponent<MeshRenderer>();
    auto* b = make("b")->addComponent<SpriteRenderer>();
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);
    EXPECT_FALSE(a->hasOwnMaterial());
    // Until material() is called the renderer draws with the shared object itself, hence the
    // pointer comparison.
    EXPECT_EQ(a->renderMaterial(), shared.get());

    // The first call to material() makes the renderer's own instance, so the yellow stays on this
    // renderer while the shared material and the sprite using it stay red.
    a->material()->color = Color::yellow();
    EXPECT_EQ(a->material(), a->material()) << "one instance, made once";
    EXPECT_EQ(a->material()->name, "Slide (Instance)");
    EXPECT_EQ(a->renderMaterial()->color, Color::yellow());
    EXPECT_EQ(a->sharedMaterial()->color, Color::red());
    EXPECT_EQ(b->renderMaterial()->color, Color::red());

    // Without a shared material there is nothing to copy, yet material() still gives a usable
    // white one.
    auto* bare = make("bare")->addComponent<MeshRenderer>();
    EXPECT_EQ(bare->material()->color, Color::white());
    EXPECT_EQ(RenderWorld::get().renderers().size(), 3u);
    auto* sun = make("sun")->addComponent<Light>();
    EXPECT_EQ(RenderWorld::get().lights(), std::vector<Light*>{sun});
}

TEST_F(RenderModelTest, ParticlesRepeatExactlyFromTheSameStart) {
    ParticleSystem* a = effect("Splash");
    ParticleSystem* b = effect("Splash");
    b->transform()->setPosition({5, 0, 0});
    a->Play();
    b->Play();
    tick(40);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    // Without this the loops below would pass on two empty effects.
    ASSERT_GT(a->particleCount(), 0);
    for (int i = 0; i < a->particleCount(); ++i) {
        Vector3 shifted = a->particles()[i].position + Vector3(5, 0, 0);
        // Positions get a tolerance because the 5-unit offset changes float rounding; velocities
        // don't depend on the placement and must match exactly.
        EXPECT_NEAR(Vector3::distance(shifted, b->particles()[i].position), 0, 1e-5f);
        EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
    }
    // Emitted within the cone about the forward axis, pulled down by gravity.
    for (auto& p : a->particles()) EXPECT_GT(p.position.z, 0);
}

TEST_F(RenderModelTest, NonLoopingEffectStopsItselfAfterItsDuration) {
    ParticleSystem* p = effect("Dust");
    p->stopAction = ParticleStopAction::Destroy;
    // The raw pointer dangles once the stop action has run, so the last check goes through the
    // Ref.
    Ref<ParticleSystem> ref(p);
    p->Play();
    runFor(0.5f);
    EXPECT_EQ(p->particleCount(), 10 + 7);  // the rate so far and the burst at 0.5 s
    // Now at 2 s, the end of the duration: emission is over, but particles born after 1 s have not
    // used up their lifetime.
    runFor(1.5f);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->isAlive()) << "the last particles still fly";
    runFor(1.0f);
    EXPECT_FALSE(ref) << "done: the stop action removed the effect";
}

TEST_F(RenderModelTest, StopEndsEmissionAndPauseFreezesParticles) {
    ParticleSystem* p = effect("Spray");
    // Looping, so that only Stop can end the emission.
    p->looping = true;
    p->Play();
    runFor(0.25f);
    int count = p->particleCount();
    Vector3 first = p->particles()[0].position;
    // Frames still pass at time scale 0, but the effect neither emits, ages nor moves anything.
    Time::setTimeScale(0);
    tick(30);
    EXPECT_EQ(p->particleCount(), count);
    EXPECT_EQ(p->particles()[0].position, first);
    Time::setTimeScale(1);
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    tick();
    // Stop leaves living particles to finish; with no new ones the count can only stay or fall,
    // and a full lifetime later it is 0.
    EXPECT_LE(p->particleCount(), count);
    runFor(1.0f);
    EXPECT_EQ(p->particleCount(), 0);
    p->gameObject()->setActive(false);  // a hidden effect has no particles
    p->Play();
    EXPECT_EQ(p->particleCount(), 0);
}

}  // namespace
}  // namespace flume
