#include "app/drivers/WindowedDriver.h"

#include <SDL.h>

#include "app/drivers/FaultCapture.h"
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "engine/input/Input.h"
#include "engine/platform/SdlInput.h"

namespace Engine {
namespace {

// One frame of the windowed run at a time, so that the desktop's loop and the browser's animation
// frames step the same body.
class WindowedLoop {
public:
    WindowedLoop(Runtime& runtime, const WindowedOptions& options)
        : runtime(runtime), options(options), frequency(static_cast<double>(SDL_GetPerformanceFrequency())),
          start(SDL_GetPerformanceCounter()), previous(start) {}

    // False once the run is over (window closed, frame count reached, stop condition).
    bool Step() {
        if (options.frames >= 0 && frame >= options.frames) return false;
        Input::BeginFrame();
        if (!input.PollEvents()) return false;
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
            if (ahead > 0.001 && PACED_BY_US) SDL_Delay(static_cast<Uint32>(ahead * 1000.0));
            runtime.Frame(*options.fixedFrameTime);
        } else {
            float delta = static_cast<float>(static_cast<double>(now - previous) / frequency);
            // The first frame has no previous one to measure against.
            runtime.Frame(frame == 0 ? 1.0f / 60.0f : delta, static_cast<double>(now - start) / frequency);
        }
        previous = now;
        ++frame;
        return !(options.stopWhen && options.stopWhen());
    }

    long Frames() const { return frame; }

private:
#if defined(__EMSCRIPTEN__)
    // The browser calls each frame at its display's rate; waiting inside one would stall the page.
    static constexpr bool PACED_BY_US = false;
#else
    static constexpr bool PACED_BY_US = true;
#endif
    Runtime& runtime;
    const WindowedOptions& options;
    SdlInput input;
    const double frequency;
    const Uint64 start;
    Uint64 previous;
    long frame = 0;
};

#if defined(__EMSCRIPTEN__)
void BrowserFrame(void* state) {
    auto* loop = static_cast<WindowedLoop*>(state);
    if (loop->Step()) return;
    emscripten_cancel_main_loop();
    delete loop;
}
#endif

}  // namespace

long RunWindowed(Runtime& runtime, const WindowedOptions& options) {
#if defined(__EMSCRIPTEN__)
    // The browser calls the frames from its animation frames. Simulating an endless loop leaves the
    // caller's frame (the runtime, `options`) in place but not this one's, so the loop lives on the
    // heap until its run ends; this call does not return.
    emscripten_set_main_loop_arg(&BrowserFrame, new WindowedLoop(runtime, options), 0, 1);
    return 0;
#else
    WindowedLoop loop(runtime, options);
    while (loop.Step()) {
    }
    return loop.Frames();
#endif
}

}  // namespace Engine
