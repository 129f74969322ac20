#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/TwoBoneIK.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"

namespace flume {
namespace {

// Records every hook with the state's short name hash.
struct Recorder : StateMachineBehaviour {
    // Entries are "machine:<hash>" or "enter:<state>@<layer>", in the order the hooks ran.
    std::vector<std::string> events;
    void OnStateMachineEnter(Animator&, int hash) override {
        events.push_back("machine:" + std::to_string(hash));
    }
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int layer) override {
        // The state info is matched against known names, so a state added to the controller under
        // another name would leave no entry until it is listed here.
        for (const char* s : {"Idle0", "Idle1", "Left", "Right"})
            if (info.IsName(s)) events.push_back(std::string("enter:") + s + "@" + std::to_string(layer));
    }
};

// Picks the idle variant on entering the machine, as the rider's idle hook does.
struct PickIdle : StateMachineBehaviour {
    // Read on entering the machine, so changing it while a state is playing has no effect until
    // the machine is entered again.
    int next = 0;
    void OnStateMachineEnter(Animator& a, int) override { a.SetInteger("idle", next); }
};

class AnimatorTest : public test::EngineFixture {
protected:
    // Idle0 / Idle1 chosen on entry by "idle"; LeftDrag leads to Left and back; "Jump" to Right,
    // which leaves the machine at its end.
    AnimatorControllerPtr riderController() {
        auto c = AnimatorController::create("Rider");
        c->addBool("LeftDrag");
        c->addInt("idle");
        c->addFloat("Speed", 1);
        c->addTrigger("Jump");
        AnimatorStateMachine& m = c->baseMachine();
        int idle0 = m.addState("Idle0", {{"Spine", Quaternion::identity(), Quaternion::identity()}});
        int idle1 = m.addState("Idle1");
        int left = m.addState("Left", {{"Spine", Quaternion::euler(0, 0, 30), Quaternion::euler(0, 0, 30)}});
        int right = m.addState("Right", {}, 0.5f, false);
        // Taken when "idle" equals 1; with other values entry falls to Idle0. The idle chooser
        // sets the parameter in the machine hook, which runs before this condition is tested.
        m.entryTransitions.push_back({idle1, {when(AnimatorConditionMode::Equals, "idle", 1)}, 0});
        for (int idle : {idle0, idle1}) {
            // The one transition here with a fade, 0.2 s long. The others have a duration of 0 and
            // switch without blending.
            m.states[idle].addTransition(left, 0.2f).conditions = {
                when(AnimatorConditionMode::If, "LeftDrag")};
            m.states[idle].addTransition(right, 0).conditions = {when(AnimatorConditionMode::If, "Jump")};
        }
        m.states[left].addTransition(idle0, 0).conditions = {when(AnimatorConditionMode::IfNot, "LeftDrag")};
        auto& exit = m.states[right].addTransition(AnimatorTransition::kExit, 0);
        // This transition has no condition, so the exit time alone ends Right. Leaving through the
        // exit enters the machine again, which runs its hooks and picks an idle state anew.
        exit.hasExitTime = true;
        m.behaviours = {recorder, picker};
        return c;
    }

    Animator* animator(const std::string& name = "rider") {
        auto* a = make(name)->addComponent<Animator>();
        a->setController(riderController());
        a->setSkeleton(Skeleton::rider());
        return a;
    }

    // Each call of riderController() makes a new controller but hands it these same two hooks, so
    // animators made in one test share one event list and one idle choice.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<PickIdle> picker = std::make_shared<PickIdle>();
};

TEST_F(AnimatorTest, ParametersByNameAndType) {
    Animator* a = animator();
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1);  // the controller's default
    a->SetBool("LeftDrag", true);
    a->SetInteger("idle", 3);
    a->SetFloat("Speed", 2.5f);
    EXPECT_TRUE(a->GetBool("LeftDrag"));
    EXPECT_EQ(a->GetInteger("idle"), 3);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2.5f);

    // Unknown names and wrong types change nothing and are reported once per name.
    a->SetBool("Missing", true);
    a->SetBool("Missing", true);
    a->SetInteger("LeftDrag", 7);
    EXPECT_FALSE(a->GetBool("Missing"));
    EXPECT_TRUE(a->GetBool("LeftDrag"));
    // Two errors for three bad writes: the repeated "Missing" is reported once, and the integer
    // write to the bool "LeftDrag" is the second. Reading "Missing" adds none.
    EXPECT_EQ(takeErrors().size(), 2u);
    // One side is a literal and the other a string joined at run time, so the hash must depend on
    // the characters and not on the address.
    EXPECT_EQ(Animator::StringToHash("Idle0"), Animator::StringToHash(std::string("Idle") + "0"));
    EXPECT_NE(Animator::StringToHash("Idle0"), Animator::StringToHash("Idle1"));
}

TEST_F(AnimatorTest, HooksOnEnteringTheMachineAndItsStates) {
    Animator* a = animator();
    const std::string machine = "machine:" + std::to_string(Animator::StringToHash("Base Layer"));
    tick();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{machine, "enter:Idle0@0"}));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle0"));
    // A state answers to its short name and also to its path with the layer name in front.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle0"));

    recorder->events.clear();
    a->SetBool("LeftDrag", true);
    tick();
    // The enter hook runs when the cross-fade starts, not when it ends: the animator is still in
    // transition here.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"enter:Left@0"}));
    EXPECT_TRUE(a->IsInTransition(0));
    // Longer than the 0.2 s fade, so Left is the current state afterwards.
    runFor(0.25f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Left"));

    // The hook's choice on re-entering the machine picks the entry state.
    a->SetBool("LeftDrag", false);
    tick();
    // Cleared after the return to Idle0, so that entry does not show up among the events of the
    // jump.
    recorder->events.clear();
    picker->next = 1;
    a->SetTrigger("Jump");
    tick();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"enter:Right@0"}));
    EXPECT_FALSE(a->GetBool("Jump")) << "the transition consumes its trigger";
    runFor(0.5f);
    // Running out Right gives the machine hook first and then Idle1, because the hook set "idle"
    // to 1 before the entry state was chosen.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"enter:Right@0", machine, "enter:Idle1@0"}));
    EXPECT_EQ(a->GetInteger("idle"), 1);
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
    Animator* a = animator();
    a->setEnabled(false);
    tick(5);
    EXPECT_TRUE(recorder->events.empty());
    a->setEnabled(true);
    tick();
    // The first step after enabling is the first entry: one machine event and one for Idle0.
    EXPECT_EQ(recorder->events.size(), 2u);
}

TEST_F(AnimatorTest, StatePosesBlendOverTheCrossFade) {
    Animator* a = animator();
    tick();
    int spine = a->skeleton()->findBone("Spine");
    EXPECT_NEAR(Quaternion::angle(a->pose().localRotations[spine], Quaternion::identity()), 0, 1e-3f);
    a->SetBool("LeftDrag", true);
    tick(1, 0.1f);  // the transition starts this step
    // The step that starts the transition adds nothing to the blend, so after two steps 0.1 of 0.2
    // s has passed. Halfway from 0 to 30 degrees gives the 15 expected below.
    tick(1, 0.1f);  // half of the 0.2 s fade
    EXPECT_NEAR(Quaternion::angle(a->pose().localRotations[spine], Quaternion::identity()), 15, 0.5f);
    tick(2, 0.1f);
    EXPECT_NEAR(Quaternion::angle(a->pose().localRotations[spine], Quaternion::euler(0, 0, 30)), 0, 1e-2f);
}

// Sets goals in the IK pass, and tries to outside it.
class LimbPinner : public Behaviour {
public:
    Ref<Animator> animator;
    Vector3 footGoal;
    Quaternion footTurn = Quaternion::euler(20, 0, 0);
    // One entry for each IK callback received, which shows both whether the pass ran and for which
    // layer.
    std::vector<int> layers;
    void update() override { setGoals(); }  // outside the pass: ignored
    void onAnimatorIK(int layer) override {
        layers.push_back(layer);
        setGoals();
    }
    void setGoals() {
        animator->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1);
        animator->SetIKRotationWeight(AvatarIKGoal::LeftFoot, 1);
        animator->SetIKPosition(AvatarIKGoal::LeftFoot, footGoal);
        animator->SetIKRotation(AvatarIKGoal::LeftFoot, footTurn);
    }
};

TEST_F(AnimatorTest, IKGoalsAreTakenOnlyInsideThePass) {
    Animator* a = animator();
    auto* pin = a->gameObject()->addComponent<LimbPinner>();
    pin->animator = a;
    // A turned rider away from the origin: goals are in world space.
    a->transform()->setPositionAndRotation({3, 0, 2}, Quaternion::euler(0, 90, 0));
    // Computed after the object has been placed, since transformPoint() uses the current position
    // and rotation.
    pin->footGoal = a->transform()->transformPoint({-0.1f, 0.05f, 0.55f});
    auto* elsewhere = make("elsewhere")->addComponent<LimbPinner>();
    elsewhere->animator = a;
    // This goal is far out of reach. Its behaviour sits on another object and sets the goal from
    // update(), so if such a call were accepted the foot check below could fail.
    elsewhere->footGoal = {50, 50, 50};

    // Outside the pass nothing sticks.
    pin->setGoals();
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0);
    EXPECT_FALSE(a->ikGoal(AvatarIKGoal::LeftFoot).hasPosition);

    tick();
    EXPECT_EQ(pin->layers, std::vector<int>{0});
    EXPECT_TRUE(elsewhere->layers.empty()) << "only behaviours on the animator's own object get the pass";
    EXPECT_FLOAT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 1);
    EXPECT_FLOAT_EQ(a->GetIKRotationWeight(AvatarIKGoal::LeftFoot), 1);
    EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::LeftFoot), pin->footGoal);
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::RightHand), 0);
    EXPECT_NEAR(Vector3::distance(a->boneWorldPosition("Foot.L"), pin->footGoal), 0, 1e-3f);
    int foot = a->skeleton()->findBone("Foot.L");
    EXPECT_NEAR(Quaternion::angle(a->pose().worldRotations[foot], pin->footTurn), 0, 0.1f);
    // The other limbs keep their animated pose.
    int hand = a->skeleton()->findBone("Hand.R");
    // The rest place is given in the rider's own space and carried into the world, so the check
    // also holds for the moved and turned rider.
    EXPECT_NEAR(Vector3::distance(a->pose().worldPositions[hand],
                                  a->transform()->transformPoint({0.49f, 0.23f, 0.09f})),  // its rest place
                0, 1e-3f);

    // Just the animator is disabled and the behaviour stays enabled, so an empty list means that
    // the pass itself did not run.
    a->setEnabled(false);
    pin->layers.clear();
    tick();
    EXPECT_TRUE(pin->layers.empty());
}

// The pass keeps its list of the object's behaviours only while the object's components stay the
// same: one added later gets the pass, one destroyed (even with a new one in its place) does not.
TEST_F(AnimatorTest, TheIKPassFollowsTheObjectsComponents) {
    Animator* a = animator();
    GameObject* rider = a->gameObject();
    auto* first = rider->addComponent<LimbPinner>();
    first->animator = a;
    tick();
    EXPECT_EQ(first->layers.size(), 1u);

    auto* second = rider->addComponent<LimbPinner>();
    second->animator = a;
    tick();
    EXPECT_EQ(first->layers.size(), 2u);
    EXPECT_EQ(second->layers.size(), 1u);

    second->setEnabled(false);
    tick();
    EXPECT_EQ(second->layers.size(), 1u);

    Object::destroyImmediate(second);
    auto* third = rider->addComponent<LimbPinner>();  // as many components as before
    third->animator = a;
    tick();
    EXPECT_EQ(first->layers.size(), 4u);
    EXPECT_EQ(third->layers.size(), 1u);

    Object::destroy(first);  // pending until the frame's end: the pass passes it over
    tick();
    EXPECT_EQ(third->layers.size(), 2u);
}

TEST_F(AnimatorTest, ThePoseIsThePassesEvenWhenReadLater) {
    Animator* a = animator("a");
    Animator* b = animator("b");
    // Both start with the same placement and get the same parameters, so their poses can be
    // compared for exact equality without a tolerance.
    for (Animator* x : {a, b}) x->transform()->setPosition({1, 0, 2});
    tick(5);
    a->SetBool("LeftDrag", true);
    b->SetBool("LeftDrag", true);
    tick(3);  // into the cross-fade to Left
    // A copy, taken before anything changes, so it cannot follow later updates of the animator.
    const AnimatorPose expected = a->pose();  // read at once
    // b is read only after its object moved and a layer changed: it still shows the pass's pose.
    b->transform()->setPosition({40, 0, 0});
    b->SetLayerWeight(0, 0.2f);
    const AnimatorPose& later = b->pose();
    ASSERT_EQ(later.worldPositions.size(), expected.worldPositions.size());
    for (std::size_t i = 0; i < expected.worldPositions.size(); ++i) {
        EXPECT_EQ(later.worldPositions[i], expected.worldPositions[i]) << "bone " << i;
        EXPECT_EQ(later.localRotations[i], expected.localRotations[i]) << "bone " << i;
    }
    tick();  // the next pass takes the new placement
    EXPECT_NEAR(b->boneWorldPosition("Hips").x, 40, 1e-3f);
}

TEST(TwoBoneIK, ReachesReachableGoalsAndKeepsBoneLengths) {
    const Vector3 root{0, 0, 0}, middle{0, -0.5f, 0.1f}, end{0, -1, 0};
    // Both bones are sqrt(0.5² + 0.1²), about 0.51 long, so the chain reaches about 1.02 from the
    // root. The target {2, -2, 0} is about 2.83 away and out of range.
    const float upper = Vector3::distance(root, middle), lower = Vector3::distance(middle, end);
    const struct {
        Vector3 target;
        bool reachable;
    } table[] = {
        {{0, -0.9f, 0.2f}, true},    {{0.3f, -0.6f, 0.4f}, true}, {{0, -0.2f, 0.1f}, true},
        {{-0.5f, 0.2f, 0.3f}, true}, {{0, 0, 0.05f}, false},      {{2, -2, 0}, false},
    };
    for (auto& row : table) {
        auto r = solveTwoBoneIK(root, middle, end, {}, {}, row.target);
        // Checked for unreachable targets too: the solver may miss the target but must never
        // stretch a bone.
        EXPECT_NEAR(Vector3::distance(root, r.middle), upper, 1e-4f);
        EXPECT_NEAR(Vector3::distance(r.middle, r.end), lower, 1e-4f);
        // The new rotations carry the bones onto the new joints.
        EXPECT_NEAR(Vector3::distance(root + r.upperRotation * (middle - root), r.middle), 0, 1e-4f);
        EXPECT_NEAR(Vector3::distance(r.middle + r.lowerRotation * (end - middle), r.end), 0, 1e-4f);
        if (row.reachable) {
            EXPECT_NEAR(Vector3::distance(r.end, row.target), 0, 1e-3f)
                << row.target.x << "," << row.target.y;
        } else {
            // Stretched or folded as far as it goes, along the line to the target.
            EXPECT_NEAR(Vector3::angle(r.end - root, row.target - root), 0, 0.5f);
        }
    }
    // A weight of 0.5 aims halfway between the old end and the target: from {0, -1, 0} to {0,
    // -0.8, 0.4} that is {0, -0.9, 0.2}, about 0.92 from the root and so within reach.
    auto half = solveTwoBoneIK(root, middle, end, {}, {}, {0, -0.8f, 0.4f}, 0.5f);
    EXPECT_NEAR(Vector3::distance(half.end, Vector3{0, -0.9f, 0.2f}), 0, 1e-3f);
}

}  // namespace
}  // namespace flume
