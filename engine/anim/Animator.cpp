/*
 * Plays an animator controller as one small state machine per layer: a current state with its time
 * and, during a fade, a next state with its own time. Rebind builds these runs and the parameter
 * table from the controller, so a run's index is also the index of its layer in the controller.
 * Play and the fade calls change a run directly, while Advance moves the times, fires clip events,
 * finishes fades, checks transitions and then calls the IK receivers. Events and receivers run
 * outside code that may destroy the animator or swap its controller, so Advance checks for both as
 * it goes.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// Accepts the bare state name or the form "Layer.State", compared piece by piece without building
// a string. The size test comes first and keeps the index of the dot within the text. An info
// without a state name matches nothing, not even an empty query.
bool AnimatorStateInfo::IsName(std::string_view stateName) const
{
    if (name.empty()) return false;
    if (stateName == name) return true;
    return stateName.size() == layerName.size() + 1 + name.size() &&
           stateName.substr(0, layerName.size()) == layerName && stateName[layerName.size()] == '.' &&
           stateName.substr(layerName.size() + 1) == name;
}

void Animator::Reflect(TypeBuilder<Animator>& t)
{
    // The controller goes through its setter, so assigning it by reflection also rebinds; the
    // fields are bound to their members directly.
    t.Property("controller", &Animator::GetController, &Animator::SetController)
        .Field("speed", &Animator::speed_)
        .Field("updateMode", &Animator::updateMode_)
        .Field("applyRootMotion", &Animator::applyRootMotion_)
        .Method("Rebind", &Animator::Rebind);
}

Animator::~Animator()
{
    if (AnimatorSystem* sys = AnimatorSystem::Current()) sys->Remove(this);
}

void Animator::OnEnable()
{
    // Enabling always rebinds, so an animator that was switched off starts again from its default
    // states and parameter values.
    if (AnimatorSystem* sys = AnimatorSystem::Current()) sys->Add(this);
    Rebind();
}

void Animator::OnDisable()
{
    if (AnimatorSystem* sys = AnimatorSystem::Current()) sys->Remove(this);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller)
{
    // Rebinding must follow at once, since the runs are indexed by the controller's layers. Values
    // set on the old controller's parameters are lost, so set parameters after this call.
    controller_ = std::move(controller);
    Rebind();
}

void Animator::WarnOnce(const std::string& key, const std::string& message) const
{
    // insert reports whether the key is new, so a faulty call repeated each frame logs once per
    // animator. Rebind does not clear the keys.
    if (warned_.insert(key).second) Log::Warning(message, this);
}

bool Animator::Ready(const char* op) const
{
    // Callers index layers_ after this test, relying on Rebind having made one run per controller
    // layer.
    if (controller_ && !controller_->layers.empty()) return true;
    WarnOnce("#nocontroller", std::string("Animator.") + op + ": the animator has no controller with layers.");
    return false;
}

void Animator::Rebind()
{
    layers_.clear();
    params_.clear();
    if (!controller_) return;
    for (const AnimatorLayerDef& l : controller_->layers) {
        LayerRun run;
        run.weight = l.weight;
        // Without a default name the first state is used, and -1 marks a layer that has no states.
        // The next line also falls back to the first state when the default name is not found.
        run.current = l.defaultState.empty() ? (l.states.empty() ? -1 : 0) : l.FindState(l.defaultState);
        if (run.current < 0 && !l.states.empty()) run.current = 0;
        layers_.push_back(run);
    }
    for (const AnimatorParameterDef& p : controller_->parameters)
        params_[p.name] = Param{p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
}

// A negative layer searches all layers from 0 up and returns the first that has the state;
// otherwise just the given layer is tried. On failure both the result and stateIndex are -1.
int Animator::ResolveLayer(std::string_view state, int layer, int& stateIndex) const
{
    stateIndex = -1;
    if (!controller_) return -1;
    int first = layer < 0 ? 0 : layer, last = layer < 0 ? int(controller_->layers.size()) - 1 : layer;
    for (int l = first; l <= last && l < int(controller_->layers.size()); ++l) {
        stateIndex = controller_->layers[size_t(l)].FindState(state);
        if (stateIndex >= 0) return l;
    }
    WarnOnce("#state:" + std::string(state), "Animator: state '" + std::string(state) + "' could not be found.");
    return -1;
}

bool Animator::HasState(int layer, std::string_view state) const
{
    return controller_ && layer >= 0 && layer < int(controller_->layers.size()) &&
           controller_->layers[size_t(layer)].FindState(state) >= 0;
}

// A negative index or length gives 0, but upper bounds are not checked: pass indices that come
// from ResolveLayer or from a run.
float Animator::StateLength(int layer, int state) const
{
    if (!controller_ || layer < 0 || state < 0) return 0;
    const auto& s = controller_->layers[size_t(layer)].states[size_t(state)];
    return s.length > 0 ? s.length : 0;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime)
{
    if (!Ready("Play")) return;
    int s;
    int l = ResolveLayer(state, layer, s);
    if (l < 0) return;
    LayerRun& run = layers_[size_t(l)];
    // A non-finite time means "no start time given": if the state already plays with no fade
    // running, it continues where it is instead of restarting. A finite time is a fraction of the
    // clip, so 0.5 on a 2-second state starts at 1 second.
    bool keep = !std::isfinite(normalizedTime) && run.current == s && run.next < 0;
    float length = StateLength(l, s);
    run.next = -1;
    run.current = s;
    if (!keep) run.time = std::isfinite(normalizedTime) ? normalizedTime * length : 0.0f;
}

void Animator::PlayInFixedTime(std::string_view state, int layer, float fixedTime)
{
    if (!Ready("PlayInFixedTime")) return;
    int s;
    int l = ResolveLayer(state, layer, s);
    if (l < 0) return;
    LayerRun& run = layers_[size_t(l)];
    run.next = -1;
    run.current = s;
    // The time is taken in seconds here, and asking for the state that already plays moves it to
    // that time.
    run.time = std::max(fixedTime, 0.0f);
}

void Animator::StartFade(LayerRun& run, int layerIndex, int state, float seconds, float offsetSeconds)
{
    if (run.next == state) return;  // already fading there
    if (run.next >= 0) {
        // A new fade interrupts the running one from where its destination is.
        run.current = run.next;
        // The destination's progress becomes the source's: with A fading to B, a request for C
        // drops A and fades from B at the time B had reached.
        run.time = run.nextTime;
    }
    (void)layerIndex;
    // Written as a negated comparison so that NaN, like zero and negative durations, switches at
    // once instead of starting a fade that could never end.
    if (!(seconds > 0)) {
        run.current = state;
        run.time = std::max(offsetSeconds, 0.0f);
        run.next = -1;
        return;
    }
    run.next = state;
    run.nextTime = std::max(offsetSeconds, 0.0f);
    run.fadeDuration = seconds;
    run.fadeElapsed = 0;
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedTimeOffset)
{
    if (!Ready("CrossFade")) return;
    int s;
    int l = ResolveLayer(state, layer, s);
    if (l < 0) return;
    LayerRun& run = layers_[size_t(l)];
    // The duration is a fraction of the source state, and during a fade the source is the
    // destination of that fade, because StartFade promotes it. A value of 0.25 from a 2-second
    // state fades for 0.5 seconds; a source of length 0 switches at once.
    float sourceLength = StateLength(l, run.next >= 0 ? run.next : run.current);
    StartFade(run, l, s, normalizedDuration * sourceLength, normalizedTimeOffset * StateLength(l, s));
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float fixedTimeOffset)
{
    if (!Ready("CrossFadeInFixedTime")) return;
    int s;
    int l = ResolveLayer(state, layer, s);
    if (l < 0) return;
    // Duration and offset are already in seconds, so no state length takes part.
    StartFade(layers_[size_t(l)], l, s, seconds, fixedTimeOffset);
}

// ------------------------------------------------------------------ parameters

Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type, const char* op)
{
    // A parameter of another type counts as missing, so setters never write a field that the
    // declared type does not use. The warning key holds just the name, so later calls on the same
    // name stay silent whichever accessor makes them.
    auto it = params_.find(name);
    if (it == params_.end() || it->second.type != type) {
        WarnOnce("#param:" + std::string(name), std::string("Animator.") + op + ": parameter '" + std::string(name) +
                                                    "' does not exist or has another type.");
        return nullptr;
    }
    return &it->second;
}

const Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type, const char* op) const
{
    // Dropping const is confined to the lookup, which changes no parameter, and the result is
    // const again.
    return const_cast<Animator*>(this)->FindParam(name, type, op);
}

void Animator::SetTrigger(std::string_view name)
{
    // The trigger stays set until a transition that tests it is taken or ResetTrigger is called.
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(std::string_view name)
{
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
bool Animator::GetTrigger(std::string_view name) const
{
    const Param* p = FindParam(name, AnimatorParameterType::Trigger, "GetTrigger");
    return p && p->b;
}
void Animator::SetBool(std::string_view name, bool value)
{
    if (Param* p = FindParam(name, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
bool Animator::GetBool(std::string_view name) const
{
    const Param* p = FindParam(name, AnimatorParameterType::Bool, "GetBool");
    return p && p->b;
}
void Animator::SetFloat(std::string_view name, float value)
{
    if (Param* p = FindParam(name, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
float Animator::GetFloat(std::string_view name) const
{
    const Param* p = FindParam(name, AnimatorParameterType::Float, "GetFloat");
    // A missing parameter reads as zero, which a caller cannot tell from a stored zero.
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value)
{
    if (Param* p = FindParam(name, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
int Animator::GetInteger(std::string_view name) const
{
    const Param* p = FindParam(name, AnimatorParameterType::Int, "GetInteger");
    return p ? p->i : 0;
}

// ------------------------------------------------------------------ state reads

AnimatorStateInfo Animator::Info(int layer, int state, float time) const
{
    AnimatorStateInfo info;
    // A bad layer gives an empty info, and a bad state gives one with the layer name alone, so the
    // public getters can pass -1 for "none".
    if (!controller_ || layer < 0 || layer >= int(controller_->layers.size())) return info;
    const AnimatorLayerDef& l = controller_->layers[size_t(layer)];
    info.layerName = l.name;
    if (state < 0 || state >= int(l.states.size())) return info;
    const AnimatorStateDef& s = l.states[size_t(state)];
    info.name = s.name;
    info.loop = s.loop;
    info.speed = s.speed;
    float stateSpeed = std::fabs(s.speed) > 1e-6f ? std::fabs(s.speed) : 1.0f;
    // Length is the real playing time: a 2-second clip at speed 2 reports 1 second. A speed near
    // zero counts as 1 to avoid dividing by it.
    info.length = s.length / stateSpeed;
    // Divides by the unscaled length because AdvanceState has already applied the speed to the
    // time. Looping time is not wrapped, so 5 seconds into a 2-second loop reads 2.5: two full
    // passes and a half.
    info.normalizedTime = s.length > 0 ? time / s.length : 0.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    if (layer < 0 || layer >= int(layers_.size())) return Info(layer, -1, 0);
    return Info(layer, layers_[size_t(layer)].current, layers_[size_t(layer)].time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const
{
    if (layer < 0 || layer >= int(layers_.size())) return Info(layer, -1, 0);
    // Outside a fade the next state is -1, so the result carries no state name.
    return Info(layer, layers_[size_t(layer)].next, layers_[size_t(layer)].nextTime);
}

bool Animator::IsInTransition(int layer) const
{
    return layer >= 0 && layer < int(layers_.size()) && layers_[size_t(layer)].next >= 0;
}

int Animator::GetLayerCount() const
{
    return int(layers_.size());
}

std::string Animator::GetLayerName(int layer) const
{
    return controller_ && layer >= 0 && layer < int(controller_->layers.size())
               ? controller_->layers[size_t(layer)].name
               : "";
}

float Animator::GetLayerWeight(int layer) const
{
    return layer >= 0 && layer < int(layers_.size()) ? layers_[size_t(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight)
{
    // Weights stay within 0 to 1, and a later Rebind restores the controller's value.
    if (layer >= 0 && layer < int(layers_.size())) layers_[size_t(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ------------------------------------------------------------------ IK goals

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position)
{
    // The mask keeps the index within 0 to 3, one slot for each of the four goals; the other IK
    // accessors do the same.
    ik_[int(goal) & 3].position = position;
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const
{
    return ik_[int(goal) & 3].position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation)
{
    ik_[int(goal) & 3].rotation = rotation;
}
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const
{
    return ik_[int(goal) & 3].rotation;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight)
{
    ik_[int(goal) & 3].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const
{
    return ik_[int(goal) & 3].positionWeight;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight)
{
    ik_[int(goal) & 3].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const
{
    return ik_[int(goal) & 3].rotationWeight;
}

// ------------------------------------------------------------------ frame

// Advances one state's time and fires the events passed; false when the animator went away meanwhile.
bool Animator::AdvanceState(int layer, int state, float& time, float dt)
{
    // An empty layer has nothing to advance but still counts as success, so Advance carries on
    // with the layers after it.
    if (state < 0) return true;
    const AnimatorStateDef& s = controller_->layers[size_t(layer)].states[size_t(state)];
    float before = time;
    float after = time + dt * s.speed;
    // A state that does not loop stops at either end. Once it rests there its time no longer
    // grows, so its last events are not sent again.
    if (!s.loop && s.length > 0) after = std::clamp(after, 0.0f, s.length);
    // Stored before any event is sent, so a handler that calls Play or starts a fade is not
    // overwritten afterwards. Backward or halted playback then leaves without firing events.
    time = after;
    if (s.events.empty() || s.length <= 0 || after <= before) return true;
    // Copy: an event may change the controller.
    std::vector<AnimationEventDef> events = s.events;
    float length = s.length;
    Ref<Animator> self(this);
    // Walk the passes of the clip that [before, after] touches; an event at 0 fires when a pass starts.
    for (float pass = std::floor(before / length); pass * length <= after && self; pass += 1) {
        for (const AnimationEventDef& e : events) {
            float at = pass * length + e.time;
            // The start of the span is excluded and its end included, so an event on the border of
            // two frames fires once. With length 2 and a step from 1.9 to 2.1, an event at 0 falls
            // at 2.0 in pass 1 and fires. The extra case lets an event at 0 fire when the state
            // itself starts from 0.
            bool crossed = (at > before || (at == before && before == 0)) && at <= after;
            if (!crossed || e.function.empty()) continue;
            GameObject* go = GetGameObject();
            switch (e.parameter) {
                case AnimationEventParameter::None:
                    go->SendMessage(e.function);
                    break;
                case AnimationEventParameter::String:
                    go->SendMessage(e.function, Value(e.stringParameter));
                    break;
                case AnimationEventParameter::Float:
                    go->SendMessage(e.function, Value(e.floatParameter));
                    break;
                case AnimationEventParameter::Int:
                    go->SendMessage(e.function, Value(e.intParameter));
                    break;
            }
            // The handler may have destroyed the animator, so this is checked before any member is
            // used again.
            if (!self) return false;
        }
    }
    return bool(self);
}

namespace {
// Tests one condition against a parameter's stored values. Greater and Less read the integer for
// Int parameters and the float otherwise; the threshold is cut to a whole number for the equality
// modes, so 2.9 compares as 2.
bool Holds(const AnimatorConditionDef& c, AnimatorParameterType type, float f, int i, bool b)
{
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return b;
        case AnimatorConditionMode::IfNot:
            return !b;
        case AnimatorConditionMode::Greater:
            return type == AnimatorParameterType::Int ? float(i) > c.threshold : f > c.threshold;
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Int ? float(i) < c.threshold : f < c.threshold;
        case AnimatorConditionMode::Equals:
            return i == int(c.threshold);
        case AnimatorConditionMode::NotEqual:
            return i != int(c.threshold);
    }
    return false;
}
}  // namespace

bool Animator::CheckTransitions(int layerIndex)
{
    const AnimatorLayerDef& l = controller_->layers[size_t(layerIndex)];
    LayerRun& run = layers_[size_t(layerIndex)];
    // Transitions wait for a running fade to finish; only direct calls such as CrossFade can
    // interrupt one.
    if (run.next >= 0) return false;
    for (const AnimatorTransitionDef& t : l.transitions) {
        // An empty source or "Any" matches whatever state is current, but such a transition is
        // skipped when it leads back to that state, or it would restart the state over and over.
        bool any = t.from.empty() || t.from == "Any";
        if (!any && l.FindState(t.from) != run.current) continue;
        int target = l.FindState(t.to);
        if (target < 0 || (any && target == run.current)) continue;
        // With neither a condition nor an exit time, the transition would leave its state on the
        // first check, so it is ignored.
        if (t.conditions.empty() && !t.hasExitTime) continue;
        if (t.hasExitTime) {
            float length = StateLength(layerIndex, run.current);
            // For a 2-second state and an exit time of 0.75 the transition waits until 1.5
            // seconds. As looping time keeps growing, the test stays true in later passes too. A
            // state without length does not wait.
            if (length > 0 && run.time / length < t.exitTime) continue;
        }
        bool ok = true;
        for (const AnimatorConditionDef& c : t.conditions) {
            auto it = params_.find(c.parameter);
            if (it == params_.end() || !Holds(c, it->second.type, it->second.f, it->second.i, it->second.b)) {
                ok = false;
                break;
            }
        }
        if (!ok) continue;
        // Triggers are used up only once every condition holds, so a transition that fails halfway
        // leaves them set for others. The first match in list order wins, and a layer takes at
        // most one per call.
        for (const AnimatorConditionDef& c : t.conditions)
            if (auto it = params_.find(c.parameter);
                it != params_.end() && it->second.type == AnimatorParameterType::Trigger)
                it->second.b = false;
        float sourceLength = StateLength(layerIndex, run.current);
        float seconds = t.fixedDuration ? t.duration : t.duration * sourceLength;
        StartFade(run, layerIndex, target, seconds, t.offset * StateLength(layerIndex, target));
        return true;
    }
    return false;
}

const std::vector<Ref<Behaviour>>& Animator::IkReceivers()
{
    GameObject* go = GetGameObject();
    // The component list is scanned again only when its version has changed, which spares a cast
    // per component on each IK pass.
    if (!ikKnown_ || ikVersion_ != go->ComponentsVersion()) {
        ikReceivers_.clear();
        for (Component* c : go->GetAllComponents()) {
            auto* b = dynamic_cast<Behaviour*>(c);
            if (b && dynamic_cast<AnimatorIKReceiver*>(b)) ikReceivers_.emplace_back(b);
        }
        ikVersion_ = go->ComponentsVersion();
        ikKnown_ = true;
    }
    return ikReceivers_;
}

void Animator::Advance(float delta)
{
    if (!controller_ || layers_.empty()) return;
    float dt = delta * speed_;
    Ref<Animator> self(this);
    // Holding the old controller keeps its states alive while their events run, and lets the
    // comparisons below detect a swap reliably, since its address cannot be reused meanwhile.
    std::shared_ptr<AnimatorController> keep = controller_;
    for (size_t li = 0; li < layers_.size() && self; ++li) {
        int layer = int(li);
        if (controller_ != keep || layers_.size() <= li) return;
        LayerRun& run = layers_[li];
        if (!AdvanceState(layer, run.current, run.time, dt)) return;
        if (controller_ != keep) return;
        // Fetched again because an event handler may have called Rebind, which refills layers_ and
        // leaves the earlier reference dangling. A fade started by that handler already advances
        // in this frame.
        LayerRun& r2 = layers_[li];
        if (r2.next >= 0) {
            if (!AdvanceState(layer, r2.next, r2.nextTime, dt)) return;
            if (controller_ != keep) return;
            LayerRun& r3 = layers_[li];
            // The absolute value lets a fade finish when the animator plays backward; at speed 0
            // the fade stands still.
            r3.fadeElapsed += std::fabs(dt);
            if (r3.fadeElapsed >= r3.fadeDuration) {
                r3.current = r3.next;
                r3.time = r3.nextTime;
                r3.next = -1;
            }
        }
        // Runs after the fade has been settled, so a state reached in this frame can be left by a
        // transition in the same frame.
        CheckTransitions(layer);
    }
    if (!self) return;
    // The inverse-kinematics pass: every receiver on the object, once per layer that asks for it.
    for (size_t li = 0; li < controller_->layers.size() && self; ++li) {
        if (!controller_->layers[li].ikPass) continue;
        // A copy: a receiver may add or remove components while the layer's receivers are called.
        const std::vector<Ref<Behaviour>> receivers = IkReceivers();
        for (auto& ref : receivers) {
            Behaviour* b = ref.Get();
            // The enabled state is tested at the call, since the cached list tracks components
            // rather than their state and an earlier receiver may have switched this one off.
            if (b && b->IsActiveAndEnabled()) dynamic_cast<AnimatorIKReceiver*>(b)->OnAnimatorIK(int(li));
            if (!self) return;
        }
    }
}

}  // namespace engine
