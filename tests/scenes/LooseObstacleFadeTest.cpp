// Knocked obstacles near the camera fade, so that none fills the picture, and are drawn as they were
// once farther again; obstacles never knocked are left alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/Content.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/ObstacleBuilder.h"
#include "scenes/glue/LooseObstacleFade.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

class LooseObstacleFadeTest : public test::EngineFixture {};

// Sets loose what it runs into as the rider does: a body of the default mass, in the contact's callback.
class Knocker : public Behaviour {
protected:
    void onCollisionEnter(const Collision& c) override {
        if (c.gameObject && c.gameObject->compareTag("Physics") && !c.gameObject->getComponent<Rigidbody>())
            c.gameObject->addComponent<Rigidbody>();
    }
};

// An obstacle rests until something runs into it; the body the knock gives it takes the mass of
// the obstacle's kind before its first step.
TEST_F(LooseObstacleFadeTest, AnObstacleKnockedInAContactTakesItsKindsMass) {
    GameObject* floor = make("Floor");
    floor->transform()->setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->size = {40, 1, 40};
    ObstacleKind heavy;
    heavy.mass = 50;
    ObstacleBuilder builder;
    GameObject* obstacle = builder.build(heavy, "Ball", {0, 0.5f, 0}, nullptr);
    GameObject* ball = make("Knocker");
    ball->transform()->setPosition({-3, 0.5f, 0});
    ball->addComponent<SphereCollider>()->radius = 0.5f;
    ball->addComponent<Knocker>();
    auto* moving = ball->addComponent<Rigidbody>();
    tick(10);
    EXPECT_EQ(obstacle->getComponent<Rigidbody>(), nullptr) << "nothing has touched it yet";
    moving->setVelocity({8, 0, 0});
    Rigidbody* knocked = nullptr;
    for (int i = 0; i < 60 && !knocked; ++i) {
        tick();
        knocked = obstacle->getComponent<Rigidbody>();
    }
    ASSERT_NE(knocked, nullptr) << "the knocker never reached the obstacle";
    tick(2);
    EXPECT_FLOAT_EQ(knocked->mass, heavy.mass);
}

TEST_F(LooseObstacleFadeTest, AKnockedObstacleFadesNearTheCameraAndIsDrawnAsBeforeAwayFromIt) {
    GameObject* floor = make("Floor");
    floor->transform()->setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->size = {40, 1, 40};
    auto* fade = make("Cameras")->addComponent<LooseObstacleFade>();
    GameObject* eye = make("Eye");
    eye->addComponent<Camera>();
    eye->setTag("MainCamera");
    ObstacleBuilder builder;
    const ObstacleKind ball;
    GameObject* knocked = builder.build(ball, "Ball", {0, 0.5f, 0}, nullptr);
    GameObject* still = builder.build(ball, "Still", {0, 0.5f, -2}, nullptr);
    const MaterialPtr drawn = knocked->getComponent<MeshRenderer>()->sharedMaterial();
    knocked->addComponent<Rigidbody>();  // the rider's knock
    tick(3);                             // its first fixed step hands it to the fade

    const struct {
        float distance;  // from the knocked ball's centre
        float alpha;     // < 0: drawn as built
    } cases[] = {{10, -1},
                 {3, (3 - fade->near) / (fade->far - fade->near)},
                 {1, 0},
                 {fade->near + 0.5f, 0.5f / (fade->far - fade->near)},
                 {10, -1}};
    for (const auto& c : cases) {
        const Vector3 at = knocked->transform()->position();
        eye->transform()->setPosition(at + Vector3{0, 0, -c.distance});
        tick();
        const auto* r = knocked->getComponent<MeshRenderer>();
        const Material* seen = r->renderMaterial();
        if (c.alpha < 0) {
            EXPECT_EQ(seen, drawn.get()) << c.distance << " m away";
        } else {
            ASSERT_NE(seen, drawn.get()) << c.distance << " m away";
            EXPECT_EQ(seen->shader, ShaderKind::Transparent) << c.distance << " m away";
            EXPECT_NEAR(seen->color.a, c.alpha, 0.05f) << c.distance << " m away";
            EXPECT_NEAR(seen->color.r, drawn->color.r, 1e-4f) << "its own colour, faded";
        }
        EXPECT_EQ(still->getComponent<MeshRenderer>()->renderMaterial(), drawn.get())
            << "never knocked, never faded (" << c.distance << " m)";
    }
    // One destroyed while faded drops out of the fade's watch (under the sanitizers, any later
    // look at it would be reported).
    eye->transform()->setPosition(knocked->transform()->position() + Vector3{0, 0, -1});
    tick();
    Object::destroy(knocked);
    tick(2);
}

}  // namespace
}  // namespace flume
