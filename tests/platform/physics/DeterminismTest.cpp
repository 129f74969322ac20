// The same world with the same inputs follows the same trajectory, bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ChannelMesh.h"
#include "PhysicsFixture.h"
#include "platform/core/Transform.h"
#include "platform/physics/MeshCollider.h"

namespace flume::test {
namespace {

class DeterminismTest : public PhysicsTest {
protected:
    // Builds a small course (a channel, a held tube released later and turned from code, crates
    // knocked about, a coin trigger), runs it and returns every pose of every step as raw bits.
    std::vector<std::uint32_t> run(int steps) {
        Channel ch;
        ch.length = 200;
        ch.along = 200;
        auto wet = std::make_shared<PhysicMaterial>();
        wet->friction = 0.02f;
        GameObject* track = make("Track");
        auto* mc = track->addComponent<MeshCollider>();
        mc->mesh = ch.mesh();
        mc->material = wet;
        GameObject* tube = make("Tube");
        tube->transform()->setPosition(ch.bottomAt(3) + Vector3{0, 0.3f, 0});
        auto* hull = tube->addComponent<MeshCollider>();
        hull->convex = true;
        hull->mesh = discMesh(0.6f, 0.15f);
        hull->material = wet;
        auto* rb = tube->addComponent<Rigidbody>();
        rb->mass = 70;
        rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
        rb->setIsKinematic(true);
        std::vector<GameObject*> crates;
        for (int i = 0; i < 6; ++i)
            crates.push_back(
                box("Crate", ch.bottomAt(20.0f + 8 * float(i)) + Vector3{0.3f * float(i % 3) - 0.3f, 1, 0},
                    {0.6f, 0.6f, 0.6f}, 5));
        GameObject* coin = ball("Coin", ch.bottomAt(40) + Vector3{0, 0.5f, 0}, 0.5f);
        coin->getComponent<SphereCollider>()->isTrigger = true;
        auto* log = tube->addComponent<EventLog>();

        std::vector<std::uint32_t> bits;
        auto record = [&](float f) {
            std::uint32_t u;
            std::memcpy(&u, &f, 4);
            bits.push_back(u);
        };
        for (int i = 0; i < steps; ++i) {
            if (i == 50) rb->setIsKinematic(false);
            if (i % 200 < 60) {
                Vector3 e = tube->transform()->eulerAngles();
                tube->transform()->setEulerAngles({e.x, e.y + 60 * kStep, e.z});
            }
            step();
            for (GameObject* g : crates) {
                Vector3 p = g->transform()->position();
                Quaternion q = g->transform()->rotation();
                for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) record(f);
            }
            Vector3 p = tube->transform()->position();
            Vector3 v = rb->velocity();
            for (float f : {p.x, p.y, p.z, v.x, v.y, v.z}) record(f);
        }
        record(float(log->lines.size()));
        // The run did what it is for: the tube went down the channel, through the coin, into crates.
        EXPECT_GT(tube->transform()->position().z, 60.0f);
        EXPECT_EQ(log->count("enter Coin"), 1);
        EXPECT_GE(log->count("collision Crate"), 1);
        return bits;
    }
};

TEST_F(DeterminismTest, TwoRunsOfThreeThousandStepsAreIdentical) {
    const auto first = run(3000);
    engine.reset();
    engine = std::make_unique<Engine>();
    const auto second = run(3000);
    ASSERT_EQ(first.size(), second.size());
    std::size_t firstDifference = first.size();
    for (std::size_t i = 0; i < first.size(); ++i)
        if (first[i] != second[i]) {
            firstDifference = i;
            break;
        }
    EXPECT_EQ(firstDifference, first.size()) << "runs part at value " << firstDifference;
}

}  // namespace
}  // namespace flume::test
