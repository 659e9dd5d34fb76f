#pragma once
// The data of an animation state machine: parameters, states with clips, transitions. It is an
// Animator's "controller" field, inline or as the name of "animators/<Name>.json":
//
//   {"parameters": [{"name": "Open", "type": "bool", "default": false}, {"name": "OpenFail", "type": "trigger"}],
//    "defaultState": "Closed",
//    "states": [{"name": "Opening", "speed": 1, "clip": {"length": 0.5, "loop": false, "tracks": [
//        {"target": "DoorLeft", "property": "localPosition", "keys": [[0, [0, 0]], [0.5, [-8, 0]]]},
//        {"target": "", "property": "enabled:BoxCollider2D", "keys": [[0, true], [0.4, false]]},
//        {"target": "Light", "property": "active", "keys": [[0, false]]}]}}],
//    "transitions": [{"from": "Closed", "to": "Opening", "when": [{"bool": "Open", "is": true}]},
//                    {"from": "*", "to": "OpenFail", "when": [{"trigger": "OpenFail"}]},
//                    {"from": "OpenFail", "to": "Closed", "atEnd": true}]}
//
// Track targets are child paths from the animator's object ("" is the object itself). Properties:
// "localPosition", "localScale" (vectors, linear), "localAngle" (degrees, linear), "active" and
// "enabled:<ComponentType>" (switches, stepped: the last key at or before the time holds), "color"
// (the target's SpriteRenderer colour, linear).
// Transitions are checked in order every step; "*" leaves any state but the target itself; all
// conditions must hold; the triggers they name are consumed when the transition is taken; "atEnd"
// waits until the state's clip has played to its length.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/scene/FieldCodec.h"

namespace Engine {

enum class AnimatorParameterType { Bool, Trigger };
enum class AnimatedProperty { LocalPosition, LocalScale, LocalAngle, Active, ComponentEnabled, Color };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;
};

struct AnimationKey {
    float time = 0.0f;
    Color value;  // vectors in r, g, b; angles in r; switches as r ≥ 0.5
};

struct AnimationTrack {
    std::string target;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::string componentType;  // for ComponentEnabled
    std::vector<AnimationKey> keys;  // by time
};

struct AnimationClip {
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

struct AnimatorState {
    std::string name;
    float speed = 1.0f;
    AnimationClip clip;
};

struct AnimatorCondition {
    int parameter = -1;
    bool value = true;  // bools: the wanted value; triggers: unused
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = 0;
    bool atEnd = false;
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;

    // Throws LoadError through `ctx` on bad data.
    static std::shared_ptr<const AnimatorController> Parse(const Json& data, LoadContext& ctx);
    // "animators/<name>.json", read once; null with `error` set on failure.
    static std::shared_ptr<const AnimatorController> Load(const std::string& name, std::string* error = nullptr);
};

}  // namespace Engine
