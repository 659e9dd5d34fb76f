#pragma once
// Feeds SDL's keyboard, mouse, touch and game-controller events into the input model (Input.h).
//   keys      by SDL key name ("W", "Escape", "Left Shift")
//   mouse     buttons 0 left, 1 right, 2 middle; position in drawable pixels from the lower-left
//   touch     one Touch per finger, in screen pixels from the lower-left; SDL's mouse events made up
//             from touches (and touches made up from the mouse) are dropped, so nothing counts twice
//   gamepads  opened when plugged in and closed when pulled out; buttons "a", "b", "x", "y", "back",
//             "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder", "dpup",
//             "dpdown", "dpleft", "dpright"; axes "leftx", "lefty", "rightx", "righty" in −1…1 with
//             y positive UP (SDL reports it down), "triggerleft", "triggerright" in 0…1. Several pads
//             share the names; the last change wins, and a pad pulled out releases what it last
//             changed (and nothing another pad changed since). The triggers also read as buttons.
//   app       losing the window's focus or going to the background makes the application inactive
//             (Input::SetAppActive), which lets go of everything held; the focus or the foreground
//             coming back makes it active again.
// The windowed driver calls Input::BeginFrame(), then PollEvents() (or HandleEvent for every event
// it pumps itself) once per frame.

#include <memory>

union SDL_Event;

namespace Engine {

class SdlInput {
public:
    // Starts SDL's game-controller support and opens the pads already plugged in.
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void HandleEvent(const SDL_Event& event);
    // Handles every pending SDL event; false once the program was asked to quit.
    bool PollEvents();
    bool QuitRequested() const { return quitRequested; }
    int GamepadCount() const;

private:
    void OpenPad(int deviceIndex);
    void ClosePad(int instanceId);
    void PadButton(int instanceId, const char* name, bool down);
    void PadAxis(int instanceId, const char* name, float value);

    struct Pads;
    std::unique_ptr<Pads> pads;
    bool controllerSubsystem = false;
    bool quitRequested = false;
};

}  // namespace Engine
