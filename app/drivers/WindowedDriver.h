#pragma once
// Runs frames in a window: SDL events into the input model, real frame times, until the window is
// closed or a frame count is reached. An input script may still add its timed events.

#include "engine/input/InputScript.h"
#include "engine/scene/Runtime.h"

namespace Engine {

struct WindowedOptions {
    long frames = -1;  // -1: until the window is closed
    InputScript* script = nullptr;
};

// Returns the number of frames run.
long RunWindowed(Runtime& runtime, const WindowedOptions& options);

}  // namespace Engine
