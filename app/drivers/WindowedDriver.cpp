#include "app/drivers/WindowedDriver.h"

#include <SDL.h>

#include "app/drivers/FaultCapture.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlInput.h"

namespace Engine {

long RunWindowed(Runtime& runtime, const WindowedOptions& options) {
    SdlInput input;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 previous = start;
    long frame = 0;
    while (options.frames < 0 || frame < options.frames) {
        Input::BeginFrame();
        if (!input.PollEvents()) break;
        if (options.script != nullptr) {
            options.script->Apply(frame);
            if (options.recording != nullptr) options.recording->Take(frame, *options.script);
            FaultCapture::Take(frame, *options.script);
        }
        if (options.beforeFrame) options.beforeFrame(frame);
        FaultCapture::SetFrames(frame + 1);
        Uint64 now = SDL_GetPerformanceCounter();
        if (options.fixedFrameTime) {
            // Fixed frames keep game and real time the headless way (the sum of frame times); waiting
            // while the game is ahead of the wall clock keeps it at real speed on a fast display.
            const double ahead =
                static_cast<double>(frame) * *options.fixedFrameTime - static_cast<double>(now - start) / frequency;
            if (ahead > 0.001) SDL_Delay(static_cast<Uint32>(ahead * 1000.0));
            runtime.Frame(*options.fixedFrameTime);
        } else {
            float delta = static_cast<float>(static_cast<double>(now - previous) / frequency);
            // The first frame has no previous one to measure against.
            runtime.Frame(frame == 0 ? 1.0f / 60.0f : delta, static_cast<double>(now - start) / frequency);
        }
        previous = now;
        ++frame;
        if (options.stopWhen && options.stopWhen()) break;
    }
    return frame;
}

}  // namespace Engine
