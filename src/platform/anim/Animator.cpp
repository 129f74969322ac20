/*
 * Plays layered state machines over a skeleton in three steps per animation pass. The first
 * advances each layer's clock, runs the hooks and fires transitions; the second lets the object's
 * behaviours set limb goals; the third copies everything the pose depends on. The pose itself is
 * worked out from that copy when someone first asks for it: layer rotations are blended bottom to
 * top, world placements follow from the root down, and limb goals then bend the result. Parameters
 * and layer states live in arrays parallel to the controller's lists, so both are rebuilt whenever
 * a controller is set. Hooks may replace the controller in the middle of a step, which is why that
 * code holds the old one and compares it with the current one after calls.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/TwoBoneIK.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace flume {

using ParamType = AnimatorControllerParameterType;

namespace {
// The 32-bit FNV offset basis. A fresh hash starts here; a continued one starts from the previous
// result instead.
constexpr std::uint32_t kHashStart = 2166136261u;
// FNV-1a over `text`, carried on from `h`: hashing "a" then "b" gives the hash of "ab".
std::uint32_t hashOn(std::uint32_t h, std::string_view text) {
    // Bytes are read as unsigned: where char is signed, one above 127 would be sign-extended and
    // disturb the upper bits of the hash.
    for (unsigned char c : text) {
        h ^= c;
        // Unsigned overflow wraps modulo 2^32, which the hash relies on.
        h *= 16777619u;
    }
    return h;
}
}  // namespace

// Hashes of 2^31 and above come out as negative ints, so compare them for equality only.
int Animator::StringToHash(std::string_view name) { return static_cast<int>(hashOn(kHashStart, name)); }

// A null controller is accepted: reset() then leaves no parameters and no layers, and stepping
// does nothing.
void Animator::setController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    reset();
}

void Animator::setSkeleton(SkeletonPtr skeleton) {
    skeleton_ = std::move(skeleton);
    // Until the next evaluatePose() the pose is empty. Dropping the due flag matters too: inputs_
    // still holds the previous skeleton, and a late computePose() would fill pose_ with that one's
    // bones.
    pose_ = {};
    poseDue_ = false;
}

// Rebuilds values_ and layers_ index for index with the controller's lists; other methods use an
// index from findParameter() on values_ without checking it again. No hook runs here, and the IK
// goals are left as they are.
void Animator::reset() {
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (auto& p : controller_->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (auto& l : controller_->layers) {
        // A fresh LayerState has no state and is not yet entered, so the next stepStateMachines()
        // enters its machine.
        LayerState s;
        s.weight = l.defaultWeight;
        layers_.push_back(s);
    }
    // The base layer is at full weight whatever default the controller gives it; SetLayerWeight()
    // keeps it so by refusing index 0.
    if (!layers_.empty()) layers_[0].weight = 1;
}

// Enabling twice is harmless, as add() ignores an animator already listed. The order of enabling
// is the order of stepping.
void Animator::onEnable() { AnimationSystem::get().add(this); }

void Animator::onDisable() {
    // Without an animation service there is no list to leave, so a null lookup is simply skipped.
    if (auto* s = Engine::current().findService<AnimationSystem>()) s->remove(this);
}

// --- parameters ---------------------------------------------------------------------------------

int Animator::param(const std::string& name, ParamType type) const {
    // With no controller set, each name counts as unknown.
    int i = controller_ ? controller_->findParameter(name) : -1;
    if (i >= 0 && controller_->parameters[i].type == type) return i;
    // insert() reports true just the first time a name is seen, which limits the log to one line.
    // The set is keyed by name alone and survives a change of controller, so a name once reported
    // stays silent even if it later fails for the other reason.
    if (reported_.insert(name).second) {
        std::string owner = gameObject() ? gameObject()->name() : std::string("?");
        Log::error("Animator on '" + owner +
                   "': " + (i < 0 ? "no parameter '" : "parameter of another type '") + name + "'");
    }
    return -1;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int i = param(name, ParamType::Bool); i >= 0) values_[i].b = value;
}
bool Animator::GetBool(const std::string& name) const {
    // A trigger reads as a bool: whether it is still set.
    int t = controller_ ? controller_->findParameter(name) : -1;
    // Triggers are answered before param() is asked, since it would report them as a parameter of
    // another type. An unknown name falls through and is logged there.
    if (t >= 0 && controller_->parameters[t].type == ParamType::Trigger) return values_[t].b;
    int i = param(name, ParamType::Bool);
    return i >= 0 && values_[i].b;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (int i = param(name, ParamType::Int); i >= 0) values_[i].i = value;
}
int Animator::GetInteger(const std::string& name) const {
    int i = param(name, ParamType::Int);
    return i >= 0 ? values_[i].i : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (int i = param(name, ParamType::Float); i >= 0) values_[i].f = value;
}
float Animator::GetFloat(const std::string& name) const {
    int i = param(name, ParamType::Float);
    return i >= 0 ? values_[i].f : 0.0f;
}
void Animator::SetTrigger(const std::string& name) {
    // Triggers share the bool field. Setting one twice before it is consumed still counts once.
    if (int i = param(name, ParamType::Trigger); i >= 0) values_[i].b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = param(name, ParamType::Trigger); i >= 0) values_[i].b = false;
}

int Animator::layerCount() const { return controller_ ? static_cast<int>(controller_->layers.size()) : 0; }

float Animator::GetLayerWeight(int layerIndex) const {
    return layerIndex >= 0 && layerIndex < static_cast<int>(layers_.size()) ? layers_[layerIndex].weight
                                                                            : 0.0f;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    // The base layer is excluded along with indices out of range; computePose() also treats it as
    // full weight.
    if (layerIndex > 0 && layerIndex < static_cast<int>(layers_.size()))
        layers_[layerIndex].weight = Mathf::Clamp01(weight);
}

// --- state machines -----------------------------------------------------------------------------

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    // The conditions are joined by "and", so an empty list holds. A condition on an unknown
    // parameter fails the whole transition without logging.
    for (auto& c : t.conditions) {
        int i = controller_->findParameter(c.parameter);
        if (i < 0) return false;
        const Value& v = values_[i];
        ParamType type = controller_->parameters[i].type;
        // Integers are compared as floats, exact up to 2^24: 16777217 would compare equal to
        // 16777216.
        float num = type == ParamType::Float ? v.f : float(v.i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = (type == ParamType::Bool || type == ParamType::Trigger) && v.b;
                break;
            case AnimatorConditionMode::IfNot:
                // Asks for a Bool, so an unset trigger does not satisfy it.
                ok = type == ParamType::Bool && !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = num > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = num < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = num == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = num != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Called once a transition has been chosen, not while it is tested: a trigger whose companion
// condition fails stays set for a later step.
void Animator::consumeTriggers(const AnimatorTransition& t) {
    for (auto& c : t.conditions) {
        int i = controller_->findParameter(c.parameter);
        if (i >= 0 && controller_->parameters[i].type == ParamType::Trigger) values_[i].b = false;
    }
}

AnimatorStateInfo Animator::infoOf(int layer, int state, float time) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= layerCount()) return info;
    auto& L = controller_->layers[layer];
    // Covers state -1 as well, so a layer that has entered no state yields a default info.
    if (state < 0 || state >= static_cast<int>(L.stateMachine.states.size())) return info;
    const AnimatorState& s = L.stateMachine.states[state];
    info.shortNameHash = StringToHash(s.name);
    // Chained hashing saves building a string: layer "Base" and state "Run" give the same value as
    // StringToHash("Base.Run").
    info.fullPathHash = static_cast<int>(hashOn(hashOn(hashOn(kHashStart, L.name), "."), s.name));
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    // Not wrapped for loops: 3 seconds into a 2 second state reads 1.5. A state without length
    // reads 0 here, while pickTransition() counts it as finished.
    info.normalizedTime = s.length > 0 ? time / s.length : 0.0f;
    return info;
}

// During a cross-fade this describes the state being left; the destination takes its place when
// finishFade() runs.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size())) return {};
    return infoOf(layerIndex, layers_[layerIndex].state, layers_[layerIndex].time);
}

bool Animator::IsInTransition(int layerIndex) const {
    return layerIndex >= 0 && layerIndex < static_cast<int>(layers_.size()) && layers_[layerIndex].next >= 0;
}

// Runs the machine's enter hooks, then takes the first entry transition that holds, or else the
// default state. The hooks come first so that parameters they set already count in the choice.
void Animator::enterMachine(int layer, float fadeDuration) {
    AnimatorControllerPtr keep = controller_;  // a hook may swap the controller
    const AnimatorStateMachine& m = keep->layers[layer].stateMachine;
    int hash = StringToHash(m.name);
    // Iterates over a copy, since a hook that edits the behaviour list would invalidate the loop.
    auto hooks = m.behaviours;
    for (auto& b : hooks) b->OnStateMachineEnter(*this, hash);
    if (controller_ != keep) return;
    int chosen = m.defaultState;
    for (auto& t : m.entryTransitions)
        if (conditionsHold(t)) {
            consumeTriggers(t);
            chosen = t.destination;
            break;
        }
    // With no valid state to enter, the layer keeps what it had, which on first entry is no state
    // at all.
    if (chosen < 0 || chosen >= static_cast<int>(m.states.size())) return;
    enterState(layer, chosen, fadeDuration);
}

// Cuts to the state or starts a cross-fade. A cut calls Exit and then Enter; a fade calls Enter at
// its start and leaves the old state's Exit to finishFade().
void Animator::enterState(int layer, int state, float fadeDuration) {
    LayerState& L = layers_[layer];
    if (L.next >= 0) finishFade(layer);  // a fade still running completes at once
    // A layer without a current state has nothing to fade from, so it cuts whatever the duration.
    if (fadeDuration <= 0 || L.state < 0) {
        int old = L.state;
        float oldTime = L.time;
        L.state = state;
        L.time = 0;
        // The layer already stands on the new state when Exit runs, hence the saved index and
        // time: the hook is told about the state it leaves.
        if (old >= 0) callStateHooks(layer, old, oldTime, Hook::Exit);
    } else {
        L.next = state;
        L.nextTime = 0;
        L.fade = 0;
        L.fadeDuration = fadeDuration;
    }
    callStateHooks(layer, state, 0, Hook::Enter);
}

void Animator::finishFade(int layer) {
    LayerState& L = layers_[layer];
    if (L.next < 0) return;
    int old = L.state;
    float oldTime = L.time;
    L.state = L.next;
    // The destination has been running since the fade began and carries on from there instead of
    // restarting.
    L.time = L.nextTime;
    L.next = -1;
    callStateHooks(layer, old, oldTime, Hook::Exit);
}

void Animator::callStateHooks(int layer, int state, float time, Hook hook) {
    AnimatorControllerPtr keep = controller_;
    const AnimatorStateMachine& m = keep->layers[layer].stateMachine;
    if (state < 0 || state >= static_cast<int>(m.states.size())) return;
    // Leaves before any names are hashed, since this runs for each layer on ordinary steps.
    if (m.states[state].behaviours.empty() && m.behaviours.empty()) return;
    AnimatorStateInfo info = infoOf(layer, state, time);
    // The hooks as they stand now (a hook may change the lists); the outermost call keeps its buffer
    // between frames.
    std::vector<std::shared_ptr<StateMachineBehaviour>> own;
    const bool nested = callingHooks_;
    // A hook can set off further hooks on this animator. Refilling the shared buffer then would
    // pull the list out from under the outer loop, so the inner call uses its own.
    auto& hooks = nested ? own : hookScratch_;
    callingHooks_ = true;
    // The state's own behaviours are called before those of the whole machine.
    hooks.assign(m.states[state].behaviours.begin(), m.states[state].behaviours.end());
    hooks.insert(hooks.end(), m.behaviours.begin(), m.behaviours.end());
    // A destructor does the cleanup so that it also happens on the early return below and when a
    // hook throws.
    struct Done {
        Animator& a;
        bool nested;
        std::vector<std::shared_ptr<StateMachineBehaviour>>& hooks;
        ~Done() {
            if (nested) return;
            hooks.clear();  // no behaviour kept alive past its call
            a.callingHooks_ = false;
        }
    } done{*this, nested, hooks};
    for (auto& b : hooks) {
        switch (hook) {
            case Hook::Enter:
                b->OnStateEnter(*this, info, layer);
                break;
            case Hook::Update:
                b->OnStateUpdate(*this, info, layer);
                break;
            case Hook::Exit:
                b->OnStateExit(*this, info, layer);
                break;
        }
        // After a swap the layer and info belong to the old controller, so the remaining hooks are
        // not called.
        if (controller_ != keep) return;
    }
}

// Any-state transitions take precedence over the current state's own, and within each list the
// first that fires wins. The layer must have a current state. The result points into the
// controller, so the caller copies it before running hooks.
const AnimatorTransition* Animator::pickTransition(int layer) {
    const AnimatorStateMachine& m = controller_->layers[layer].stateMachine;
    LayerState& L = layers_[layer];
    const AnimatorState& cur = m.states[L.state];
    // A state without length counts as played through once, so an exit time up to 1 is met
    // immediately.
    float normalized = cur.length > 0 ? L.time / cur.length : 1.0f;
    auto fires = [&](const AnimatorTransition& t) {
        // With neither a condition nor an exit time there is nothing to wait for, and such a
        // transition would fire on each step; it is ignored.
        if (t.conditions.empty() && !t.hasExitTime) return false;
        // The time is not wrapped: with length 2 and exit time 0.75 the gate opens at 1.5 seconds
        // and stays open in later loops.
        if (t.hasExitTime && normalized < t.exitTime) return false;
        return conditionsHold(t);
    };
    // Skipping the current state keeps a condition that stays true from restarting it step after
    // step.
    for (auto& t : m.anyStateTransitions)
        if (t.destination != L.state && fires(t)) return &t;
    for (auto& t : cur.transitions)
        if (fires(t)) return &t;
    return nullptr;
}

void Animator::stepStateMachines(float dt) {
    if (!controller_) return;
    AnimatorControllerPtr keep = controller_;
    // A negative speed counts as 0, so clocks stand still rather than run backwards.
    dt *= std::max(speed, 0.0f);
    for (int l = 0; l < static_cast<int>(keep->layers.size()) && controller_ == keep; ++l) {
        const AnimatorStateMachine& m = keep->layers[l].stateMachine;
        LayerState& L = layers_[l];
        if (!L.entered) {
            // Marked before entering, so a machine that finds no state to enter is not entered
            // again on each step.
            L.entered = true;
            enterMachine(l, 0);
            if (controller_ != keep) return;
        }
        if (L.state < 0) continue;
        L.time += dt * m.states[L.state].speed;
        // Both states advance at their own speeds, while the fade itself runs on animator time
        // alone. Update hooks and transitions are left out meanwhile, so a trigger set during a
        // fade waits for it to end.
        if (L.next >= 0) {
            L.nextTime += dt * m.states[L.next].speed;
            L.fade += dt;
            if (L.fade >= L.fadeDuration) finishFade(l);
            continue;  // a running cross-fade is not interrupted
        }
        // Update hooks run before transitions are tested, so a parameter they set can take effect
        // in the same step.
        callStateHooks(l, L.state, L.time, Hook::Update);
        if (controller_ != keep) return;
        const AnimatorTransition* t = pickTransition(l);
        if (!t) continue;
        // A copy, because hooks called below may change the list that t points into.
        AnimatorTransition fired = *t;
        consumeTriggers(fired);
        // Leaving the machine runs its exit hooks and enters it again at once through the entry
        // transitions, fading over the exit transition's duration. The current state gets its own
        // Exit later, from enterState() or finishFade().
        if (fired.destination == AnimatorTransition::kExit) {
            auto hooks = m.behaviours;
            int hash = StringToHash(m.name);
            for (auto& b : hooks) b->OnStateMachineExit(*this, hash);
            if (controller_ != keep) return;
            enterMachine(l, fired.duration);
        } else if (fired.destination >= 0 && fired.destination < static_cast<int>(m.states.size())) {
            enterState(l, fired.destination, fired.duration);
        }
    }
}

// --- IK -----------------------------------------------------------------------------------------

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    if (inIKPass_) ik_[idx(goal)].positionWeight = Mathf::Clamp01(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    if (inIKPass_) ik_[idx(goal)].rotationWeight = Mathf::Clamp01(weight);
}
void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 position) {
    if (!inIKPass_) return;
    auto& g = ik_[idx(goal)];
    g.position = position;
    // Weight alone does not bend a limb: computePose() also wants this flag, or a goal never
    // placed would pull the limb towards a default position.
    g.hasPosition = true;
    g.positionFrame = Time::frameCount();
}
void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation) {
    if (!inIKPass_) return;
    auto& g = ik_[idx(goal)];
    // Made unit length here because computePose() slerps towards it.
    g.rotation = rotation.normalized();
    g.hasRotation = true;
    g.rotationFrame = Time::frameCount();
}

const std::vector<Ref<Behaviour>>& Animator::ikTargets() {
    // The object's Behaviours, taken again only when its list of components is no longer the same
    // objects in the same order (each named by slot and generation, so a new component in the place
    // of a destroyed one counts as a change). Those pending destruction are skipped by the pass.
    const auto& components = gameObject()->components();
    bool same = components.size() == ikSeen_.size();
    for (std::size_t i = 0; same && i < components.size(); ++i)
        same = components[i]->slot() == ikSeen_[i].slot && components[i]->generation() == ikSeen_[i].generation;
    if (!same) {
        ikSeen_.clear();
        ikTargets_.clear();
        for (const auto& c : components) {
            // Components that are not Behaviours are recorded too, as the comparison above runs
            // over the whole component list.
            ikSeen_.push_back({c->slot(), c->generation()});
            if (auto* b = detail::componentCast<Behaviour>(c.get())) ikTargets_.emplace_back(b);
        }
    }
    return ikTargets_;
}

void Animator::runIKPass() {
    // A pass started from inside a pass (game code calling it) works on lists of its own.
    std::vector<int> ownLayers;
    std::vector<Ref<Behaviour>> ownTargets;
    const bool nested = inIKPass_;
    std::vector<int>& passLayers = nested ? ownLayers : ikLayers_;
    passLayers.clear();
    if (!controller_) {
        // Without a controller there is still one pass, as layer 0, so behaviours can pose the
        // limbs of a bare skeleton.
        passLayers.push_back(0);
    } else {
        for (int l = 0; l < layerCount(); ++l)
            if (controller_->layers[l].iKPass) passLayers.push_back(l);
    }
    if (passLayers.empty()) return;
    // A callback may destroy this animator. The reference shows that after each call, before
    // another member is touched.
    Ref<Animator> self(this);
    if (nested)
        for (Behaviour* b : gameObject()->getComponents<Behaviour>()) ownTargets.emplace_back(b);
    // A nested pass must not refresh the cached list, as clearing it would break the outer pass's
    // loop over it.
    const std::vector<Ref<Behaviour>>& targets = nested ? ownTargets : ikTargets();
    inIKPass_ = true;
    for (int layer : passLayers) {
        for (auto& r : targets) {
            Behaviour* b = r.get();
            // Checked right before each call, because an earlier callback may have disabled or
            // destroyed this one.
            if (!b || b->isPendingDestroy() || !b->isActiveAndEnabled()) continue;
            b->onAnimatorIK(layer);
            if (!self) return;
        }
    }
    inIKPass_ = false;
}

// --- pose ---------------------------------------------------------------------------------------

namespace {

Quaternion keyAt(const BoneKey& k, const AnimatorState& s, float time) {
    // With zero length, a state that does not loop shows the key's end rotation, and one that
    // loops its start.
    float n = s.length > 0 ? time / s.length : 1.0f;
    float t;
    if (s.loop) {
        float cycle = n - std::floor(n);
        // A loop swings there and back, so its ends meet: cycle 0.25 gives 0.5, 0.5 gives 1, and
        // 0.75 gives 0.5 again.
        t = 1.0f - std::fabs(2.0f * cycle - 1.0f);
    } else {
        t = Mathf::Clamp01(n);
    }
    return Quaternion::slerp(k.from, k.to, Mathf::SmoothStep01(t));
}

}  // namespace

// Copies the inputs and defers the work. If nobody asks for the pose before the next pass, this
// one is never computed.
void Animator::evaluatePose() {
    if (inputs_.controller != controller_) inputs_.controller = controller_;  // seldom changes: no count taken
    if (inputs_.skeleton != skeleton_) inputs_.skeleton = skeleton_;
    inputs_.layers = layers_;
    inputs_.ik = ik_;
    Transform* t = transform();
    inputs_.rootPosition = t->position();
    inputs_.rootRotation = t->rotation();
    inputs_.rootScale = t->lossyScale();
    poseDue_ = true;
}

void Animator::computePose() const {
    poseDue_ = false;
    const PoseInputs& in = inputs_;
    if (!in.skeleton) {
        pose_ = {};
        return;
    }
    const Skeleton& skeleton = *in.skeleton;
    const auto& bones = skeleton.bones();
    std::size_t n = bones.size();
    pose_.localRotations.resize(n);
    // Starts from the skeleton's own rotations, which bones that no layer keys will keep.
    for (std::size_t i = 0; i < n; ++i) pose_.localRotations[i] = bones[i].localRotation;

    if (in.controller) {
        for (int l = 0; l < static_cast<int>(in.layers.size()); ++l) {
            const LayerState& L = in.layers[l];
            if (L.state < 0 || L.weight <= 0) continue;
            const AnimatorStateMachine& m = in.controller->layers[l].stateMachine;
            // What lies beneath this layer; bones a state does not key keep it. The buffers are
            // members so that a frame allocates nothing.
            std::vector<Quaternion>& under = scratch_.under;
            std::vector<char>& touched = scratch_.touched;
            under = pose_.localRotations;
            touched.assign(n, 0);
            auto sample = [&](const AnimatorState& s, float time, std::vector<Quaternion>& out) {
                // Starting from what lies beneath means that a bone keyed by just one of two
                // fading states blends with the lower layers.
                out = under;
                for (auto& k : s.pose)
                    if (int b = skeleton.findBone(k.bone); b >= 0) {
                        out[b] = keyAt(k, s, time);
                        touched[b] = 1;
                    }
            };
            std::vector<Quaternion>& layerPose = scratch_.layer;
            sample(m.states[L.state], L.time, layerPose);
            if (L.next >= 0) {
                // For instance, 0.1 seconds into a 0.4 second fade weighs the incoming state at
                // 0.25.
                float f = L.fadeDuration > 0 ? Mathf::Clamp01(L.fade / L.fadeDuration) : 1.0f;
                std::vector<Quaternion>& incoming = scratch_.incoming;
                sample(m.states[L.next], L.nextTime, incoming);
                // Only the bones either state keys are taken from this layer.
                for (std::size_t b = 0; b < n; ++b)
                    if (touched[b]) layerPose[b] = Quaternion::slerp(layerPose[b], incoming[b], f);
            }
            // The base layer, and any at full weight, replace what lies beneath.
            float w = l == 0 ? 1.0f : L.weight;
            for (std::size_t b = 0; b < n; ++b)
                if (touched[b]) pose_.localRotations[b] = w >= 1 ? layerPose[b] : Quaternion::slerp(under[b], layerPose[b], w);
        }
    }

    std::vector<Quaternion>& local = scratch_.local;
    // The limb goals change this copy and the world poses built from it; pose_.localRotations
    // keeps the blended layers as they were before IK.
    local = pose_.localRotations;
    forwardKinematics(local);
    for (int g = 0; g < kAvatarIKGoalCount; ++g) {
        const AnimatorIKGoalState& goal = in.ik[g];
        const LimbChain& chain = skeleton.limb(static_cast<AvatarIKGoal>(g));
        if (!chain.valid()) continue;
        // A goal turns bones of its limb only: the world poses are brought up to date from there.
        int changedFrom = -1;
        // Position is solved before rotation, because bending the limb also turns the end bone.
        if (goal.hasPosition && goal.positionWeight > 0) {
            auto r = solveTwoBoneIK(pose_.worldPositions[chain.upper], pose_.worldPositions[chain.lower],
                                    pose_.worldPositions[chain.end], pose_.worldRotations[chain.upper],
                                    pose_.worldRotations[chain.lower], goal.position, goal.positionWeight);
            setWorldRotation(local, chain.upper, r.upperRotation);
            // The lower bone hangs from the upper one as it is now, not as it was.
            local[chain.lower] = (Quaternion::inverse(r.upperRotation) * r.lowerRotation).normalized();
            changedFrom = chain.upper;
        }
        if (goal.hasRotation && goal.rotationWeight > 0) {
            // The end bone's world rotation, and its parent's, must reflect the solved limb before
            // the rotation goal is applied.
            if (changedFrom >= 0) forwardKinematics(local, changedFrom);
            Quaternion cur = pose_.worldRotations[chain.end];
            setWorldRotation(local, chain.end, Quaternion::slerp(cur, goal.rotation, goal.rotationWeight));
            // The bones above are already up to date, so the last refresh can start at the end
            // bone.
            changedFrom = chain.end;
        }
        if (changedFrom >= 0) forwardKinematics(local, changedFrom);
    }
}

void Animator::forwardKinematics(const std::vector<Quaternion>& local, int from) const {
    const auto& bones = inputs_.skeleton->bones();
    std::size_t n = bones.size();
    pose_.worldPositions.resize(n);
    pose_.worldRotations.resize(n);
    const Quaternion rootRot = inputs_.rootRotation;
    // Bones come after their parents: `from` and the bones below it follow in the list.
    std::vector<char>& redo = scratch_.redo;
    redo.assign(n, from < 0);
    for (std::size_t i = from < 0 ? 0 : std::size_t(from); i < n; ++i) {
        const Bone& b = bones[i];
        if (from >= 0) {
            // Skips bones outside the changed branch. If 1 and 3 hang from 0, and 2 from 1,
            // starting at 1 redoes 1 and 2 but passes over 3.
            if (int(i) != from && (b.parent < 0 || !redo[std::size_t(b.parent)])) continue;
            redo[i] = 1;
        }
        if (b.parent < 0) {
            // As Transform::transformPoint, on the placement the pass took.
            pose_.worldPositions[i] = inputs_.rootPosition + rootRot * Vector3::scale(inputs_.rootScale, b.localPosition);
            pose_.worldRotations[i] = (rootRot * local[i]).normalized();
        } else {
            pose_.worldPositions[i] =
                pose_.worldPositions[b.parent] + pose_.worldRotations[b.parent] * b.localPosition;
            // Normalizing at each bone keeps rounding errors from growing along the chain.
            pose_.worldRotations[i] = (pose_.worldRotations[b.parent] * local[i]).normalized();
        }
    }
}

// Writes the local rotation that gives the bone this world rotation: under a parent turned 30
// degrees, a world turn of 90 about the same axis becomes 60. The parent's world rotation must be
// current, and the caller has to run forwardKinematics() afterwards.
void Animator::setWorldRotation(std::vector<Quaternion>& local, int bone, Quaternion world) const {
    int parent = inputs_.skeleton->bones()[bone].parent;
    Quaternion parentWorld = parent < 0 ? inputs_.rootRotation : pose_.worldRotations[parent];
    local[bone] = (Quaternion::inverse(parentWorld) * world).normalized();
}

Vector3 Animator::boneWorldPosition(const std::string& bone) const {
    if (poseDue_) computePose();
    int b = skeleton_ ? skeleton_->findBone(bone) : -1;
    // The size check covers a skeleton set since the last pass: its bones are found by name, but
    // the pose is still empty.
    if (b < 0 || b >= static_cast<int>(pose_.worldPositions.size())) return transform()->position();
    return pose_.worldPositions[b];
}

}  // namespace flume
