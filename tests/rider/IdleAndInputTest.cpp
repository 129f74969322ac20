// The idle variant picked at every entry of the rider's state machine, and the on-screen input
// bridge to the virtual input layer and the rider's lean requests.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "RiderRig.h"
#include "platform/core/Random.h"
#include "platform/input/VirtualInput.h"
#include "rider/CheckInput.h"

namespace flume::test {
namespace {

class IdleVariantTest : public RiderTest {};

TEST_F(IdleVariantTest, EveryEntryOfTheMachinePicksOneOfTheFourVariantsUniformly) {
    Random::initState(7);
    // The machine is left and entered again every 0.1 s: each entry draws anew.
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        step();
        seen.insert(anim->GetInteger("idle"));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));

    // Drawn directly, the four come about equally often, and nothing else comes.
    stateMachineBehavior hook;
    std::array<int, 4> counts{};
    for (int i = 0; i < 4000; ++i) {
        hook.OnStateMachineEnter(*anim, 0);
        const int v = anim->GetInteger("idle");
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        ++counts[static_cast<std::size_t>(v)];
    }
    for (int c : counts) EXPECT_NEAR(c, 1000, 120);

    // Entering a state changes nothing.
    anim->SetInteger("idle", 2);
    hook.OnStateEnter(*anim, anim->GetCurrentAnimatorStateInfo(0), 0);
    EXPECT_EQ(anim->GetInteger("idle"), 2);
}

class CheckInputTest : public RiderTest {
protected:
    CheckInput* control(const std::string& name) {
        auto* c = make("Control")->addComponent<CheckInput>();
        c->Name = name;
        return c;
    }
    std::string lean() const {
        return std::string(rider->IsLeftDrag ? "L" : "-") + (rider->IsRightDrag ? "R" : "-") +
               (rider->IsIdle ? "I" : "-");
    }
};

TEST_F(CheckInputTest, HandlersSetTheVirtualInputAndTheLeanRequests) {
    step();  // the rider registers itself
    CheckInput* steer = control("Horizontal");
    struct Case {
        void (CheckInput::*handler)();
        float axis;        // "Horizontal" afterwards
        bool held;         // button "Horizontal" afterwards
        const char* lean;  // IsLeftDrag IsRightDrag IsIdle
    };
    const Case cases[] = {
        {&CheckInput::SetAxisNeutralState, 0, false, "--I"},  // creates the axis at 0
        {&CheckInput::SetAxisPositiveState, 1, false, "L--"},
        {&CheckInput::SetAxisNegativeState, -1, false, "-R-"},  // straight from positive
        {&CheckInput::SetDownState, -1, true, "-R-"},           // buttons leave the lean alone
        {&CheckInput::SetUpState, -1, false, "-R-"},
        {&CheckInput::SetAxisPositiveState, 1, false, "L--"},
        {&CheckInput::SetAxisNeutralState, 0, false, "--I"},
    };
    for (const Case& c : cases) {
        (steer->*c.handler)();
        EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), c.axis);
        EXPECT_EQ(VirtualInput::GetButton("Horizontal"), c.held);
        EXPECT_EQ(lean(), c.lean);
    }
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));

    // Two controls of one name: the last to fire decides.
    CheckInput* other = control("Horizontal");
    steer->SetAxisPositiveState();
    other->SetAxisNegativeState();
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -1.0f);
    EXPECT_EQ(lean(), "-R-");

    // The request reaches the animation at the next physics step.
    step();
    EXPECT_TRUE(anim->GetBool("RightDrag"));
    EXPECT_FALSE(anim->GetBool("Idle"));
}

TEST_F(CheckInputTest, AButtonPressIsSeenByThePlatformLayer) {
    step();
    CheckInput* jump = control("Jump");
    EXPECT_FALSE(VirtualInput::ButtonExists("Jump"));
    jump->SetDownState();
    step();
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));
    EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
    jump->SetUpState();
    step();
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
    EXPECT_TRUE(VirtualInput::GetButtonUp("Jump"));
    EXPECT_EQ(lean(), "---");
}

}  // namespace
}  // namespace flume::test
