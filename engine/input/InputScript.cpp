/*
 * Reads a JSON list of timed input events and replays it into Input, frame by frame. LoadFile
 * fetches the text and Parse checks each event, fills an Event and sorts the list by frame; Apply
 * then performs the events of the frame it is given. Apply has to be called for each frame in
 * turn, because it picks events by exact frame number and a click's release waits in
 * pendingReleases for the following frame. Three optional callbacks, locateClickTarget,
 * clickDirect and worldToScreen, supply what the script itself cannot know about UI objects and
 * world coordinates.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/GamepadControls.h"
#include "engine/input/Input.h"

namespace Engine {
namespace {

// Screen and world coordinates beyond this are refused: no real point is that far, and squaring
// them must stay finite.
constexpr double MAX_COORDINATE = 1e9;

// The range test also refuses NaN, since both comparisons are then false.
bool ReadNumber(const nlohmann::json& v, double min, double max, float& out) {
    return JsonFile::ToFloat(v, out) && out >= min && out <= max;
}

bool ReadPoint(const nlohmann::json& v, Vector2& out, double limit = MAX_COORDINATE) {
    return v.is_array() && v.size() == 2 && ReadNumber(v[0], -limit, limit, out.x) && ReadNumber(v[1], -limit, limit, out.y);
}

// A whole number in [min, max], read without wrapping.
bool ReadWhole(const nlohmann::json& v, long long min, long long max, long long& out) {
    // Unsigned values are compared as unsigned first: 2^64 - 1 read as long long would wrap to -1
    // and could pass a range that holds negatives, such as that of touch ids. The cast of max
    // needs max to be at least 0.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) return false;
    } else if (!v.is_number_integer()) {
        return false;
    }
    out = v.get<long long>();
    return out >= min && out <= max;
}

}  // namespace

bool InputScript::LoadFile(const std::string& path, std::string& error) {
    std::string text;
    if (!Resources::ReadFile(path, text, &error)) {
        // ReadFile reports the end of a sentence, so this gives for example "run.json: input
        // script not found".
        error = path + ": input script " + error;
        return false;
    }
    if (!Parse(text, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool InputScript::Parse(const std::string& text, std::string& error) {
    using nlohmann::json;
    json data;
    if (!JsonFile::Parse(text, "", data, error)) return false;
    if (!data.is_object() || !data.contains("events") || !data["events"].is_array()) {
        error = "an input script is {\"events\": [...]}";
        return false;
    }
    // Cleared only after the outer shape is accepted, so a text refused above leaves the earlier
    // events in place.
    events.clear();
    std::size_t index = 0;
    for (const json& e : data["events"]) {
        // Returns false so that a check can report and leave in one statement. The index is the
        // event's place in the file from 0, as sorting comes later.
        auto fail = [&](const std::string& problem) {
            error = "event " + std::to_string(index) + ": " + problem;
            return false;
        };
        long long whole = 0;
        if (!e.is_object() || !e.contains("frame") || !ReadWhole(e["frame"], 0, std::numeric_limits<long>::max(), whole))
            return fail("needs a \"frame\" (a whole number from 0)");
        Event ev{};
        ev.frame = static_cast<long>(whole);
        auto readDown = [&]() {
            if (!e.contains("down") || !e["down"].is_boolean()) return false;
            ev.down = e["down"].get<bool>();
            return true;
        };
        // The first kind key found in this order decides: an event with both "click" and "key" is
        // a click, and its "key" is ignored.
        if (e.contains("click")) {
            if (!e["click"].is_string()) return fail("\"click\" names a UI object");
            ev.kind = Event::Kind::Click;
            ev.name = e["click"].get<std::string>();
        } else if (e.contains("key")) {
            if (!e["key"].is_string() || KeyFromName(e["key"].get<std::string>()) == KeyCode::None)
                return fail("unknown key (use SDL key names such as \"Escape\", \"W\", \"Space\")");
            if (!readDown()) return fail("a key event needs \"down\": true or false");
            ev.kind = Event::Kind::Key;
            ev.number = static_cast<int>(KeyFromName(e["key"].get<std::string>()));
        } else if (e.contains("pointer")) {
            if (!ReadPoint(e["pointer"], ev.point)) return fail("\"pointer\" is [x, y] in screen pixels (at most 1e9)");
            ev.kind = Event::Kind::Pointer;
        } else if (e.contains("pointerWorld")) {
            if (!ReadPoint(e["pointerWorld"], ev.point)) return fail("\"pointerWorld\" is [x, y] in world units (at most 1e9)");
            ev.kind = Event::Kind::PointerWorld;
        } else if (e.contains("button")) {
            if (!ReadWhole(e["button"], 0, Input::POINTER_BUTTONS - 1, whole)) return fail("\"button\" is 0, 1 or 2");
            if (!readDown()) return fail("a button event needs \"down\": true or false");
            ev.kind = Event::Kind::Button;
            ev.number = static_cast<int>(whole);
        } else if (e.contains("joystick")) {
            ev.kind = Event::Kind::Joystick;
            // A null is kept apart from [0, 0]: it takes the scripted joystick away, while [0, 0]
            // sets one at rest.
            ev.hasPoint = !e["joystick"].is_null();
            if (ev.hasPoint && !ReadPoint(e["joystick"], ev.point, 1.0)) return fail("\"joystick\" is [x, y] in -1..1, or null");
        } else if (e.contains("touch")) {
            if (!ReadWhole(e["touch"], std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), whole))
                return fail("\"touch\" is a touch id (a whole number)");
            if (!e.contains("position") || !ReadPoint(e["position"], ev.point)) return fail("a touch needs \"position\": [x, y]");
            // Has to come before value(), which throws when the key is present with another type.
            if (e.contains("phase") && !e["phase"].is_string()) return fail("\"phase\" is began, moved or ended");
            std::string phase = e.value("phase", "moved");
            if (phase != "began" && phase != "moved" && phase != "ended") return fail("\"phase\" is began, moved or ended");
            ev.kind = Event::Kind::Touch;
            ev.number = static_cast<int>(whole);
            ev.name = phase;
        } else if (e.contains("gamepadButton")) {
            if (!e["gamepadButton"].is_string() || !readDown()) return fail("a gamepad button event needs a name and \"down\"");
            if (!GamepadControls::IsButton(e["gamepadButton"].get<std::string>()))
                return fail("unknown gamepad button (" + GamepadControls::ButtonNames() + ")");
            ev.kind = Event::Kind::GamepadButton;
            ev.name = e["gamepadButton"].get<std::string>();
        } else if (e.contains("gamepadAxis")) {
            if (!e["gamepadAxis"].is_string() || !e.contains("value"))
                return fail("a gamepad axis event needs a name and a \"value\"");
            if (!GamepadControls::IsAxis(e["gamepadAxis"].get<std::string>()))
                return fail("unknown gamepad axis (" + GamepadControls::AxisNames() + ")");
            if (!ReadNumber(e["value"], -1.0, 1.0, ev.value)) return fail("a gamepad axis \"value\" is in -1..1");
            ev.kind = Event::Kind::GamepadAxis;
            ev.name = e["gamepadAxis"].get<std::string>();
        } else if (e.contains("gamepad")) {
            // A JSON value that is not a string is unequal to both words, so no type check is
            // needed.
            if (e["gamepad"] != "added" && e["gamepad"] != "removed") return fail("\"gamepad\" is added or removed");
            ev.kind = Event::Kind::Gamepad;
            ev.down = e["gamepad"] == "added";
        } else if (e.contains("focus")) {
            const json& f = e["focus"];
            if (f != "lost" && f != "gained" && f != "background" && f != "foreground")
                return fail("\"focus\" is lost, gained, background or foreground");
            ev.kind = Event::Kind::Focus;
            ev.down = f == "gained" || f == "foreground";
        } else {
            return fail(
                "unknown event (click, key, pointer, pointerWorld, button, joystick, touch, gamepadButton, "
                "gamepadAxis, gamepad, focus)");
        }
        // The event's JSON text is kept for ForEachEventAt, which passes it to its visitor.
        ev.source = e.dump();
        events.push_back(std::move(ev));
        ++index;
    }
    // Stable, so events of one frame run in file order, such as a pointer move before a button
    // press. LastFrame relies on the order too.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

// The list is sorted, so the last entry has the highest frame; -1 is below any frame a script can
// name.
long InputScript::LastFrame() const { return events.empty() ? -1 : events.back().frame; }

void InputScript::ForEachEventAt(long frame, const std::function<void(const std::string& eventJson)>& visit) const {
    for (const Event& e : events)
        if (e.frame == frame) visit(e.source);
}

void InputScript::Apply(long frame) {
    // Releases come before the frame's own events. A click at frame 10 presses then and releases
    // at 11; a second click at 11 finds the button up and so counts as a new press.
    if (std::find(pendingReleases.begin(), pendingReleases.end(), frame) != pendingReleases.end()) {
        Input::SetPointerButton(0, false);
        std::erase(pendingReleases, frame);
    }
    for (const Event& e : events) {
        if (e.frame != frame) continue;
        switch (e.kind) {
            case Event::Kind::Click: {
                Vector2 point;
                // clickDirect serves only when no locator is set; if it returns false, the test
                // below logs the warning.
                if (!locateClickTarget && clickDirect && clickDirect(e.name)) break;
                if (!locateClickTarget || !locateClickTarget(e.name, point)) {
                    Log::Warning("Input script: no clickable object named '" + e.name + "'");
                    break;
                }
                // The position is set before the press, so whoever reads the press finds the
                // pointer on the target.
                Input::SetPointerPosition(point);
                Input::SetPointerButton(0, true);
                pendingReleases.push_back(frame + 1);
                break;
            }
            case Event::Kind::Key: Input::SetKey(static_cast<KeyCode>(e.number), e.down); break;
            case Event::Kind::Pointer: Input::SetPointerPosition(e.point); break;
            case Event::Kind::PointerWorld:
                // Converted when the event runs, not at parsing; without a converter the world
                // point is used as screen pixels.
                Input::SetPointerPosition(worldToScreen ? worldToScreen(e.point) : e.point);
                break;
            case Event::Kind::Button: Input::SetPointerButton(e.number, e.down); break;
            case Event::Kind::Joystick:
                Input::SetScriptedJoystick(e.hasPoint ? std::optional<Vector2>(e.point) : std::nullopt);
                break;
            case Event::Kind::Touch:
                Input::SetTouch(e.number, e.point,
                                e.name == "began" ? TouchPhase::Began : e.name == "ended" ? TouchPhase::Ended : TouchPhase::Moved);
                break;
            case Event::Kind::GamepadButton: Input::SetGamepadButton(e.name, e.down); break;
            case Event::Kind::GamepadAxis: Input::SetGamepadAxis(e.name, e.value); break;
            case Event::Kind::Gamepad:
                // Gamepad controls are not kept per pad, so a removal lets go of all of them.
                // SetGamepadCount holds the count at 0 or above.
                if (!e.down) Input::ReleaseGamepad();
                Input::SetGamepadCount(Input::GamepadCount() + (e.down ? 1 : -1));
                break;
            case Event::Kind::Focus: Input::SetAppActive(e.down); break;
        }
    }
}

}  // namespace Engine
