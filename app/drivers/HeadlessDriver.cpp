/*
 * Steps the game frame by frame at a fixed frame time, feeding scripted and added input before
 * each frame runs.
 */
#include "app/drivers/HeadlessDriver.h"

#include "app/drivers/FaultCapture.h"
#include "engine/input/Input.h"

namespace Engine {

void StepHeadlessFrame(Runtime& runtime, long frame, float frameTime, InputScript* script,
                       InputRecording* recording, const std::function<void(long frame)>& beforeFrame) {
    Input::BeginFrame();
    if (script != nullptr) {
        script->Apply(frame);
        if (recording != nullptr) recording->Take(frame, *script);
        FaultCapture::Take(frame, *script);
    }
    if (beforeFrame) beforeFrame(frame);
    // Set before the frame runs, so a capture written by a crash inside frame 0 already says 1
    // frame.
    FaultCapture::SetFrames(frame + 1);
    runtime.Frame(frameTime);
}

long RunHeadless(Runtime& runtime, const HeadlessOptions& options) {
    long frame = 0;
    while (frame < options.frames) {
        StepHeadlessFrame(runtime, frame, options.frameTime, options.script, options.recording, options.beforeFrame);
        ++frame;
        // Asked after the increment, so the frame that met the condition is included in the
        // returned count.
        if (options.stopWhen && options.stopWhen()) break;
    }
    return frame;
}

}  // namespace Engine
