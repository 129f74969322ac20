// A tube on a long triangle-mesh channel: a minute of sliding at growing speed stays inside the
// channel, never passes through it, and runs smoothly over the triangle edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "ChannelMesh.h"
#include "PhysicsFixture.h"
#include "platform/core/Transform.h"
#include "platform/physics/MeshCollider.h"

namespace flume::test {
namespace {

class SlideTest : public PhysicsTest {
protected:
    GameObject* tube(Vector3 at, const PhysicMaterialPtr& material) {
        GameObject* go = make("Tube");
        go->transform()->setPosition(at);
        auto* hull = go->addComponent<MeshCollider>();
        hull->convex = true;
        hull->mesh = discMesh(0.6f, 0.15f);
        hull->material = material;
        auto* rb = go->addComponent<Rigidbody>();
        rb->mass = 70;
        rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
        return go;
    }
};

TEST_F(SlideTest, TubeSlidesAMinuteDownTheChannelInsideItAndSmoothly) {
    Channel ch;
    ch.length = 1200;
    ch.along = 1200;
    ch.slopeDeg = 4;
    auto wet = std::make_shared<PhysicMaterial>();
    wet->friction = 0.02f;
    GameObject* track = make("Track");
    auto* mc = track->addComponent<MeshCollider>();
    mc->mesh = ch.mesh();
    mc->material = wet;

    struct Case {
        const char* name;
        float height;      // start above the channel's bottom
        Vector3 velocity;  // at the start
        bool smooth;       // the ride must run smoothly over the edges and keep its speed
    };
    for (const Case c :
         {Case{"from rest", 0.3f, {0, 0, 0}, true}, Case{"slammed in", 2.5f, {3, -60, 0}, false}}) {
        SCOPED_TRACE(c.name);
        GameObject* go = tube(ch.bottomAt(5) + Vector3{0, c.height, 0}, wet);
        auto* rb = go->getComponent<Rigidbody>();
        rb->setVelocity(c.velocity);
        float closest = 1e9f, worstRadialSpeed = 0;
        for (int i = 0; i < 3000; ++i) {
            step();
            const Vector3 p = go->transform()->position();
            const Vector3 axis = ch.bottomAt(p.z) + Vector3{0, ch.radius, 0};
            const Vector3 out{p.x - axis.x, p.y - axis.y, 0};
            const float r = out.magnitude();
            closest = std::min(closest, ch.radius - r);
            ASSERT_LT(r, ch.radius) << "outside the channel at step " << i << ", z " << p.z;
            ASSERT_LT(p.y, axis.y) << "above the rim at step " << i;
            if (i > 100) {
                // Speed towards or away from the surface in the channel's own frame (the channel
                // sways and drops, so its axis moves sideways under a tube running along it).
                const Vector3 v = rb->velocity();
                const Vector3 axisVelocity =
                    (ch.bottomAt(p.z + 0.01f) - ch.bottomAt(p.z - 0.01f)) * (v.z / 0.02f);
                worstRadialSpeed =
                    std::max(worstRadialSpeed, std::fabs(Vector3::dot(v - axisVelocity, out / r)));
            }
        }
        const float z = go->transform()->position().z;
        std::printf(
            "%s: slid %.0f m at %.1f m/s, worst speed off the surface %.2f m/s, closest to the wall %.3f m\n",
            c.name, z, rb->velocity().magnitude(), worstRadialSpeed, closest);
        if (c.smooth) {
            // Sliding friction alone would take it 0.5 g (sin a - mu cos a) t^2; catching on the
            // triangle edges would cost a large part of that.
            const float a = 4 * 3.14159265f / 180;
            const float ideal = 0.5f * 9.81f * (std::sin(a) - 0.02f * std::cos(a)) * 60 * 60;
            EXPECT_GT(z, 0.9f * ideal);
            EXPECT_LT(worstRadialSpeed, 1.0f);
        }
        Object::destroyImmediate(go);
    }
}

TEST_F(SlideTest, AFastConvexBodyDoesNotPassThroughAThinBoard) {
    box("Board", {0, 0, 0}, {10, 0.02f, 10});
    GameObject* go = tube({0, 3, 0}, nullptr);
    go->getComponent<Rigidbody>()->setVelocity({0, -80, 0});
    step(50);
    EXPECT_GT(go->transform()->position().y, 0.0f);
}

}  // namespace
}  // namespace flume::test
