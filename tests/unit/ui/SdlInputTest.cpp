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

// Each test feeds events to its own SdlInput and reads the result back from the static Input. The
// Runtime member is built before SetUp and destroyed after TearDown, so it spans the whole test.
class SdlInputTest : public ::testing::Test {
protected:
    // The expected positions below depend on this size: mouse y is taken from the height of 720,
    // and touches are scaled by both sides.
    void SetUp() override { Screen::SetSize(1280, 720); }
    // The screen size is static and outlives the fixture, so it is put back for whatever test runs
    // next.
    void TearDown() override { Screen::SetSize(1920, 1080); }

    Runtime runtime;  // a run of its own: input starts clean
};

// The event is zeroed first, so a field not set here reads as 0. A non-zero repeat marks the key
// events a held key generates.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// SDL counts y from the top of the window. Passing SDL_TOUCH_MOUSEID as which marks a mouse event
// that SDL made out of a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, with y from the top.
// SDL_MOUSE_TOUCHID as the device marks a touch made out of the mouse.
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
    // The new frame ends the "down" edge of the first press, so the check after the repeat can
    // only see an edge that the repeat itself made.
    Input::BeginFrame();
    input.HandleEvent(Key(SDL_KEYDOWN, SDLK_w, 1));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    input.HandleEvent(Key(SDL_KEYUP, SDLK_w));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    // SDL's name for this key is "Left Shift", with a space the enumerator does not have.
    input.HandleEvent(Key(SDL_KEYDOWN, SDLK_LSHIFT));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
}

TEST_F(SdlInputTest, MouseIsMeasuredFromTheLowerLeft) {
    SdlInput input;
    // No motion event is sent: the button event alone has to move the pointer. From the top y is
    // 20, so from the bottom it is 720 - 20 = 700.
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 20));
    EXPECT_TRUE(Input::GetPointerButtonDown(0));
    EXPECT_EQ(Input::PointerPosition(), Vector2(100, 700));
    // SDL numbers the buttons left 1, middle 2, right 3, while the model has left 0 and right 1,
    // so subtracting one would be wrong here.
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 20));
    EXPECT_TRUE(Input::GetPointerButton(1));
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 20));
    EXPECT_TRUE(Input::GetPointerButtonUp(0));
}

TEST_F(SdlInputTest, TouchesAreFingersAndMadeUpEventsAreDropped) {
    SdlInput input;
    // Finger 7 lands at 0.25 * 1280 = 320 and (1 - 0.75) * 720 = 180.
    input.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 9, 0.75f, 0.5f));
    // This is the same spot as finger 7 (0.75 * 720 = 540 from the top). If it counted, one touch
    // would also hold button 0.
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 320, 540, SDL_TOUCH_MOUSEID));
    // The reverse case: a finger made out of the mouse. If it counted, there would be three
    // touches.
    input.HandleEvent(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(Input::Touches().size(), 2u);
    EXPECT_EQ(Input::Touches()[0].id, 7);
    EXPECT_EQ(Input::Touches()[0].position, Vector2(320, 180));
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetPointerButton(0));
    Input::BeginFrame();
    // A lifted finger stays listed, at its old index, for the frame in which it ends. Finger 7 had
    // no event this frame, so it goes from Began to Stationary.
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
    // The input exists before the pad is attached, so the pad has to arrive through a device event
    // and not through a search at start-up.
    SdlInput input;
    // With as many axes and buttons as the controller enums have, the enum values can serve as the
    // raw joystick indices below.
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
    input.PollEvents();
    EXPECT_EQ(input.GamepadCount(), 1);
    // The test needs a handle of its own to set the virtual state. SDL counts the opens of a
    // joystick, so closing this one does not close it for another holder.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    // SDL's vertical stick axis is negative upwards. The model turns it round, so -32767 is
    // expected as +1.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    // The setters only store values in the virtual device; the update turns the changes into
    // events for the next poll.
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

// Two pads at once: pulling one out lets go of what it last changed, not of what the other holds.
TEST_F(SdlInputTest, APadPulledOutReleasesOnlyWhatItHeld) {
    SdlInput input;
    int first = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    if (first < 0 || second < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
    input.PollEvents();
    ASSERT_EQ(input.GamepadCount(), 2);
    EXPECT_EQ(Input::GamepadCount(), 2);
    SDL_Joystick* a = SDL_JoystickOpen(first);
    SDL_Joystick* b = SDL_JoystickOpen(second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The pads share no control: the first holds X and the right trigger, the second Y and the
    // left stick. What is released later therefore shows which pad it belonged to.
    SDL_JoystickSetVirtualButton(a, SDL_CONTROLLER_BUTTON_X, 1);
    SDL_JoystickSetVirtualAxis(a, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(b, SDL_CONTROLLER_BUTTON_Y, 1);
    SDL_JoystickSetVirtualAxis(b, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickUpdate();
    input.PollEvents();
    // These must stop the test on failure: had the controls never been held, the checks for their
    // release would pass without proving anything.
    ASSERT_TRUE(Input::GetGamepadButton("x"));
    ASSERT_TRUE(Input::GetGamepadButton("triggerright"));  // a trigger pulled in reads as a button
    ASSERT_TRUE(Input::GetGamepadButton("y"));
    SDL_JoystickClose(a);
    SDL_JoystickDetachVirtual(first);
    input.PollEvents();
    EXPECT_EQ(Input::GamepadCount(), 1);
    EXPECT_FALSE(Input::GetGamepadButton("x"));
    EXPECT_FALSE(Input::GetGamepadButton("triggerright"));
    // The trigger is kept both as a button and as an axis, so both have to be let go.
    EXPECT_EQ(Input::GetGamepadAxis("triggerright"), 0.0f);
    EXPECT_TRUE(Input::GetGamepadButton("y"));
    EXPECT_NEAR(Input::GetGamepadAxis("leftx"), 1.0f, 1e-3f);
    SDL_JoystickClose(b);
    // With the pads at indices 0 and 1, detaching 0 leaves the second at 1 - 1 = 0.
    SDL_JoystickDetachVirtual(second - 1);  // device indices moved up when the first went
    input.PollEvents();
    EXPECT_FALSE(Input::GetGamepadButton("y"));
    EXPECT_EQ(Input::GetGamepadAxis("leftx"), 0.0f);
}

TEST_F(SdlInputTest, FocusAndBackgroundMakeTheApplicationInactive) {
    SdlInput input;
    auto window = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    };
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    // The rows run in order on one state, each starting from what the row before left. The last
    // row expects true because the row above it brought the application back, and a move must not
    // change that.
    const struct {
        const char* name;
        SDL_Event event;
        bool active;
    } cases[] = {
        {"focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST), false},
        {"focus gained", window(SDL_WINDOWEVENT_FOCUS_GAINED), true},
        {"will enter the background", app(SDL_APP_WILLENTERBACKGROUND), false},
        {"in the foreground", app(SDL_APP_DIDENTERFOREGROUND), true},
        {"in the background", app(SDL_APP_DIDENTERBACKGROUND), false},
        {"in the foreground again", app(SDL_APP_DIDENTERFOREGROUND), true},
        {"another window event", window(SDL_WINDOWEVENT_MOVED), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the per-frame deactivation flag, so that one row's result does not show in the
        // next.
        Input::BeginFrame();
        bool wasActive = Input::AppActive();
        // Pressed again in each row, since a deactivating event drops it. In the activating rows
        // it is set while the application is inactive and has to survive the event.
        Input::SetKey(KeyCode::D, true);
        input.HandleEvent(c.event);
        EXPECT_EQ(Input::AppActive(), c.active);
        // The flag marks the change, not the state: true in the first row (active to inactive),
        // false in the second (inactive to active).
        EXPECT_EQ(Input::AppDeactivated(), wasActive && !c.active);
        EXPECT_EQ(Input::GetKey(KeyCode::D), c.active) << "an inactive application holds no key";
    }
}

}  // namespace
}  // namespace UiTest
