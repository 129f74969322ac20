// The vehicles' and items' models: every shape the content may name builds, the way the rider and
// the stores use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "assets/ItemModel.h"
#include "assets/RiderFigure.h"
#include "assets/VehicleModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

using ModelsTest = test::EngineFixture;

// The world-space extent of everything drawn under `root`, as the largest distance of a mesh
// vertex from `centre`.
float reach(GameObject* root, Vector3 centre) {
    float far = 0;
    for (MeshFilter* f : root->getComponentsInChildren<MeshFilter>())
        for (Vector3 v : f->mesh->vertices)
            far = std::max(far, Vector3::distance(f->transform()->transformPoint(v), centre));
    return far;
}

TEST_F(ModelsTest, EveryVehicleShapeIsARingWithTheGripsTheRiderHolds) {
    for (std::string_view shape : kVehicleModels) {
        SCOPED_TRACE(std::string(shape));
        VehicleDef v;
        v.model = shape;
        v.tubeColor = {0.2f, 0.4f, 0.9f, 1};
        GameObject* tube = VehicleModel::build(v, make("Parent")->transform());
        EXPECT_EQ(tube->name(), "Tube");
        const auto drawn = tube->getComponentsInChildren<MeshRenderer>();
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](MeshRenderer* m) {
            return m->sharedMaterial()->color == v.tubeColor;
        })) << "drawn in the vehicle's colour";
        // Where the seated figure's hands and feet rest, so the IK holds them without a stretch.
        const std::pair<const char*, const char*> grips[] = {{"Handle.L", "Hand.L"},
                                                             {"Handle.R", "Hand.R"},
                                                             {"FootRest.L", "Foot.L"},
                                                             {"FootRest.R", "Foot.R"}};
        for (auto [grip, bone] : grips) {
            Transform* g = tube->transform()->find(grip);
            ASSERT_NE(g, nullptr) << grip;
            EXPECT_EQ(g->localPosition(), RiderFigure::bone(bone)) << grip;
        }
        EXPECT_GT(reach(tube, {}), VehicleModel::kRingRadius + VehicleModel::kRingTube - 0.02f);
    }
}

TEST_F(ModelsTest, EveryItemShapeFitsTheRidersHead) {
    for (std::string_view shape : kItemModels) {
        SCOPED_TRACE(std::string(shape));
        ItemDef item;
        item.name = "Thing";
        item.model = shape;
        GameObject* model = ItemModel::build(item, make("Head")->transform());
        EXPECT_EQ(model->name(), "Thing");
        EXPECT_GE(model->getComponentsInChildren<MeshRenderer>().size(), 1u);
        const float r = reach(model, {});
        EXPECT_GT(r, RiderFigure::kHeadRadius) << "shows outside the head";
        EXPECT_LT(r, 3 * RiderFigure::kHeadRadius) << "stays on the head";
    }
}

}  // namespace
}  // namespace flume
