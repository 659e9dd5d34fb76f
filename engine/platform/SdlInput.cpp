/*
 * Translates SDL events into calls on Input. HandleEvent sorts each event by type, and the helper
 * functions turn SDL's buttons, axis values and window coordinates into the engine's names, ranges
 * and lower-left pixels. Pads are tracked by instance id from OpenPad to ClosePad. Their button
 * and axis events go through PadButton and PadAxis, which record the pad as the control's owner,
 * and ClosePad uses that record to decide what to release. PollEvents drains SDL's queue through
 * the same HandleEvent.
 */
#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/input/GamepadControls.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace Engine {
namespace {

// Null for a button without a name here, which makes HandleEvent drop the event.
const char* ButtonName(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "a";
        case SDL_CONTROLLER_BUTTON_B: return "b";
        case SDL_CONTROLLER_BUTTON_X: return "x";
        case SDL_CONTROLLER_BUTTON_Y: return "y";
        case SDL_CONTROLLER_BUTTON_BACK: return "back";
        case SDL_CONTROLLER_BUTTON_GUIDE: return "guide";
        case SDL_CONTROLLER_BUTTON_START: return "start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "leftstick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "rightstick";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "leftshoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "rightshoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "dpup";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "dpdown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "dpleft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "dpright";
        default: return nullptr;
    }
}

const char* AxisName(int axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return "leftx";
        case SDL_CONTROLLER_AXIS_LEFTY: return "lefty";
        case SDL_CONTROLLER_AXIS_RIGHTX: return "rightx";
        case SDL_CONTROLLER_AXIS_RIGHTY: return "righty";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "triggerleft";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "triggerright";
        default: return nullptr;
    }
}

float AxisValue(int axis, Sint16 raw) {
    // Raw values run from -32768 to 32767, so the lowest one divides to slightly below -1 and
    // needs the clamp. A left stick pushed fully up reports -32768, becomes -1 and is returned as
    // 1.
    float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) return -v;  // up is positive
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return std::max(v, 0.0f);
    return v;
}

int PointerButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        // 0 is a valid button, so -1 marks the ones that are not tracked, and the caller tests for
        // >= 0.
        default: return -1;
    }
}

// Window coordinates (points from the top-left) to drawable pixels from the lower-left.
Vector2 FromWindow(Uint32 windowId, int x, int y) {
    // The scale stays 1 when the window is unknown or has no size, which also avoids dividing by
    // zero. With an 800 by 600 window and a 1600 by 1200 screen, the point (100, 50) scales to
    // (200, 100) and is returned as (200, 1100).
    float scaleX = 1.0f, scaleY = 1.0f;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) {
            scaleX = static_cast<float>(Screen::Width()) / static_cast<float>(w);
            scaleY = static_cast<float>(Screen::Height()) / static_cast<float>(h);
        }
    }
    return {static_cast<float>(x) * scaleX, static_cast<float>(Screen::Height()) - static_cast<float>(y) * scaleY};
}

}  // namespace

struct SdlInput::Pads {
    // Keyed by instance id, which stays with a pad while it is connected; device indices shift as
    // pads come and go.
    std::map<SDL_JoystickID, SDL_GameController*> open;
    // Which pad last changed each control, so that a pad pulled out lets go of what it holds and
    // of nothing another pad holds. SDL can no longer be asked once the device is gone.
    std::map<std::string, SDL_JoystickID> owner;
};

SdlInput::SdlInput() : pads(std::make_unique<Pads>()) {
    // Remembered so that the destructor gives back the subsystem only if this call started it; SDL
    // counts the starts.
    controllerSubsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllerSubsystem) return;
    // Pads already plugged in also arrive as device-added events; opening twice is harmless, but
    // opening here makes them usable before the first poll.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
}

SdlInput::~SdlInput() {
    // Pads have to be closed while the controller subsystem is still running.
    for (auto& [id, pad] : pads->open) SDL_GameControllerClose(pad);
    pads->open.clear();
    if (controllerSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int SdlInput::GamepadCount() const { return static_cast<int>(pads->open.size()); }

void SdlInput::OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // The id is read before opening, so a pad announced twice, by the constructor's loop and by
    // its added event, is found in the map and keeps its single handle.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (pads->open.count(id) != 0) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) pads->open[id] = pad;
    Input::SetGamepadCount(GamepadCount());
}

void SdlInput::ClosePad(int instanceId) {
    auto it = pads->open.find(instanceId);
    if (it == pads->open.end()) return;
    // Erasing invalidates the current iterator, so the loop has no step of its own: it moves on
    // either by ++ or to the element that erase returns.
    for (auto owned = pads->owner.begin(); owned != pads->owner.end();) {
        if (owned->second != instanceId) {
            ++owned;
            continue;
        }
        // One owner map covers both kinds of control, so the name decides whether release means
        // centring an axis or lifting a button.
        if (GamepadControls::IsAxis(owned->first)) Input::SetGamepadAxis(owned->first, 0.0f);
        else Input::SetGamepadButton(owned->first, false);
        owned = pads->owner.erase(owned);
    }
    SDL_GameControllerClose(it->second);
    pads->open.erase(it);
    Input::SetGamepadCount(GamepadCount());
}

void SdlInput::PadButton(int instanceId, const char* name, bool down) {
    // Each change overwrites the owner. If one pad presses "a" and a second pad then presses it
    // too, pulling out the first leaves "a" held.
    pads->owner[name] = instanceId;
    Input::SetGamepadButton(name, down);
}

void SdlInput::PadAxis(int instanceId, const char* name, float value) {
    pads->owner[name] = instanceId;
    Input::SetGamepadAxis(name, value);
}

void SdlInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quitRequested = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats that the system generates for a held key are skipped, so holding it counts
            // as one press.
            if (e.key.repeat == 0) Input::SetKey(KeyFromName(SDL_GetKeyName(e.key.keysym.sym)), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::SetPointerPosition(FromWindow(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // The position goes in before the button, so that a press is seen where it happened
            // even if no motion event came first.
            Input::SetPointerPosition(FromWindow(e.button.windowID, e.button.x, e.button.y));
            if (int b = PointerButton(e.button.button); b >= 0) Input::SetPointerButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // SDL gives finger positions as fractions of the window from the top-left. On a screen
            // 1080 pixels high, a y of 0.25 becomes 0.75 * 1080 = 810 from the bottom.
            Vector2 p{e.tfinger.x * static_cast<float>(Screen::Width()), (1.0f - e.tfinger.y) * static_cast<float>(Screen::Height())};
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
            Input::SetTouch(static_cast<long>(e.tfinger.fingerId), p, phase);
            break;
        }
        // For an added pad `which` is a device index, but for a removed one and for button and
        // axis events it is an instance id, so the two must not be mixed.
        case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* name = ButtonName(e.cbutton.button))
                PadButton(e.cbutton.which, name, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (const char* name = AxisName(e.caxis.axis))
                PadAxis(e.caxis.which, name, AxisValue(e.caxis.axis, e.caxis.value));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::SetAppActive(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Input::SetAppActive(true);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: Input::SetAppActive(false); break;
        case SDL_APP_DIDENTERFOREGROUND: Input::SetAppActive(true); break;
        default: break;
    }
}

bool SdlInput::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) HandleEvent(e);
    // Nothing here clears the flag, so after a quit event each later call returns false as well.
    return !quitRequested;
}

}  // namespace Engine
