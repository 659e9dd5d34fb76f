/*
 * Checks scripted input from JSON text to the state that game code would read. Parse turns the
 * text into events tied to frame numbers, or refuses it with an error that names the event;
 * Apply(frame) then feeds that frame's events into the static Input model. Each simulated frame
 * calls Input::BeginFrame first and Apply second, since BeginFrame ends the pressed and released
 * signals of the frame before. Input is shared by all tests, so those that read it create a
 * Runtime to start clean. The last test sets Input directly, without a script.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Runtime.h"

using namespace Engine;

namespace {

TEST(InputScript, AppliesEventsAtTheStartOfTheirFrame) {
    Runtime runtime;  // a run of its own: input starts clean
    InputScript script;
    std::string error;
    // The events are deliberately not sorted by frame: the one for frame 0 stands third. Apply
    // must pick them by number, and LastFrame is the highest number found.
    ASSERT_TRUE(script.Parse(R"({"events": [
        {"frame": 1, "key": "Escape", "down": true},
        {"frame": 2, "key": "Escape", "down": false},
        {"frame": 0, "pointer": [960, 540]},
        {"frame": 1, "joystick": [1.0, 0.0]},
        {"frame": 2, "joystick": null},
        {"frame": 1, "button": 0, "down": true}
    ]})", error)) << error;
    EXPECT_EQ(script.LastFrame(), 2);

    Input::BeginFrame();
    script.Apply(0);
    EXPECT_EQ(Input::PointerPosition(), Vector2(960, 540));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));

    Input::BeginFrame();
    script.Apply(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetPointerButtonDown(0));
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(Input::ScriptedJoystick().has_value());
    EXPECT_EQ(*Input::ScriptedJoystick(), Vector2(1, 0));

    Input::BeginFrame();
    script.Apply(2);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    // The script never releases the button, so it stays held in frame 2 while the signal for going
    // down has ended with frame 1.
    EXPECT_TRUE(Input::GetPointerButton(0)) << "held until released";
    EXPECT_FALSE(Input::GetPointerButtonDown(0));
    // A null joystick withdraws the scripted value altogether; it does not set the stick to (0,
    // 0).
    EXPECT_FALSE(Input::ScriptedJoystick().has_value());
}

TEST(InputScript, ClicksPressAndReleaseThroughThePointer) {
    Runtime runtime;
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(R"({"events": [{"frame": 0, "click": "playBtn"}]})", error));
    // Turns a target's name into a screen point, or returns false if it does not know the name. It
    // is set after Parse and before Apply, since the name is looked up when the click is applied.
    script.locateClickTarget = [](const std::string& name, Vector2& point) {
        if (name != "playBtn") return false;
        point = {100, 200};
        return true;
    };
    Input::BeginFrame();
    script.Apply(0);
    EXPECT_TRUE(Input::GetPointerButtonDown(0));
    EXPECT_EQ(Input::PointerPosition(), Vector2(100, 200));
    Input::BeginFrame();
    // The script has a single event, at frame 0, yet the release arrives in frame 1. A click
    // therefore needs Apply to be called for the following frame as well.
    script.Apply(1);
    EXPECT_TRUE(Input::GetPointerButtonUp(0));
}

TEST(InputScript, BadScriptsNameTheEvent) {
    struct Case {
        const char* text;
        // Must occur somewhere in the error; the rest of the message is left open.
        const char* fragment;
    };
    // Events are numbered from 0 in the errors. Some numbers are chosen for what a careless
    // conversion would make of them: 4294967296 is 2^32 and would wrap to 0 in 32 bits, a valid
    // button, and 18446744073709551615 is 2^64 - 1 and would become -1 as a signed 64-bit number.
    // 1e39 and 1e300 are finite doubles that a float cannot hold.
    const Case cases[] = {
        {"[]", "an input script is"},
        {R"({"events": [{"key": "A", "down": true}]})", "event 0: needs a \"frame\""},
        {R"({"events": [{"frame": 0, "key": "A", "down": true}, {"frame": 1, "key": "Nope", "down": true}]})",
         "event 1: unknown key"},
        {R"({"events": [{"frame": 0, "button": 5, "down": true}]})", "event 0: \"button\""},
        {R"({"events": [{"frame": 0, "teleport": true}]})", "event 0: unknown event"},
        // Values no real device produces are refused, not applied.
        {R"({"events": [{"frame": 0, "pointer": [0, 0]}, {"frame": 1, "gamepadButton": "turbo", "down": true}]})",
         "event 1: unknown gamepad button (a, b,"},
        {R"({"events": [{"frame": 0, "gamepadAxis": "throttle", "value": 0.5}]})",
         "event 0: unknown gamepad axis (leftx,"},
        {R"({"events": [{"frame": 0, "gamepadAxis": "leftx", "value": 1e30}]})",
         "event 0: a gamepad axis \"value\" is in -1..1"},
        {R"({"events": [{"frame": 0, "pointer": [0, 0]}, {"frame": 1, "joystick": [1e30, 0]}]})",
         "event 1: \"joystick\" is [x, y] in -1..1"},
        {R"({"events": [{"frame": 0, "joystick": [0, -1.5]}]})", "event 0: \"joystick\" is [x, y] in -1..1"},
        {R"({"events": [{"frame": 0, "pointer": [1e300, 0]}]})", "event 0: \"pointer\" is [x, y] in screen pixels"},
        {R"({"events": [{"frame": 0, "pointerWorld": [0, -1e39]}]})",
         "event 0: \"pointerWorld\" is [x, y] in world units"},
        {R"({"events": [{"frame": 0, "gamepad": "plugged"}]})", "event 0: \"gamepad\" is added or removed"},
        {R"({"events": [{"frame": 0, "gamepad": true}]})", "event 0: \"gamepad\" is added or removed"},
        {R"({"events": [{"frame": 0, "focus": 0}]})", "event 0: \"focus\" is lost, gained, background or foreground"},
        // Whole numbers that would wrap.
        {R"({"events": [{"frame": 18446744073709551615, "key": "A", "down": true}]})", "event 0: needs a \"frame\""},
        {R"({"events": [{"frame": 0, "button": 4294967296, "down": true}]})", "event 0: \"button\" is 0, 1 or 2"},
        {R"({"events": [{"frame": 0, "touch": 4294967296, "position": [1, 1]}]})", "event 0: \"touch\" is a touch id"},
        {R"({"events": [{"frame": 0, "touch": 1, "position": [1, 1], "phase": 5}]})",
         "event 0: \"phase\" is began, moved or ended"},
        // Beyond any double: the reader's refusal says which event.
        {R"({"events": [{"frame": 0, "pointer": [0, 0]}, {"frame": 1, "joystick": [1e400, 0]}]})",
         "(at events[1].joystick[0]): number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        // A fresh script for each case, so nothing parsed earlier can affect the result.
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST(InputScript, EveryGamepadControlNameAndTheLimitsOfEachRangeAreAccepted) {
    for (const char* button : {"a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
                               "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"}) {
        InputScript script;
        std::string error;
        // The JSON is put together from two raw strings with the button name between them.
        EXPECT_TRUE(script.Parse(std::string(R"({"events": [{"frame": 0, "gamepadButton": ")") + button + R"(", "down": true}]})", error))
            << button << ": " << error;
    }
    InputScript script;
    std::string error;
    // Both ends of -1..1 are valid, for a trigger as well as for sticks. Pointer positions have no
    // such range and may lie far outside the screen.
    ASSERT_TRUE(script.Parse(R"({"events": [{"frame": 0, "gamepadAxis": "triggerright", "value": -1},
        {"frame": 0, "gamepadAxis": "righty", "value": 1}, {"frame": 0, "joystick": [-1, 1]},
        {"frame": 0, "pointer": [-1e9, 1e9]}]})", error)) << error;
    Runtime runtime;  // a run of its own: input starts clean
    Input::BeginFrame();
    script.Apply(0);
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis("triggerright"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis("righty"), 1.0f);
    EXPECT_EQ(*Input::ScriptedJoystick(), Vector2(-1, 1));
    // 1e9 can be held exactly by a float, so the comparison needs no tolerance.
    EXPECT_EQ(Input::PointerPosition(), Vector2(-1e9f, 1e9f));
}

// A scripted pad plugged in and pulled out, and the application losing its focus or going to the
// background: what each does to the input model, frame by frame.
TEST(InputScript, PadPlugAndFocusEventsActOnTheInputModel) {
    Runtime runtime;
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(R"({"events": [
        {"frame": 0, "gamepad": "added"}, {"frame": 0, "gamepadButton": "a", "down": true},
        {"frame": 0, "gamepadAxis": "leftx", "value": 0.9}, {"frame": 0, "key": "W", "down": true},
        {"frame": 1, "gamepad": "removed"},
        {"frame": 2, "gamepad": "added"}, {"frame": 2, "gamepadButton": "b", "down": true},
        {"frame": 3, "focus": "lost"},
        {"frame": 5, "focus": "gained"},
        {"frame": 6, "focus": "background"}, {"frame": 7, "focus": "foreground"}]})",
                             error))
        << error;
    // What Input must report after Apply for one frame. `active` is a lasting state, while
    // `deactivated` is true just in the frame where the application becomes inactive.
    struct Expected {
        int pads;
        bool a, b, w;
        float leftx;
        bool active, deactivated;
    };
    // Row f belongs to frame f. The script never releases W, so it stays down through the pad's
    // removal and is let go by the lost focus in frame 3; regaining focus in frame 5 does not
    // press it again. Frame 4 has no events, which shows that `deactivated` ends after one frame
    // while the application stays inactive.
    const Expected frames[] = {
        {1, true, false, true, 0.9f, true, false},   // plugged in, pressed
        {0, false, false, true, 0.0f, true, false},  // pulled out: its controls let go; the keyboard is not its
        {1, false, true, true, 0.0f, true, false},
        {1, false, false, false, 0.0f, false, true},  // focus lost: nothing stays held
        {1, false, false, false, 0.0f, false, false},
        {1, false, false, false, 0.0f, true, false},
        {1, false, false, false, 0.0f, false, true},  // the background is an inactive application too
        {1, false, false, false, 0.0f, true, false},
    };
    for (long f = 0; f < static_cast<long>(std::size(frames)); ++f) {
        SCOPED_TRACE(f);
        Input::BeginFrame();
        script.Apply(f);
        const Expected& e = frames[f];
        EXPECT_EQ(Input::GamepadCount(), e.pads);
        EXPECT_EQ(Input::GetGamepadButton("a"), e.a);
        EXPECT_EQ(Input::GetGamepadButton("b"), e.b);
        EXPECT_EQ(Input::GetKey(KeyCode::W), e.w);
        EXPECT_FLOAT_EQ(Input::GetGamepadAxis("leftx"), e.leftx);
        EXPECT_EQ(Input::AppActive(), e.active);
        EXPECT_EQ(Input::AppDeactivated(), e.deactivated);
    }
}

// The triggers read as buttons with a gap between pressing and letting go; the device used last is
// the one that moved or pressed last, and stick drift is no use.
TEST(InputModel, TriggersAreButtonsAndTheLastUsedDeviceIsKnown) {
    Runtime runtime;
    // The samples are fed in order, each depending on the one before. 0.3 does not press the
    // trigger and 0.5 does; it then holds at 0.45 and 0.41 and lets go at 0.39. Letting go thus
    // needs a lower value than pressing, so a trigger resting near one threshold does not flicker.
    const struct {
        float value;
        bool held, wentDown, wentUp;
    } pulls[] = {
        {0.3f, false, false, false}, {0.5f, true, true, false},   {0.45f, true, false, false},
        {0.41f, true, false, false}, {0.39f, false, false, true}, {1.0f, true, true, false},
        {0.0f, false, false, true},
    };
    for (const auto& p : pulls) {
        SCOPED_TRACE(p.value);
        // Ends the signals of the previous sample, so wentDown and wentUp describe this change
        // alone.
        Input::BeginFrame();
        Input::SetGamepadAxis("triggerright", p.value);
        EXPECT_EQ(Input::GetGamepadButton("triggerright"), p.held);
        EXPECT_EQ(Input::GetGamepadButtonDown("triggerright"), p.wentDown);
        EXPECT_EQ(Input::GetGamepadButtonUp("triggerright"), p.wentUp);
    }
    EXPECT_FALSE(Input::GetGamepadButton("triggerleft"));
    EXPECT_FALSE(Input::GetGamepadButton("leftx"));  // sticks are no buttons

    // Strictly later: two devices with equal marks would make this false both ways round. The
    // calls below all fall within one frame, so LastUsed has to tell uses apart more finely than
    // by frame.
    auto later = [](InputDevice a, InputDevice b) { return Input::LastUsed(a) > Input::LastUsed(b); };
    Input::SetPointerPosition({10, 10});
    EXPECT_TRUE(later(InputDevice::Pointer, InputDevice::Gamepad));
    Input::SetGamepadAxis("rightx", 0.2f);  // drift
    EXPECT_TRUE(later(InputDevice::Pointer, InputDevice::Gamepad));
    // The size of the deflection counts, not its sign: -0.8 is a use where 0.2 was not.
    Input::SetGamepadAxis("rightx", -0.8f);
    EXPECT_TRUE(later(InputDevice::Gamepad, InputDevice::Pointer));
    // The pointer is already at (10, 10), so setting it again must not count as a use.
    Input::SetPointerPosition({10, 10});  // no move
    EXPECT_TRUE(later(InputDevice::Gamepad, InputDevice::Pointer));
    // Touches are counted as the pointer device.
    Input::SetTouch(1, {5, 5}, TouchPhase::Began);
    EXPECT_TRUE(later(InputDevice::Pointer, InputDevice::Gamepad));
    // The pad is used first and the key after it, leaving the order keyboard, gamepad, pointer
    // from latest to earliest.
    Input::SetGamepadButton("x", true);
    Input::SetKey(KeyCode::Q, true);
    EXPECT_TRUE(later(InputDevice::Keyboard, InputDevice::Gamepad));
    EXPECT_TRUE(later(InputDevice::Gamepad, InputDevice::Pointer));
}

}  // namespace
