/*
 * Drives a headless session from a parsed input script, one frame at a time. Run advances the
 * script's own frame counter and Script sets it back to 0, so a script can be installed in the
 * middle of a test.
 */
#include "tests/support/ScriptedScene.h"

#include "app/drivers/HeadlessDriver.h"
#include "engine/render/Camera.h"

namespace TestSupport {

void ScriptedScene::Script(const std::string& eventsJson) {
    std::string error;
    // A fresh object, so nothing of the previous script carries over.
    script = Engine::InputScript();
    ASSERT_TRUE(script.Parse(eventsJson, error)) << error;
    script.worldToScreen = [](Engine::Vector2 world) {
        // The camera is looked up at each conversion, so a replaced scene's camera is picked up;
        // with none, the point passes through unchanged.
        Engine::Camera* camera = Engine::Camera::Main();
        if (camera == nullptr) return world;
        Engine::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        return Engine::Vector2{s.x, s.y};
    };
    scriptFrame = 0;
}

void ScriptedScene::Run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Engine::StepHeadlessFrame(session.GetRuntime(), scriptFrame++, dt, &script);
}

}  // namespace TestSupport
