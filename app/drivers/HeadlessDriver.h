#pragma once
// Runs frames without a window: a fixed frame time, an optional input script applied at the start
// of each frame through the real input model, until a frame count or a condition is reached.

#include <functional>

#include "engine/input/InputScript.h"
#include "engine/scene/Runtime.h"

namespace Engine {

struct HeadlessOptions {
    long frames = 600;
    float frameTime = 1.0f / 60.0f;
    InputScript* script = nullptr;
    // Asked after every frame; true ends the run early.
    std::function<bool()> stopWhen;
};

// Returns the number of frames run.
long RunHeadless(Runtime& runtime, const HeadlessOptions& options);

// One headless frame: input cleared, script events of `frame` applied, the frame run.
void StepHeadlessFrame(Runtime& runtime, long frame, float frameTime, InputScript* script);

}  // namespace Engine
