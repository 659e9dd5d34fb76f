// The whole path from a real controller: SDL's virtual game controller, plugged in mid-run, read by
// the platform's SDL input, walks and fires in the level; pulled out, the player stops.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/SdlInput.h"
#include "tests/scene/controls/LevelFixture.h"

namespace {

class VirtualPad : public LevelScene {
protected:
    // Frames as the windowed driver runs them: SDL's events feed the input model.
    void PadFrames(Engine::SdlInput& input, int count) {
        for (int i = 0; i < count; ++i) {
            Engine::Input::BeginFrame();
            SDL_JoystickUpdate();
            input.PollEvents();
            session.GetRuntime().Frame(DT);
        }
    }
};

TEST_F(VirtualPad, ASdlControllerPluggedInMidRunWalksAndFires) {
    Engine::SdlInput input;
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
    PadFrames(input, 2);
    ASSERT_EQ(input.GamepadCount(), 1);
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr);
    const float startX = P().GetPosition().x;
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    PadFrames(input, 30);
    EXPECT_GT(P().GetPosition().x, startX + 15.0f);
    EXPECT_EQ(shots.size(), 1u);
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    PadFrames(input, 3);
    Engine::Vector3 stoppedAt = P().GetPosition();
    PadFrames(input, 20);
    EXPECT_NEAR(P().GetPosition().x, stoppedAt.x, 0.01f);
    EXPECT_EQ(input.GamepadCount(), 0);
}

}  // namespace
