#pragma once
// The data of an animation: parameters, and per layer a state machine of states with bone poses
// and transitions on parameter conditions. Built in code by scene builders (or read from content
// data), then shared by every animator that plays it.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/StateMachineBehaviour.h"
#include "platform/core/Quaternion.h"

namespace flume {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// If / IfNot test a bool or a trigger; Greater / Less a float or int against the threshold; Equals /
// NotEqual an int.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kExit = -1;            // destination: leave the machine and enter it again
    int destination = 0;                        // state index, or kExit
    std::vector<AnimatorCondition> conditions;  // all must hold; none = only the exit time gates it
    float duration = 0.25f;                     // cross-fade, seconds
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state from which it may fire
};

// A bone's local rotation in a state. A looping state sways from `from` at the start of each cycle to
// `to` at its middle and back; a state that does not loop moves from `from` to `to` once and holds.
// Equal ends give a held pose.
struct BoneKey {
    std::string bone;
    Quaternion from;
    Quaternion to;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds per cycle
    float speed = 1;
    bool loop = true;
    std::vector<BoneKey> pose;  // bones not listed keep their rest rotation
    std::vector<AnimatorTransition> transitions;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;

    // Appends a transition to `destination` for the builder to give conditions.
    AnimatorTransition& addTransition(int destination, float duration = 0.25f);
};

struct AnimatorStateMachine {
    std::string name = "Base Layer";
    std::vector<AnimatorState> states;
    int defaultState = 0;
    // Tried in order on entering the machine; the first that holds picks the state (else the default).
    std::vector<AnimatorTransition> entryTransitions;
    // Tried before a state's own transitions, from every state except their own destination.
    std::vector<AnimatorTransition> anyStateTransitions;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;

    // Appends a state and returns its index.
    int addState(std::string stateName, std::vector<BoneKey> pose = {}, float length = 1, bool loop = true);
    // The index of the state of that name, or -1.
    int findState(const std::string& stateName) const;
};

struct AnimatorControllerLayer {
    std::string name = "Base Layer";
    AnimatorStateMachine stateMachine;
    float defaultWeight = 1;  // layers above the first blend their bones over the ones below
    bool iKPass = true;       // the layer calls onAnimatorIK
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    AnimatorController();  // one empty "Base Layer"
    static std::shared_ptr<AnimatorController> create(std::string name);

    void addBool(std::string parameter, bool initial = false);
    void addInt(std::string parameter, int initial = 0);
    void addFloat(std::string parameter, float initial = 0);
    void addTrigger(std::string parameter);
    // The index of the parameter of that name, or -1.
    int findParameter(const std::string& parameter) const;

    AnimatorStateMachine& baseMachine() { return layers.front().stateMachine; }

private:
    // Appends a parameter of that type with every default at zero, for the caller to set its own.
    AnimatorControllerParameter& addParameter(std::string parameter, AnimatorControllerParameterType type);
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

// Condition helpers for builders: when(If, "LeftDrag") etc.
AnimatorCondition when(AnimatorConditionMode mode, std::string parameter, float threshold = 0);

}  // namespace flume
