#include "app/drivers/HeadlessDriver.h"

#include "engine/input/Input.h"

namespace Engine {

void StepHeadlessFrame(Runtime& runtime, long frame, float frameTime, InputScript* script) {
    Input::BeginFrame();
    if (script != nullptr) script->Apply(frame);
    runtime.Frame(frameTime);
}

long RunHeadless(Runtime& runtime, const HeadlessOptions& options) {
    long frame = 0;
    while (frame < options.frames) {
        StepHeadlessFrame(runtime, frame, options.frameTime, options.script);
        ++frame;
        if (options.stopWhen && options.stopWhen()) break;
    }
    return frame;
}

}  // namespace Engine
