// The rider as the gameplay scene builds it: its hands and feet on the tube, the item it wears, the
// ragdoll of a fall, its shadow.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "SceneRig.h"
#include "assets/RiderFigure.h"
#include "assets/VehicleModel.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"
#include "platform/render/BlobShadow.h"
#include "playflow/gameManager.h"
#include "rider/PlayerControl.h"
#include "world/IKControl.h"

namespace flume {
namespace {

class RiderModelTest : public test::SceneRig {
protected:
    // The gameplay scene on level `number` with vehicle `vehicle`, up to its objective panel.
    GameObject* playLevel(int number, int vehicle = 0) {
        PlayerPrefs::setInt(PrefKeys::Level_Number, number);
        PlayerPrefs::setInt(PrefKeys::EquipedItem, vehicle);
        load("GamePlay");
        tick();
        gameManager* gm = gameManager::instance.get();
        return gm && gm->SelectedPlayer ? gm->SelectedPlayer.get() : nullptr;
    }
    // The item models on the rider's head that are shown.
    static std::vector<std::string> worn(GameObject* rider) {
        std::vector<std::string> shown;
        Transform* holder = rider->transform()->find("Figure/WornItem");
        for (std::size_t i = 0; holder && i < holder->childCount(); ++i)
            if (holder->getChild(i)->gameObject()->activeSelf())
                shown.push_back(holder->getChild(i)->gameObject()->name());
        return shown;
    }
};

// Leaning either way moves the body, while the hands stay on the tube's handles and the feet on
// its front: the IK holds them on every vehicle.
TEST_F(RiderModelTest, HandsAndFeetStayOnTheTubeWhileTheRiderLeans) {
    for (int vehicle = 0; vehicle < static_cast<int>(shipped().data.vehicles.size()); ++vehicle) {
        SCOPED_TRACE("vehicle " + std::to_string(vehicle));
        GameObject* rider = playLevel(1, vehicle);
        ASSERT_NE(rider, nullptr);
        auto* anim = rider->getComponentInChildren<Animator>();
        ASSERT_NE(anim, nullptr);
        auto* ik = anim->gameObject()->getComponent<IKControl>();
        ASSERT_NE(ik, nullptr) << "the IK sits on the animated figure";
        EXPECT_TRUE(ik->ikActive);
        const Vector3 chest = anim->boneWorldPosition("Head");
        auto* control = rider->getComponent<PlayerControl>();
        for (bool left : {true, false}) {
            control->IsLeftDrag = left;
            control->IsRightDrag = !left;
            runFor(1.0f);
            EXPECT_GT(Vector3::distance(anim->boneWorldPosition("Head"), chest), 0.05f) << "the lean shows";
            const std::pair<const char*, const char*> limbs[] = {{"Hand.L", "Tube/Handle.L"},
                                                                 {"Hand.R", "Tube/Handle.R"},
                                                                 {"Foot.L", "Tube/FootRest.L"},
                                                                 {"Foot.R", "Tube/FootRest.R"}};
            for (auto [bone, grip] : limbs) {
                Transform* g = rider->transform()->find(grip);
                ASSERT_NE(g, nullptr) << grip;
                EXPECT_LT(Vector3::distance(anim->boneWorldPosition(bone), g->position()), 0.01f) << bone;
            }
        }
    }
}

// Nothing is worn until an item is equipped in the item store; then that item, on the rider and on
// the ragdoll of a fall. A saved index that names no item wears nothing.
TEST_F(RiderModelTest, TheRiderWearsTheEquippedItem) {
    const auto& items = shipped().data.items;
    struct Case {
        int equipped;  // -1: never equipped
        std::vector<std::string> worn;
    };
    const Case cases[] = {{-1, {}}, {0, {items[0].name}}, {3, {items[3].name}}, {99, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("EquipeItem " + std::to_string(c.equipped));
        if (c.equipped >= 0) PlayerPrefs::setInt(PrefKeys::EquipeItem, c.equipped);
        GameObject* rider = playLevel(2);
        ASSERT_NE(rider, nullptr);
        EXPECT_EQ(worn(rider), c.worn);
        GameObject* ragdoll = rider->getComponent<PlayerControl>()->PlayerRagdol.instantiate({0, -50, 0}, {});
        Transform* held = ragdoll->transform()->find("Head/WornItem");
        ASSERT_NE(held, nullptr);
        ASSERT_EQ(held->childCount(), c.worn.size());
        if (!c.worn.empty()) {
            EXPECT_EQ(held->getChild(0)->gameObject()->name(), c.worn[0]);
        }
    }
}

// Thrown off the slide, the rider becomes a ragdoll whose limbs stay joined to its body as it
// tumbles and lands, and which comes to rest beside the slide, not flying off.
TEST_F(RiderModelTest, TheRagdollStaysInOnePieceAfterAFall) {
    GameObject* rider = playLevel(3);
    ASSERT_NE(rider, nullptr);
    gameManager::instance->OK_Objective();
    GameObject* ragdoll = nullptr;
    for (int f = 0; f < 60 * 40 && !ragdoll; ++f) {
        tick();
        ragdoll = engine->scenes().activeScene().findAny("Ragdoll");
    }
    ASSERT_NE(ragdoll, nullptr) << "a hands-off ride of level 3 ends in a fall";
    std::map<std::string, RiderFigure::Part> parts;
    for (const RiderFigure::Part& p : RiderFigure::parts()) parts[p.name] = p;
    const Vector3 start = ragdoll->transform()->position();
    float worst = 0;
    for (int f = 0; f < 150; ++f) {  // the 2.5 s before the fail sequence freezes the scene
        tick();
        for (const auto& [name, part] : parts) {
            if (part.parent.empty()) continue;
            Transform* own = ragdoll->transform()->find(name);
            Transform* parent = ragdoll->transform()->find(part.parent);
            ASSERT_TRUE(own && parent) << name;
            // At rest each part's object stands at its joint, unturned: where the parent's side of
            // the joint is now.
            const Vector3 socket = parent->transformPoint(part.joint - parts[part.parent].joint);
            worst = std::max(worst, Vector3::distance(own->position(), socket));
        }
    }
    EXPECT_LT(worst, 0.05f) << "the limbs stay jointed";
    for (CharacterJoint* j : ragdoll->getComponentsInChildren<CharacterJoint>()) EXPECT_TRUE(j->isHolding());
    EXPECT_LT(Vector3::distance(ragdoll->transform()->find("Torso")->position(), start), 12.0f);
}

// The figure's shadow falls straight below it on the slide, under the tube, while the rider waits
// at the start and once it slides.
TEST_F(RiderModelTest, TheShadowFallsOnTheSlideUnderTheTube) {
    GameObject* rider = playLevel(1);
    ASSERT_NE(rider, nullptr);
    auto* shadow = rider->getComponentInChildren<BlobShadow>();
    ASSERT_NE(shadow, nullptr);
    for (bool sliding : {false, true}) {
        SCOPED_TRACE(sliding ? "sliding" : "at the start");
        if (sliding) {
            gameManager::instance->OK_Objective();
            runFor(3.0f);
        }
        ASSERT_TRUE(shadow->ground());
        const Vector3 figure = shadow->transform()->position();
        const Vector3 ground = shadow->ground()->point;
        EXPECT_LT(Vector3::distance({ground.x, 0, ground.z}, {figure.x, 0, figure.z}), 0.01f);
        EXPECT_LT(ground.y, rider->transform()->position().y - VehicleModel::kRingTube + 0.05f)
            << "below the tube, not on it";
        EXPECT_GT(shadow->ground()->normal.y, 0.5f);
    }
}

}  // namespace
}  // namespace flume
