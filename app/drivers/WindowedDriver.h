#pragma once
// Runs frames in a window: SDL events into the input model, until the window is closed, a frame
// count is reached or a condition holds. Frames step the real time that passed, or a fixed frame time
// (as headless runs do, so that an input script timed in frames does the same with and without a
// window), paced to the wall clock. An input script may still add its timed events. In the browser
// the page's animation frames run the same frame body, and RunWindowed never returns.

#include <functional>
#include <optional>

#include "app/drivers/InputRecording.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Runtime.h"

namespace Engine {

struct WindowedOptions {
    long frames = -1;  // -1: until the window is closed
    // Given: every frame steps exactly this many seconds; none: the real time since the last frame.
    std::optional<float> fixedFrameTime;
    InputScript* script = nullptr;
    // Given: takes every script event applied, for `rollfire --record`. Input from the window's own
    // devices is not in it yet.
    InputRecording* recording = nullptr;
    // Called before every frame, after the frame's window events and script events are applied:
    // adds input of its own (the autoplay bot).
    std::function<void(long frame)> beforeFrame;
    // Asked after every frame; true ends the run early.
    std::function<bool()> stopWhen;
};

// Returns the number of frames run.
long RunWindowed(Runtime& runtime, const WindowedOptions& options);

}  // namespace Engine
