#pragma once
// Runs frames without a window: a fixed frame time, an optional input script applied at the start
// of each frame through the real input model, until a frame count or a condition is reached.

#include <functional>

#include "app/drivers/InputRecording.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Runtime.h"

namespace Engine {

struct HeadlessOptions {
    long frames = 600;
    float frameTime = 1.0f / 60.0f;
    InputScript* script = nullptr;
    // Given: takes every script event applied, for `rollfire --record`.
    InputRecording* recording = nullptr;
    // Called before every frame, after the script's events of the frame are applied: adds input of
    // its own (the autoplay bot).
    std::function<void(long frame)> beforeFrame;
    // Asked after every frame; true ends the run early.
    std::function<bool()> stopWhen;
};

// Returns the number of frames run.
long RunHeadless(Runtime& runtime, const HeadlessOptions& options);

// One headless frame: input cleared, script events of `frame` applied (and recorded, and kept for a
// fault capture), `beforeFrame` called, the frame run.
void StepHeadlessFrame(Runtime& runtime, long frame, float frameTime, InputScript* script,
                       InputRecording* recording = nullptr, const std::function<void(long frame)>& beforeFrame = {});

}  // namespace Engine
