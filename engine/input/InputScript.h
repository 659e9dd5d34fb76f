#pragma once
// A timed input script for headless runs and tests, applied through the real input model.
//   {"events": [
//     {"frame": 5, "click": "playBtn"},              press and release the primary button on a UI object
//     {"frame": 9, "key": "Escape", "down": true},   SDL key names
//     {"frame": 12, "pointer": [960, 540]},           screen pixels from the lower-left corner
//     {"frame": 12, "pointerWorld": [10.0, 5.0]},     a world point, through the main camera
//     {"frame": 13, "button": 0, "down": true},       pointer buttons 0 (primary), 1, 2
//     {"frame": 20, "joystick": [1.0, 0.0]},          the on-screen joystick's value; null releases it
//     {"frame": 21, "touch": 1, "position": [300, 200], "phase": "began"},   began, moved, ended
//     {"frame": 22, "gamepadButton": "a", "down": true}, {"frame": 22, "gamepadAxis": "leftx", "value": 0.5}
//     {"frame": 30, "gamepad": "added"},              a pad plugged in; "removed" lets go of its controls
//     {"frame": 40, "focus": "lost"},                 lost, gained, background, foreground
//   ]}
// Frame 0 is the first frame; a frame's events apply at its start, in the order written.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace Engine {

class InputScript {
public:
    // Parses a script; false with `error` set on bad data (the error names the event's index).
    bool Parse(const std::string& text, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);

    // Applies the events of frame `frame`. Clicks that start this frame are released next frame.
    void Apply(long frame);
    // The last frame that carries an event (-1 for an empty script).
    long LastFrame() const;
    // Calls `visit` with each event of frame `frame` as the JSON object it was written as, in the
    // order applied (a recording of a run writes them back out).
    void ForEachEventAt(long frame, const std::function<void(const std::string& eventJson)>& visit) const;

    // Finds the named UI object and gives the screen point of its centre; false when there is none.
    std::function<bool(const std::string& objectName, Vector2& screenPoint)> locateClickTarget;
    // Used when no UI can locate click targets: invokes the named object's click directly.
    std::function<bool(const std::string& objectName)> clickDirect;
    // Converts a world point to screen pixels through the main camera.
    std::function<Vector2(Vector2 world)> worldToScreen;

private:
    struct Event {
        long frame;
        enum class Kind {
            Click,
            Key,
            Pointer,
            PointerWorld,
            Button,
            Joystick,
            Touch,
            GamepadButton,
            GamepadAxis,
            Gamepad,
            Focus
        } kind;
        std::string name;
        Vector2 point;
        bool down = false;
        bool hasPoint = false;
        int number = 0;
        float value = 0.0f;
        std::string source;  // the event as written, compact JSON
    };

    std::vector<Event> events;
    std::vector<long> pendingReleases;  // frames at which a click's press is released
};

}  // namespace Engine
