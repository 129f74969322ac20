// The ground a figure's shadow falls on, found by the scene: past the figure's own colliders, and
// none where nothing lies below.
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/BlobShadow.h"
#include "scenes/glue/ShadowGround.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

class ShadowGroundTest : public test::EngineFixture {
protected:
    // A floor of 10 x 10 m whose top is at y = 0, and a rider: a tube (its own collider) at y = 2
    // with the shadowed figure on it.
    void SetUp() override {
        GameObject* floor = make("Floor");
        floor->transform()->setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>()->size = {10, 1, 10};
        rider = make("Rider");
        rider->transform()->setPosition({0, 2, 0});
        rider->addComponent<SphereCollider>()->radius = 0.5f;
        GameObject* figure = make("Figure", rider->transform());
        figure->transform()->setLocalPosition({0, 0.3f, 0});
        shadow = figure->addComponent<BlobShadow>();
        figure->addComponent<ShadowGround>();
    }
    GameObject* rider = nullptr;
    BlobShadow* shadow = nullptr;
};

TEST_F(ShadowGroundTest, FallsOnWhatLiesBelowTheFigurePastItsOwnColliders) {
    tick();
    ASSERT_TRUE(shadow->ground());
    EXPECT_NEAR(shadow->ground()->point.y, 0, 1e-3f) << "on the floor, not on the rider's own tube";
    EXPECT_NEAR(shadow->ground()->normal.y, 1, 1e-3f);

    // Another object's collider between the figure and the floor takes the shadow.
    GameObject* crate = make("Crate");
    crate->transform()->setPosition({0, 0.5f, 0});
    crate->addComponent<BoxCollider>()->size = {1, 1, 1};
    tick();
    ASSERT_TRUE(shadow->ground());
    EXPECT_NEAR(shadow->ground()->point.y, 1, 1e-3f);
}

TEST_F(ShadowGroundTest, NoGroundWithinReachNoShadow) {
    tick();
    ASSERT_TRUE(shadow->ground());
    rider->transform()->setPosition({20, 2, 0});  // off the floor's edge
    tick();
    EXPECT_FALSE(shadow->ground()) << "the last ground is not kept";
    rider->transform()->setPosition({0, ShadowGround::kReach + 5, 0});  // above the floor, out of reach
    tick();
    EXPECT_FALSE(shadow->ground());
}

}  // namespace
}  // namespace flume
