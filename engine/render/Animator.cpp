/*
 * Plays a state machine of animation clips. Each Step advances the time in the current state,
 * takes at most one transition, and writes the sampled tracks to the transforms and components
 * they name. The controller is shared and read-only, while the parameter values, the current state
 * and its time belong to the Animator. The parameter setters only store a value, which is looked
 * at in the next Step.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {
// CurrentStateName returns a reference, so the case without a state needs a string that outlives
// the call.
const std::string NO_STATE;

bool IsSwitch(AnimatedProperty p) { return p == AnimatedProperty::Active || p == AnimatedProperty::ComponentEnabled; }

// The track's value at `time`: switches hold the last key at or before it, the rest interpolate.
Color Sample(const AnimationTrack& track, float time) {
    // Expects at least one key, and keys in ascending time. Times before the first key or after
    // the last one take that key's value.
    const auto& keys = track.keys;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time >= keys[i].time) continue;
        if (IsSwitch(track.property)) return keys[i - 1].value;
        const float span = keys[i].time - keys[i - 1].time;
        // With keys 10 at time 0 and 20 at time 2, time 0.5 gives t = 0.25 and the value 12.5.
        const float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
        const Color& a = keys[i - 1].value;
        const Color& b = keys[i].value;
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    return keys.back().value;
}
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    controller = std::move(value);
    values.clear();
    // -1 means that no state has been entered yet; the next Step enters the default one.
    state = -1;
    stateTime = 0.0f;
    if (controller == nullptr) return;
    // Values run parallel to the controller's parameters, so one index serves both. A trigger
    // starts unset whatever its default says.
    for (const AnimatorParameter& p : controller->parameters)
        values.push_back(p.type == AnimatorParameterType::Bool && p.defaultValue ? 1 : 0);
}

// Without a controller every name counts as missing. Callers take -1 as a sign to change nothing,
// or to read false.
int Animator::FindParameterLogged(const std::string& name) const {
    const int index = controller != nullptr ? controller->FindParameter(name) : -1;
    if (index < 0) Log::Warning("Animator on '" + Owner().Name() + "': parameter '" + name + "' does not exist");
    return index;
}

void Animator::SetBool(const std::string& name, bool value) {
    const int i = FindParameterLogged(name);
    if (i >= 0) values[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

bool Animator::GetBool(const std::string& name) const {
    const int i = FindParameterLogged(name);
    return i >= 0 && values[static_cast<std::size_t>(i)] != 0;
}

void Animator::SetTrigger(const std::string& name) {
    const int i = FindParameterLogged(name);
    // Stays set until a transition that tests it is taken or ResetTrigger clears it.
    if (i >= 0) values[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    const int i = FindParameterLogged(name);
    if (i >= 0) values[static_cast<std::size_t>(i)] = 0;
}

const std::string& Animator::CurrentStateName() const {
    if (controller == nullptr || state < 0) return NO_STATE;
    return controller->states[static_cast<std::size_t>(state)].name;
}

void Animator::Enter(int next) {
    state = next;
    stateTime = 0.0f;
}

bool Animator::TryTransition() {
    const AnimatorState& current = controller->states[static_cast<std::size_t>(state)];
    // List order is priority: the first transition that fits is taken and the rest wait for a
    // later step.
    for (const AnimatorTransition& t : controller->transitions) {
        // A negative `from` matches every state except the target itself; otherwise such a
        // transition could restart its own state on each step.
        if (t.from >= 0 ? t.from != state : t.to == state) continue;
        // stateTime is not wrapped for loops, so a looping clip counts as ended from the end of
        // its first pass on.
        if (t.atEnd && stateTime < current.clip.length) continue;
        bool holds = true;
        for (const AnimatorCondition& c : t.conditions) {
            const bool set = values[static_cast<std::size_t>(c.parameter)] != 0;
            const bool isTrigger = controller->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger;
            // A trigger only has to be set, and the condition's own value is ignored; a bool has
            // to equal it.
            holds = holds && (isTrigger ? set : set == c.value);
        }
        if (!holds) continue;
        // Triggers are used up only after all the conditions hold, so a transition that fails
        // halfway leaves them set.
        for (const AnimatorCondition& c : t.conditions)
            if (controller->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                values[static_cast<std::size_t>(c.parameter)] = 0;
        Enter(t.to);
        return true;
    }
    return false;
}

void Animator::Apply() {
    const AnimationClip& clip = controller->states[static_cast<std::size_t>(state)].clip;
    float time = stateTime;
    // For a clip of length 2 at state time 5, a loop samples time 1 and a clip that does not loop
    // holds its end at 2.
    if (clip.loop && clip.length > 0.0f) time = std::fmod(time, clip.length);
    else if (time > clip.length) time = clip.length;
    for (const AnimationTrack& track : clip.tracks) {
        // An empty target means the Animator's own transform. One that cannot be found is skipped,
        // and the other tracks still play.
        Transform* target = track.target.empty() ? &GetTransform() : GetTransform().Find(track.target);
        if (target == nullptr) continue;
        const Color v = Sample(track, time);
        switch (track.property) {
            case AnimatedProperty::LocalPosition: target->SetLocalPosition({v.r, v.g, v.b}); break;
            case AnimatedProperty::LocalScale: target->SetLocalScale({v.r, v.g, v.b}); break;
            case AnimatedProperty::LocalAngle: target->SetLocalAngle(v.r); break;
            case AnimatedProperty::Active: target->Owner().SetActive(v.r >= 0.5f); break;
            case AnimatedProperty::ComponentEnabled:
                // Switches each component whose type name matches, not just the first.
                for (const auto& component : target->Owner().Components())
                    if (track.componentType == component->TypeName()) component->SetEnabled(v.r >= 0.5f);
                break;
            case AnimatedProperty::Color:
                if (auto* sprite = target->Owner().GetComponent<SpriteRenderer>()) sprite->color = v;
                break;
        }
    }
}

void Animator::Step(float deltaTime) {
    if (controller == nullptr) return;
    // The step that enters the default state adds no time, so its clip is first sampled at 0.
    if (state < 0)
        Enter(controller->defaultState);
    else
        stateTime += deltaTime * speed * controller->states[static_cast<std::size_t>(state)].speed;
    // Transitions come before Apply, so a newly entered state already shows its first frame in
    // this step.
    TryTransition();
    Apply();
}

void Animator::OnUpdate() { Step(Time::DeltaTime()); }

}  // namespace Engine
