#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Runtime.h"

using namespace Engine;

namespace {

TEST(InputScript, AppliesEventsAtTheStartOfTheirFrame) {
    Runtime runtime;  // a run of its own: input starts clean
    InputScript script;
    std::string error;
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
    ASSERT_TRUE(Input::ScriptedJoystick().has_value());
    EXPECT_EQ(*Input::ScriptedJoystick(), Vector2(1, 0));

    Input::BeginFrame();
    script.Apply(2);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetPointerButton(0)) << "held until released";
    EXPECT_FALSE(Input::GetPointerButtonDown(0));
    EXPECT_FALSE(Input::ScriptedJoystick().has_value());
}

TEST(InputScript, ClicksPressAndReleaseThroughThePointer) {
    Runtime runtime;
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(R"({"events": [{"frame": 0, "click": "playBtn"}]})", error));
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
    script.Apply(1);
    EXPECT_TRUE(Input::GetPointerButtonUp(0));
}

TEST(InputScript, BadScriptsNameTheEvent) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"[]", "an input script is"},
        {R"({"events": [{"key": "A", "down": true}]})", "event 0: needs a \"frame\""},
        {R"({"events": [{"frame": 0, "key": "A", "down": true}, {"frame": 1, "key": "Nope", "down": true}]})", "event 1: unknown key"},
        {R"({"events": [{"frame": 0, "button": 5, "down": true}]})", "event 0: \"button\""},
        {R"({"events": [{"frame": 0, "teleport": true}]})", "event 0: unknown event"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

}  // namespace
