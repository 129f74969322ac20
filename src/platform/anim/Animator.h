#pragma once
// Plays an AnimatorController on a Skeleton. In the frame's animate phase the animation system first
// steps every enabled animator's state machines by the scaled frame time, then runs each one's IK pass:
// onAnimatorIK(layer) of every enabled Behaviour on the animator's own object, once per layer with an
// IK pass. The SetIK* calls take effect only inside that pass (elsewhere they are ignored); weights and
// goals then stay as set until the next pass changes them. Finally the limb goals bend the rig and the
// pose is ready for the renderer.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorPose.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/AvatarIKGoal.h"
#include "platform/anim/Skeleton.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace flume {

struct AnimatorIKGoalState {
    float positionWeight = 0;
    float rotationWeight = 0;
    Vector3 position;
    Quaternion rotation;
    bool hasPosition = false;  // a position was ever given
    bool hasRotation = false;
    std::uint64_t positionFrame = 0;  // frame of the last SetIKPosition (0: never)
    std::uint64_t rotationFrame = 0;
};

class Animator : public Behaviour {
public:
    float speed = 1;

    // The controller to play (restarts the machines and resets parameters to their defaults).
    void setController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return controller_; }
    void setSkeleton(SkeletonPtr skeleton);
    const SkeletonPtr& skeleton() const { return skeleton_; }

    // 32-bit FNV-1a hash of the name, the form state and machine hashes take.
    static int StringToHash(std::string_view name);

    // Parameters by name. An unknown name (or one of another type) logs one error line per animator
    // and name, and changes nothing; getters then return false / 0.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    // Stays set until a transition consumes it or ResetTrigger clears it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    int layerCount() const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;
    float GetLayerWeight(int layerIndex) const;
    void SetLayerWeight(int layerIndex, float weight);

    // IK goals: effective only inside onAnimatorIK; weights clamped to [0, 1].
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetIKPosition(AvatarIKGoal goal, Vector3 position);
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
    float GetIKPositionWeight(AvatarIKGoal goal) const { return ik_[idx(goal)].positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return ik_[idx(goal)].rotationWeight; }
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return ik_[idx(goal)].position; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return ik_[idx(goal)].rotation; }
    const AnimatorIKGoalState& ikGoal(AvatarIKGoal goal) const { return ik_[idx(goal)]; }
    bool inIKPass() const { return inIKPass_; }

    // The pose of the last animation pass, worked out when first asked for (headless, often never).
    const AnimatorPose& pose() const {
        if (poseDue_) computePose();
        return pose_;
    }
    // World placement of a bone of the evaluated pose (the animator's own placement if unknown).
    Vector3 boneWorldPosition(const std::string& bone) const;

    // The animation system's steps (public for the service; game code does not call them).
    void stepStateMachines(float dt);
    void runIKPass();
    // Takes what the pose is made from now; pose() works it out from that.
    void evaluatePose();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        int state = -1;  // current state, -1 before the machine is entered
        float time = 0;  // seconds in the current state
        int next = -1;   // destination of the running cross-fade, or -1
        float nextTime = 0;
        float fade = 0;  // seconds into the cross-fade
        float fadeDuration = 0;
        float weight = 1;
        bool entered = false;  // the machine has been entered once
    };
    enum class Hook { Enter, Update, Exit };
    static int idx(AvatarIKGoal g) { return static_cast<int>(g); }
    int param(const std::string& name, AnimatorControllerParameterType type) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    void consumeTriggers(const AnimatorTransition& t);
    void enterMachine(int layer, float fadeDuration);
    void enterState(int layer, int state, float fadeDuration);
    void finishFade(int layer);
    void callStateHooks(int layer, int state, float time, Hook hook);
    // The pose from the inputs the last pass took.
    void computePose() const;
    // World poses from local rotations: of every bone, or of bone `from` and those below it.
    void forwardKinematics(const std::vector<Quaternion>& local, int from = -1) const;
    void setWorldRotation(std::vector<Quaternion>& local, int bone, Quaternion world) const;
    AnimatorStateInfo infoOf(int layer, int state, float time) const;
    const AnimatorTransition* pickTransition(int layer);
    void reset();
    // The Behaviours on this object that the IK pass calls, kept while the object's components stay
    // the same.
    const std::vector<Ref<Behaviour>>& ikTargets();

    AnimatorControllerPtr controller_;
    SkeletonPtr skeleton_;
    std::vector<Value> values_;
    std::vector<LayerState> layers_;
    std::array<AnimatorIKGoalState, kAvatarIKGoalCount> ik_{};
    bool inIKPass_ = false;
    struct SeenComponent {
        std::uint32_t slot, generation;
    };
    std::vector<SeenComponent> ikSeen_;     // the object's components when ikTargets_ was taken
    std::vector<Ref<Behaviour>> ikTargets_;
    std::vector<int> ikLayers_;             // runIKPass's list of layers, kept between frames
    std::vector<std::shared_ptr<StateMachineBehaviour>> hookScratch_;  // callStateHooks's list
    bool callingHooks_ = false;
    // What the last pass's pose is made of, as it stood then: the pose may be worked out later in
    // the frame, after code has moved the object or changed a layer.
    struct PoseInputs {
        AnimatorControllerPtr controller;
        SkeletonPtr skeleton;
        std::vector<LayerState> layers;
        std::array<AnimatorIKGoalState, kAvatarIKGoalCount> ik{};
        Vector3 rootPosition, rootScale{1, 1, 1};
        Quaternion rootRotation;
    } inputs_;
    mutable bool poseDue_ = false;
    mutable AnimatorPose pose_;
    mutable struct Scratch {
        std::vector<Quaternion> under, layer, incoming, local;
        std::vector<char> touched, redo;
    } scratch_;  // computePose's working buffers, kept between frames
    mutable std::set<std::string> reported_;  // names already reported as unknown
};

}  // namespace flume
