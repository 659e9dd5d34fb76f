// SDL events into the input model: keys, mouse (flipped to the lower-left), touches, and a
// hot-plugged game controller (SDL's virtual joystick stands in for a real pad).

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlInput.h"
#include "engine/scene/Runtime.h"

namespace UiTest {
namespace {

using namespace Engine;

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1280, 720); }
    void TearDown() override { Screen::SetSize(1920, 1080); }

    Runtime runtime;  // a run of its own: input starts clean
};

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST_F(SdlInputTest, KeysByTheirSdlNamesWithoutRepeats) {
    SdlInput input;
    input.HandleEvent(Key(SDL_KEYDOWN, SDLK_w));
    input.HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::BeginFrame();
    input.HandleEvent(Key(SDL_KEYDOWN, SDLK_w, 1));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    input.HandleEvent(Key(SDL_KEYUP, SDLK_w));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    input.HandleEvent(Key(SDL_KEYDOWN, SDLK_LSHIFT));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
}

TEST_F(SdlInputTest, MouseIsMeasuredFromTheLowerLeft) {
    SdlInput input;
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 20));
    EXPECT_TRUE(Input::GetPointerButtonDown(0));
    EXPECT_EQ(Input::PointerPosition(), Vector2(100, 700));
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 20));
    EXPECT_TRUE(Input::GetPointerButton(1));
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 20));
    EXPECT_TRUE(Input::GetPointerButtonUp(0));
}

TEST_F(SdlInputTest, TouchesAreFingersAndMadeUpEventsAreDropped) {
    SdlInput input;
    input.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 9, 0.75f, 0.5f));
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 320, 540, SDL_TOUCH_MOUSEID));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    ASSERT_EQ(Input::Touches().size(), 2u);
    EXPECT_EQ(Input::Touches()[0].id, 7);
    EXPECT_EQ(Input::Touches()[0].position, Vector2(320, 180));
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetPointerButton(0));
    Input::BeginFrame();
    input.HandleEvent(Finger(SDL_FINGERUP, 9, 0.8f, 0.5f));
    EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Ended);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Stationary);
}

TEST_F(SdlInputTest, QuitIsReported) {
    SdlInput input;
    SDL_Event e{};
    e.type = SDL_QUIT;
    input.HandleEvent(e);
    EXPECT_TRUE(input.QuitRequested());
}

TEST_F(SdlInputTest, HotPluggedGamepadFeedsNamedButtonsAndAxes) {
    SdlInput input;
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
    input.PollEvents();
    EXPECT_EQ(input.GamepadCount(), 1);
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickUpdate();
    input.PollEvents();
    EXPECT_TRUE(Input::GetGamepadButton("a"));
    EXPECT_NEAR(Input::GetGamepadAxis("lefty"), 1.0f, 1e-3f);
    EXPECT_NEAR(Input::GetGamepadAxis("triggerright"), 1.0f, 1e-3f);
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    input.PollEvents();
    EXPECT_EQ(input.GamepadCount(), 0);
    EXPECT_FALSE(Input::GetGamepadButton("a"));  // a pad pulled out lets go
    EXPECT_EQ(Input::GetGamepadAxis("lefty"), 0.0f);
}

}  // namespace
}  // namespace UiTest
