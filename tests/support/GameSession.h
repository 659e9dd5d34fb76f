#pragma once
// The whole game, headless, for scene tests: the engine systems and every component registered as the
// game executable does, the content root of the build, and helpers that drive the real input path.

#include <functional>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/scene/Runtime.h"

namespace TestSupport {

class GameSession {
public:
    GameSession();

    // Replaces the loaded scene now; fails the calling test on an error.
    bool Load(const std::string& sceneName);
    // Runs frames of `dt` seconds.
    void Frames(int count, float dt = 1.0f / 60.0f);
    // Presses the primary pointer button on the named UI object in one frame and releases it in the
    // next; false when no such object is on screen.
    bool Click(const std::string& objectName);
    // A key goes down in one frame and up in the next.
    void Tap(Engine::KeyCode key);
    // The same for a gamepad button by its control name ("a", "dpup", ...).
    void TapGamepad(const std::string& button);

    Engine::Runtime& GetRuntime() { return runtime; }
    long FrameIndex() const { return frame; }

private:
    void Step(float dt);
    // Two frames: `set(true)` before the first, `set(false)` before the second.
    void PressAndRelease(const std::function<void(bool down)>& set);

    Engine::Runtime runtime;
    long frame = 0;
};

}  // namespace TestSupport
