#include "app/drivers/HeadlessDriver.h"

#include "engine/input/Input.h"

namespace Engine {

void StepHeadlessFrame(Runtime& runtime, long frame, float frameTime, InputScript* script,
                       InputRecording* recording) {
    Input::BeginFrame();
    if (script != nullptr) {
        script->Apply(frame);
        if (recording != nullptr) recording->Take(frame, *script);
    }
    runtime.Frame(frameTime);
}

long RunHeadless(Runtime& runtime, const HeadlessOptions& options) {
    long frame = 0;
    while (frame < options.frames) {
        StepHeadlessFrame(runtime, frame, options.frameTime, options.script, options.recording);
        ++frame;
        if (options.stopWhen && options.stopWhen()) break;
    }
    return frame;
}

}  // namespace Engine
