/*
 * Turns controller JSON into an AnimatorController whose names are resolved to indices. Load reads
 * and parses the file, then hands the JSON to Parse. Parse reads parameters, then states, then
 * transitions, because transitions look up both earlier lists by name. The small readers at the
 * top each check one member or entry and report bad data through ctx.Fail. The code after such a
 * call relies on it throwing. Load turns that exception into an error text and keeps each success
 * in a cache shared by all callers.
 */
#include "engine/render/AnimatorController.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/core/JsonFile.h"
#include "engine/core/Resources.h"

namespace Engine {
namespace {
// An optional list member of an object entry: empty when absent.
const Json& Member(const Json& data, const char* key, LoadContext& ctx) {
    // Static, because the function returns a reference that must outlive the call.
    static const Json empty = Json::array();
    if (!data.is_object()) ctx.Fail(std::string("expected an object around '") + key + "'");
    auto it = data.find(key);
    if (it == data.end()) return empty;
    if (!it->is_array()) ctx.Fail(std::string("'") + key + "' must be a list");
    return *it;
}

// Checks that v is an object first, so callers can pass any list entry unchecked. A missing key
// and a wrong type give the same message.
std::string Text(const Json& v, const char* key, LoadContext& ctx) {
    if (!v.is_object() || !v.contains(key) || !v[key].is_string()) ctx.Fail(std::string("'") + key + "' must be a text");
    return v[key].get<std::string>();
}

// Optional members of an object entry, of the kind named; `fallback` when absent.
bool Flag(const Json& v, const char* key, bool fallback, LoadContext& ctx) {
    // Only an absent key gives the fallback. A key that is present with null fails the type test.
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (!it->is_boolean()) ctx.Fail(std::string("'") + key + "' must be true or false");
    return it->get<bool>();
}

float Number(const Json& v, const char* key, float fallback, LoadContext& ctx) {
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    // The range is tested before the conversion, since a JSON number such as 1e39 is valid but
    // larger than a float can hold.
    if (!it->is_number() || !RealNumberFits(*it, std::numeric_limits<float>::max()))
        ctx.Fail(std::string("'") + key + "' must be a number");
    return it->get<float>();
}

// A v that is not an object gives the fallback instead of failing. ReadClip still catches such a
// track, because its next call is Text on the same entry.
std::string OptionalText(const Json& v, const char* key, const std::string& fallback, LoadContext& ctx) {
    return v.is_object() && v.contains(key) ? Text(v, key, ctx) : fallback;
}

void ReadProperty(const std::string& name, AnimationTrack& track, LoadContext& ctx) {
    static const std::map<std::string, AnimatedProperty> names = {
        {"localPosition", AnimatedProperty::LocalPosition}, {"localScale", AnimatedProperty::LocalScale},
        {"localAngle", AnimatedProperty::LocalAngle}, {"active", AnimatedProperty::Active}, {"color", AnimatedProperty::Color}};
    const std::string prefix = "enabled:";
    // rfind from position 0 is a starts-with test. "enabled:BoxCollider2D" gives the component
    // type "BoxCollider2D", while a bare "enabled:" drops to the table below and fails as unknown.
    // Whether the component type exists is not checked here.
    if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size()) {
        track.property = AnimatedProperty::ComponentEnabled;
        track.componentType = name.substr(prefix.size());
        return;
    }
    auto it = names.find(name);
    if (it == names.end())
        ctx.Fail("unknown animated property '" + name + "' (localPosition, localScale, localAngle, active, color, enabled:<Type>)");
    track.property = it->second;
}

// The property decides which value type is accepted and which parts of the Color hold it, so
// ReadClip must read a track's property before its keys.
AnimationKey ReadKey(const Json& k, AnimatedProperty property, LoadContext& ctx) {
    if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !RealNumberFits(k[0], std::numeric_limits<float>::max()))
        ctx.Fail("a key must be [time, value]");
    AnimationKey key;
    key.time = k[0].get<float>();
    const Json& v = k[1];
    switch (property) {
        case AnimatedProperty::Active:
        case AnimatedProperty::ComponentEnabled:
            if (!v.is_boolean()) ctx.Fail("a switch key's value must be true or false");
            // Stored as 1 or 0 so that the 0.5 threshold for switches separates them.
            key.value.r = v.get<bool>() ? 1.0f : 0.0f;
            break;
        case AnimatedProperty::LocalAngle:
            if (!v.is_number() || !RealNumberFits(v, std::numeric_limits<float>::max()))
                ctx.Fail("an angle key's value must be a number");
            key.value.r = v.get<float>();
            break;
        case AnimatedProperty::Color: FieldCodec<Color>::Read(v, key.value, ctx); break;
        case AnimatedProperty::LocalPosition:
        case AnimatedProperty::LocalScale: {
            Vector3 p;
            FieldCodec<Vector3>::Read(v, p, ctx);
            // The vector is packed into r, g and b; the fourth part carries nothing for these
            // properties.
            key.value = {p.x, p.y, p.z, 0.0f};
            break;
        }
    }
    return key;
}

AnimationClip ReadClip(const Json& data, LoadContext& ctx) {
    AnimationClip clip;
    // Parse passes null for a state without a clip. The result has no tracks, length 0 and no
    // loop.
    if (data.is_null()) return clip;
    if (!data.is_object()) ctx.Fail("'clip' must be an object");
    clip.loop = Flag(data, "loop", false, ctx);
    float lastKey = 0.0f;
    for (const Json& t : Member(data, "tracks", ctx)) {
        AnimationTrack track;
        track.target = OptionalText(t, "target", std::string(), ctx);
        ReadProperty(Text(t, "property", ctx), track, ctx);
        for (const Json& k : Member(t, "keys", ctx)) {
            track.keys.push_back(ReadKey(k, track.property, ctx));
            // Each key is compared with the one before it. Equal times pass, so two keys at 0.5
            // can make a value jump at that moment.
            if (track.keys.size() > 1 && track.keys.back().time < track.keys[track.keys.size() - 2].time)
                ctx.Fail("track '" + track.target + "': keys must be in time order");
        }
        // Guarantees at least one key per track, which the back() call below depends on.
        if (track.keys.empty()) ctx.Fail("track '" + track.target + "' has no keys");
        // The default length is the latest final key of all tracks: tracks ending at 0.5 and 0.4
        // give 0.5. An explicit "length" replaces it and may be shorter or longer.
        lastKey = std::max(lastKey, track.keys.back().time);
        clip.tracks.push_back(std::move(track));
    }
    clip.length = Number(data, "length", lastKey, ctx);
    // Only an explicit length can fail here, because lastKey starts at 0 and never drops.
    if (clip.length < 0.0f) ctx.Fail("a clip's length must not be negative");
    return clip;
}
}  // namespace

// A linear search in list order. Parse accepts duplicate names, and the first one wins.
int AnimatorController::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns the index of the first parameter with that name, or -1, which Parse treats as an error
// in a condition.
int AnimatorController::FindParameter(const std::string& name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Json& data, LoadContext& ctx) {
    if (!data.is_object()) ctx.Fail("an animator controller must be an object");
    auto c = std::make_shared<AnimatorController>();
    for (const Json& p : Member(data, "parameters", ctx)) {
        AnimatorParameter parameter;
        parameter.name = Text(p, "name", ctx);
        const std::string type = OptionalText(p, "type", "bool", ctx);
        // A parameter without "type" counts as a bool.
        if (type != "bool" && type != "trigger") ctx.Fail("parameter '" + parameter.name + "': type must be bool or trigger");
        parameter.type = type == "bool" ? AnimatorParameterType::Bool : AnimatorParameterType::Trigger;
        parameter.defaultValue = Flag(p, "default", false, ctx);
        c->parameters.push_back(parameter);
    }
    for (const Json& s : Member(data, "states", ctx)) {
        AnimatorState state;
        state.name = Text(s, "name", ctx);
        state.speed = Number(s, "speed", 1.0f, ctx);
        // Text has already proved that s is an object, so the lookup of "clip" is valid.
        state.clip = ReadClip(s.contains("clip") ? s["clip"] : Json(), ctx);
        c->states.push_back(std::move(state));
    }
    // With at least one state present, the initial defaultState of 0 is a valid index when the
    // data names none.
    if (c->states.empty()) ctx.Fail("an animator controller needs at least one state");
    if (data.contains("defaultState")) {
        const std::string name = Text(data, "defaultState", ctx);
        c->defaultState = c->FindState(name);
        if (c->defaultState < 0) ctx.Fail("default state '" + name + "' is not a state");
    }
    for (const Json& t : Member(data, "transitions", ctx)) {
        AnimatorTransition transition;
        const std::string from = Text(t, "from", ctx), to = Text(t, "to", ctx);
        // "*" and an unknown name both end up as -1. The check below therefore compares the text
        // again, so that a misspelt state does not become a transition from any state.
        transition.from = from == "*" ? -1 : c->FindState(from);
        transition.to = c->FindState(to);
        if (from != "*" && transition.from < 0) ctx.Fail("transition from unknown state '" + from + "'");
        if (transition.to < 0) ctx.Fail("transition to unknown state '" + to + "'");
        transition.atEnd = Flag(t, "atEnd", false, ctx);
        for (const Json& w : Member(t, "when", ctx)) {
            AnimatorCondition condition;
            // "bool" takes precedence when an entry has both keys. An entry with neither is read
            // as a trigger, and Text reports the missing key.
            const bool isBool = w.is_object() && w.contains("bool");
            const std::string name = Text(w, isBool ? "bool" : "trigger", ctx);
            condition.parameter = c->FindParameter(name);
            if (condition.parameter < 0) ctx.Fail("condition on unknown parameter '" + name + "'");
            const AnimatorParameterType wanted = isBool ? AnimatorParameterType::Bool : AnimatorParameterType::Trigger;
            // The index is known not to be negative here. The kind must match because the two are
            // written differently in the data: a bool is compared with a value, a trigger is just
            // set.
            if (c->parameters[static_cast<std::size_t>(condition.parameter)].type != wanted)
                ctx.Fail("parameter '" + name + "' is not a " + (isBool ? "bool" : "trigger"));
            // Leaving out "is" means true, so {"bool": "Open"} waits for Open to be set.
            condition.value = Flag(w, "is", true, ctx);
            transition.conditions.push_back(condition);
        }
        // An empty condition list would hold at once, so it is accepted only together with atEnd.
        if (transition.conditions.empty() && !transition.atEnd) ctx.Fail("transition '" + from + "' -> '" + to + "' has no condition");
        c->transitions.push_back(std::move(transition));
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name, std::string* error) {
    // Keyed by name and kept until the program ends. Failures are not stored, so a later call
    // tries the file again, while edits to a file already loaded are not picked up.
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string path = "animators/" + name + ".json";
    std::string text;
    std::string problem;
    if (!Resources::ReadText(path, text, &problem)) {
        if (error != nullptr) *error = "animator controller '" + name + "' " + problem + " (" + path + ")";
        return nullptr;
    }
    Json data;
    if (!JsonFile::Parse(text, path, data, problem)) {
        if (error != nullptr) *error = problem;
        return nullptr;
    }
    LoadContext ctx(path);
    // Only LoadError becomes an error text; other exceptions pass on to the caller.
    try {
        auto controller = Parse(data, ctx);
        cache[name] = controller;
        return controller;
    } catch (const LoadError& e) {
        if (error != nullptr) *error = e.what();
        return nullptr;
    }
}

}  // namespace Engine
