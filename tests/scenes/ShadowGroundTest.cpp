// The ground a figure's shadow falls on, found by the scene: past the figure's own colliders, and
// none where nothing lies below.
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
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

// Over a slide the ground is read from the track's own triangles: the same surface a ray finds on
// the slide's collider, along shipped slides, across the floor and up the walls.
class SlideSurfaceTest : public test::EngineFixture {};

TEST_F(SlideSurfaceTest, TheTracksOwnSurfaceBelowIsWhereARayMeetsTheSlide) {
    std::string error;
    auto content = GameContent::load(ContentLoader::defaultDirectory(), error);
    ASSERT_TRUE(content) << error;
    for (std::size_t level : {0u, 7u, 14u}) {
        const TrackGeometry& track = content->track(level);
        GameObject* slide = make("Slide " + std::to_string(level));
        slide->addComponent<MeshCollider>()->mesh = track.slide;
        int compared = 0;
        const float step = (track.length - 6) / 37.3f;  // about forty places, however long the slide
        for (float along = 3; along < track.length - 3; along += step)
            for (float offset : {-1.9f, -1.1f, 0.2f, 0.6f, 1.7f}) {
                const Vector3 from = track.pointAt(along, offset, 1.2f);
                Vector3 point, normal;
                RaycastHit hit;
                const bool ray = Physics::raycast(from, Vector3::down(), hit, 5);
                const bool read = track.surfaceBelow(from, track.project(from, along), point, normal);
                ASSERT_EQ(read, ray) << "level " << level + 1 << " at " << along << " m, " << offset << " m across";
                if (!read) continue;
                ++compared;
                EXPECT_NEAR(point.y, hit.point.y, 0.01f) << "level " << level + 1 << " at " << along << " m";
                EXPECT_GT(Vector3::dot(normal, hit.normal), 0.999f) << "level " << level + 1 << " at " << along << " m";
            }
        EXPECT_GT(compared, 100) << "level " << level + 1;
        Object::destroyImmediate(slide);
    }
}

}  // namespace
}  // namespace flume
