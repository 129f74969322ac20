/*
 * Builds controller data in code by appending to plain vectors: states and transitions to a
 * machine, parameters to the controller through one shared helper. A state or parameter is known
 * by its index, which is its place in the order of adding. Lookups by name scan from the front, so
 * the first of several equal names wins and -1 means no match.
 */
#include "platform/anim/AnimatorController.h"

namespace flume {

// The returned reference points into the transitions vector, so the next call on the same state
// may invalidate it. Set conditions and exit time before adding another.
AnimatorTransition& AnimatorState::addTransition(int destination, float duration) {
    AnimatorTransition t;
    t.destination = destination;
    t.duration = duration;
    transitions.push_back(t);
    return transitions.back();
}

// The first state added gets index 0, which is also the initial defaultState, so it is the default
// until that field is changed.
int AnimatorStateMachine::addState(std::string stateName, std::vector<BoneKey> pose, float length,
                                   bool loop) {
    AnimatorState s;
    s.name = std::move(stateName);
    s.pose = std::move(pose);
    s.length = length;
    s.loop = loop;
    states.push_back(std::move(s));
    return static_cast<int>(states.size()) - 1;
}

int AnimatorStateMachine::findState(const std::string& stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// baseMachine() takes the front layer without a check, so a controller needs at least this one.
AnimatorController::AnimatorController() { layers.emplace_back(); }

std::shared_ptr<AnimatorController> AnimatorController::create(std::string name) {
    auto c = std::make_shared<AnimatorController>();
    c->name = std::move(name);
    return c;
}

void AnimatorController::addBool(std::string parameter, bool initial) {
    addParameter(std::move(parameter), AnimatorControllerParameterType::Bool).defaultBool = initial;
}

void AnimatorController::addInt(std::string parameter, int initial) {
    addParameter(std::move(parameter), AnimatorControllerParameterType::Int).defaultInt = initial;
}

void AnimatorController::addFloat(std::string parameter, float initial) {
    addParameter(std::move(parameter), AnimatorControllerParameterType::Float).defaultFloat = initial;
}

// No initial value is taken, so the defaults stay at zero and false.
void AnimatorController::addTrigger(std::string parameter) {
    addParameter(std::move(parameter), AnimatorControllerParameterType::Trigger);
}

// The reference lasts only until the next parameter is added; the callers use it at once.
AnimatorControllerParameter& AnimatorController::addParameter(std::string parameter,
                                                              AnimatorControllerParameterType type) {
    AnimatorControllerParameter& p = parameters.emplace_back();
    p.name = std::move(parameter);
    p.type = type;
    return p;
}

int AnimatorController::findParameter(const std::string& parameter) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

AnimatorCondition when(AnimatorConditionMode mode, std::string parameter, float threshold) {
    return {mode, std::move(parameter), threshold};
}

}  // namespace flume
