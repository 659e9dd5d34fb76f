// The fixed joystick's values from drags (mouse and touch), keys, gamepads and scripts.

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "tests/unit/ui/UiFixture.h"

namespace UiTest {
namespace {

using namespace Engine;

// A base of 260 canvas units at the bottom-left with its centre at (250, 250) on a 1080p screen.
class JoystickTest : public UiFixture {
protected:
    // The base is anchored to the canvas corner with its pivot in the middle, so the anchored
    // position (250, 250) is the centre itself. No test assigns the joystick's handle, so the knob
    // test relies on the component finding this child by itself.
    void SetUp() override {
        UiFixture::SetUp();
        Canvas& canvas = MakeCanvas();
        RectTransform& base = MakeRect(canvas.GetTransform(), "Joystick", {0, 0}, {0, 0}, {0.5f, 0.5f}, {250, 250}, {260, 260});
        base.Owner().AddComponent<Image>();
        knob = &MakeBox(base.GetTransform(), "Handle", {0, 0}, {100, 100});
        knob->Owner().AddComponent<Image>();
        joystick = base.Owner().AddComponent<Joystick>();
    }

    Vector2 Value() const { return {joystick->Horizontal(), joystick->Vertical()}; }

    RectTransform* knob = nullptr;
    Joystick* joystick = nullptr;
};

const Vector2 BASE_CENTER{250, 250};
// Half the base's 260 units. At 1080p a canvas unit is one pixel, so the same number serves for
// pointer offsets and knob positions.
constexpr float RADIUS = 130.0f;
constexpr float EPS = 1e-3f;

void ExpectValue(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, EPS);
    EXPECT_NEAR(actual.y, expected.y, EPS);
}

struct DragCase {
    const char* name;
    Vector2 offset;  // from the base centre, in pixels
    float deadZone;
    AxisOptions axes;
    bool snap;
    Vector2 expected;
};

// UiFixture is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class JoystickDragTest : public JoystickTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDragTest, DragGivesTheShapedValue) {
    const DragCase& c = GetParam();
    joystick->deadZone = c.deadZone;
    joystick->axisOptions = c.axes;
    joystick->snapX = joystick->snapY = c.snap;
    // The press is 5 pixels off the centre, yet the value is measured from the centre and not from
    // where the press began: halfRight would otherwise give 60 / 130 = 0.46 instead of 0.5.
    PressAt(BASE_CENTER + Vector2{5, 0});
    EXPECT_TRUE(Input::PointerTakenByUI());
    MoveTo(BASE_CENTER + c.offset);
    ExpectValue(Value(), c.expected);
    EXPECT_TRUE(Input::PointerTakenByUI());
}

// The share of each axis in a diagonal of length 1, about 0.707.
const float H = std::sqrt(0.5f);

// Offsets are divided by the radius and then shaped. farOutsideIsLength1 starts as (3, -3) and is
// cut to length 1 with its direction kept. The dead zone only cuts off: 0.1 is under 0.2 and gives
// 0, while 0.3 stays 0.3 and is not rescaled. Snapping gives whole steps on each axis, so
// snapDiagonal is (-1, 1), longer than 1, and a push of 0.2 already counts in full. The names
// become part of the gtest names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickDragTest,
    ::testing::Values(DragCase{"halfRight", {RADIUS / 2, 0}, 0.0f, AxisOptions::Both, false, {0.5f, 0}},
                      DragCase{"fullUp", {0, RADIUS}, 0.0f, AxisOptions::Both, false, {0, 1}},
                      DragCase{"farOutsideIsLength1", {3 * RADIUS, -3 * RADIUS}, 0.0f, AxisOptions::Both, false, {H, -H}},
                      DragCase{"insideDeadZone", {RADIUS * 0.1f, 0}, 0.2f, AxisOptions::Both, false, {0, 0}},
                      DragCase{"beyondDeadZone", {RADIUS * 0.3f, 0}, 0.2f, AxisOptions::Both, false, {0.3f, 0}},
                      DragCase{"horizontalOnly", {RADIUS * 0.5f, RADIUS * 0.5f}, 0.0f, AxisOptions::Horizontal, false, {0.5f, 0}},
                      DragCase{"verticalOnly", {RADIUS * 0.5f, -RADIUS * 0.25f}, 0.0f, AxisOptions::Vertical, false, {0, -0.25f}},
                      DragCase{"snapMostlyRight", {RADIUS * 0.9f, RADIUS * 0.3f}, 0.0f, AxisOptions::Both, true, {1, 0}},
                      DragCase{"snapDiagonal", {-RADIUS * 0.5f, RADIUS * 0.5f}, 0.0f, AxisOptions::Both, true, {-1, 1}},
                      DragCase{"snapSmallStillSnaps", {0, -RADIUS * 0.2f}, 0.0f, AxisOptions::Both, true, {0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickTest, KnobFollowsTheDragAndReturnsOnRelease) {
    PressAt(BASE_CENTER);
    MoveTo(BASE_CENTER + Vector2{RADIUS * 2, 0});
    // A drag of 260 is held to the radius, so the knob stops at 130 while the pointer goes on. The
    // position is relative to the base centre.
    EXPECT_EQ(knob->AnchoredPosition(), Vector2(RADIUS, 0));
    MoveTo(BASE_CENTER + Vector2{0, -RADIUS * 0.5f});
    EXPECT_EQ(knob->AnchoredPosition(), Vector2(0, -RADIUS * 0.5f));
    Release();
    ExpectValue(Value(), {0, 0});
    EXPECT_EQ(knob->AnchoredPosition(), Vector2(0, 0));
}

TEST_F(JoystickTest, DragKeepsGoingOutsideTheBase) {
    PressAt(BASE_CENTER);
    // This is 1250 pixels right of the centre, far past the base's edge at 380. The press began on
    // the base, so the drag stays with it.
    MoveTo({1500, 250});
    ExpectValue(Value(), {1, 0});
    EXPECT_TRUE(Input::PointerTakenByUI());
}

TEST_F(JoystickTest, PressOutsideTheBaseDoesNotMoveIt) {
    // What counts is where the press begins. The pointer ends up on the base, but the value stays
    // zero and the UI does not take the pointer.
    PressAt({1500, 600});
    MoveTo(BASE_CENTER + Vector2{RADIUS, 0});
    ExpectValue(Value(), {0, 0});
    EXPECT_FALSE(Input::PointerTakenByUI());
}

struct KeyCase {
    const char* name;
    std::vector<KeyCode> keys;
    Vector2 expected;
};

class JoystickKeyTest : public JoystickTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(JoystickKeyTest, KeysFeedTheSameValues) {
    // All keys go down in the same frame, so pairs are read together. W and D add up to (1, 1),
    // which is brought to length 1 and gives (H, H); A and D cancel out.
    Frame([&] {
        for (KeyCode k : GetParam().keys) Input::SetKey(k, true);
    });
    ExpectValue(Value(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, JoystickKeyTest,
                         ::testing::Values(KeyCase{"W", {KeyCode::W}, {0, 1}}, KeyCase{"A", {KeyCode::A}, {-1, 0}},
                                           KeyCase{"S", {KeyCode::S}, {0, -1}}, KeyCase{"Right", {KeyCode::Right}, {1, 0}},
                                           KeyCase{"WD", {KeyCode::W, KeyCode::D}, {H, H}},
                                           KeyCase{"DownLeft", {KeyCode::Down, KeyCode::Left}, {-H, -H}},
                                           KeyCase{"Opposite", {KeyCode::A, KeyCode::D}, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickTest, KeysAreIgnoredWhenSwitchedOff) {
    joystick->keyboardInput = false;
    Frame([] { Input::SetKey(KeyCode::W, true); });
    ExpectValue(Value(), {0, 0});
}

TEST_F(JoystickTest, ADragWinsOverKeys) {
    // W stays down during the drag; if the two were added, the value would have a vertical part.
    Frame([] { Input::SetKey(KeyCode::W, true); });
    PressAt(BASE_CENTER);
    MoveTo(BASE_CENTER + Vector2{RADIUS, 0});
    ExpectValue(Value(), {1, 0});
}

TEST_F(JoystickTest, GamepadStickAndDpad) {
    // The sources are ranked and not added: the stick first, then the d-pad, then the keys. W is
    // down from here on, yet shows only once the stick is at rest and dpleft is released.
    Frame([] {
        Input::SetGamepadAxis("leftx", 0.6f);
        Input::SetGamepadAxis("lefty", -0.3f);
        Input::SetKey(KeyCode::W, true);
    });
    ExpectValue(Value(), {0.6f, -0.3f});
    Frame([] {
        Input::SetGamepadAxis("leftx", 0.1f);  // stick at rest (within its dead zone): the d-pad counts
        Input::SetGamepadAxis("lefty", 0.05f);
        Input::SetGamepadButton("dpleft", true);
    });
    ExpectValue(Value(), {-1, 0});
    Frame([] { Input::SetGamepadButton("dpleft", false); });
    ExpectValue(Value(), {0, 1});  // W is still held
}

TEST_F(JoystickTest, ScriptedValueOverridesEverything) {
    PressAt(BASE_CENTER);
    MoveTo(BASE_CENTER + Vector2{RADIUS, 0});
    // The scripted value replaces the drag's. Clearing it with nullopt brings (1, 0) back without
    // a new press, so the drag goes on underneath.
    Frame([] { Input::SetScriptedJoystick(Vector2{0, -0.5f}); });
    ExpectValue(Value(), {0, -0.5f});
    Frame([] { Input::SetScriptedJoystick(std::nullopt); });
    ExpectValue(Value(), {1, 0});
}

TEST_F(JoystickTest, OneThumbSteersWhileAnotherTouchAimsAndFires) {
    // Touch 1 belongs to the joystick from its first frame and is kept out of pointer button 0,
    // which leaves that button free for touch 2.
    Frame([] { Input::SetTouch(1, BASE_CENTER, TouchPhase::Began); });
    EXPECT_FALSE(Input::GetPointerButton(0));  // a touch on the joystick is not a world press
    Frame([] { Input::SetTouch(1, BASE_CENTER + Vector2{0, RADIUS}, TouchPhase::Moved); });
    ExpectValue(Value(), {0, 1});

    Frame([] { Input::SetTouch(2, {1500, 700}, TouchPhase::Began); });
    EXPECT_TRUE(Input::GetPointerButtonDown(0));
    EXPECT_EQ(Input::PointerPosition(), Vector2(1500, 700));
    EXPECT_FALSE(Input::PointerTakenByUI());
    ExpectValue(Value(), {0, 1});

    // Both touches move in one frame, and each must reach its own user: touch 2 the pointer, touch
    // 1 the joystick.
    Frame([] {
        Input::SetTouch(2, {1600, 650}, TouchPhase::Moved);
        Input::SetTouch(1, BASE_CENTER + Vector2{-RADIUS, 0}, TouchPhase::Moved);
    });
    EXPECT_TRUE(Input::GetPointerButton(0));
    EXPECT_EQ(Input::PointerPosition(), Vector2(1600, 650));
    ExpectValue(Value(), {-1, 0});

    // Ending touch 2 releases the pointer button only; the joystick keeps its value until touch 1
    // ends.
    Frame([] { Input::SetTouch(2, {1600, 650}, TouchPhase::Ended); });
    EXPECT_TRUE(Input::GetPointerButtonUp(0));
    ExpectValue(Value(), {-1, 0});
    Frame([] { Input::SetTouch(1, BASE_CENTER, TouchPhase::Ended); });
    ExpectValue(Value(), {0, 0});
}

TEST_F(JoystickTest, ASecondTouchOnTheBaseDoesNotTakeItOver) {
    // The touch begins at x 380, the very edge of the base, and gives full deflection without a
    // move. Neither the start nor the end of touch 2 changes that.
    Frame([] { Input::SetTouch(1, BASE_CENTER + Vector2{RADIUS, 0}, TouchPhase::Began); });
    Frame([] { Input::SetTouch(2, BASE_CENTER + Vector2{0, -RADIUS}, TouchPhase::Began); });
    ExpectValue(Value(), {1, 0});
    Frame([] { Input::SetTouch(2, BASE_CENTER, TouchPhase::Ended); });
    ExpectValue(Value(), {1, 0});
}

}  // namespace
}  // namespace UiTest
