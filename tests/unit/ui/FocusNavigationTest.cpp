// Pointer-free navigation: arrows, Tab, the d-pad and the left stick move the focus inside the top
// focus scope; Enter, Space and the south button click; Escape and the east button go back.

#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/unit/ui/UiFixture.h"

namespace UiTest {
namespace {

using namespace Engine;

// Drives the focus navigator frame by frame with simulated keys, pad buttons and pointer presses,
// then checks which object holds the focus and which buttons were clicked. SetUp builds one scope
// with three stacked buttons and one off to the right, and their places decide the answers the
// arrow tests expect. Tap and TapPad turn an input into a press frame and a release frame, and the
// click handlers record button names in clicked. The focus starts hidden on the scope's first
// focusable, so the first navigation input shows it and moves nothing; a test that wants to move
// must tap once more.
class FocusNavigationTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = &MakeCanvas();
        menu = MakeScope(canvas->GetTransform(), "Menu");
        top = MakeButton(menu->GetTransform(), "top", {0, 200});
        middle = MakeButton(menu->GetTransform(), "middle", {0, 0});
        bottom = MakeButton(menu->GetTransform(), "bottom", {0, -200});
        right = MakeButton(menu->GetTransform(), "right", {500, 20});
    }

    // Anchors from 0 to 1 with a zero size make the scope fill its parent, so button positions
    // under it are measured from the canvas centre.
    FocusScope* MakeScope(Transform& parent, const std::string& name) {
        RectTransform& rect = MakeRect(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        return rect.Owner().AddComponent<FocusScope>();
    }

    // The handler captures the name by value: the parameter refers to a temporary when a literal
    // is passed, and the click comes long after this call.
    Button* MakeButton(Transform& parent, const std::string& name, Vector2 position) {
        RectTransform& rect = MakeBox(parent, name, position, {300, 100});
        rect.Owner().AddComponent<Image>();
        Button* b = rect.Owner().AddComponent<Button>();
        b->onClick.Subscribe([this, name](const void*, const EventArgs&) { clicked.push_back(name); });
        return b;
    }

    // Press and release take a frame each, because a key set and cleared before the same frame
    // could not be seen as down. Shift goes down together with the key, and it is cleared even
    // when it was not set.
    void Tap(KeyCode key, bool shift = false) {
        Frame([&] {
            Input::SetKey(key, true);
            if (shift) Input::SetKey(KeyCode::LeftShift, true);
        });
        Frame([&] {
            Input::SetKey(key, false);
            Input::SetKey(KeyCode::LeftShift, false);
        });
    }
    void TapPad(const char* button) {
        Frame([&] { Input::SetGamepadButton(button, true); });
        Frame([&] { Input::SetGamepadButton(button, false); });
    }

    // Gives a text for a null focus, so a failed comparison prints a name instead of dereferencing
    // null.
    std::string FocusedName() const {
        SceneObject* f = ui->Focus().Focused();
        return f != nullptr ? f->Name() : "(none)";
    }

    Canvas* canvas = nullptr;
    FocusScope* menu = nullptr;
    Button *top = nullptr, *middle = nullptr, *bottom = nullptr, *right = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(FocusNavigationTest, ArrowsFirstShowTheFocusThenGoToTheNearestObjectThatWay) {
    Frame();
    EXPECT_EQ(FocusedName(), "top");  // the scope's first focusable
    EXPECT_FALSE(ui->Focus().Visible());
    // The places decide each step. Going left from right at (500, 20), middle is 20 lower while
    // top is 180 higher and bottom 220 lower, so middle wins.
    const struct {
        KeyCode key;
        const char* expected;
    } steps[] = {
        {KeyCode::Down, "top"},  // shows it only
        {KeyCode::Down, "middle"},  {KeyCode::Right, "right"},  {KeyCode::Left, "middle"},
        {KeyCode::Down, "bottom"},  {KeyCode::Down, "bottom"},  // nothing below: it stays
        {KeyCode::Up, "middle"},    {KeyCode::Up, "top"},
        {KeyCode::Right, "right"},  // the nearest to the right, though lower
    };
    for (const auto& s : steps) {
        Tap(s.key);
        EXPECT_EQ(FocusedName(), s.expected) << static_cast<int>(s.key);
    }
    EXPECT_TRUE(ui->Focus().Visible());
    EXPECT_TRUE(clicked.empty());
}

TEST_F(FocusNavigationTest, TabGoesInHierarchyOrderAndWrapsShiftTabGoesBack) {
    Tap(KeyCode::Tab);  // shows it
    std::vector<std::string> seen;
    // Four taps for four buttons: the last one goes from right, the last child, round to top.
    // Shift+Tab then wraps the other way, from top to right.
    for (int i = 0; i < 4; ++i) {
        Tap(KeyCode::Tab);
        seen.push_back(FocusedName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"middle", "bottom", "right", "top"}));
    Tap(KeyCode::Tab, true);
    EXPECT_EQ(FocusedName(), "right");
}

TEST_F(FocusNavigationTest, SubmitClicksTheFocusedButtonAndShowsItHighlighted) {
    Tap(KeyCode::Down);
    Tap(KeyCode::Down);
    EXPECT_EQ(middle->State(), ButtonState::Highlighted);
    EXPECT_EQ(top->State(), ButtonState::Normal);
    // Return, Space and the pad's a give one click each and leave the focus where it is, so all
    // three land on middle.
    Tap(KeyCode::Return);
    Tap(KeyCode::Space);
    TapPad("a");
    EXPECT_EQ(clicked, (std::vector<std::string>{"middle", "middle", "middle"}));
}

TEST_F(FocusNavigationTest, ButtonsThatDoNotReactAreSkippedAndNeverClicked) {
    middle->interactable = false;
    Tap(KeyCode::Down);
    // Middle is passed over, so the next one down from top is bottom, 400 units away.
    Tap(KeyCode::Down);
    EXPECT_EQ(FocusedName(), "bottom");
    Tap(KeyCode::Return);
    EXPECT_EQ(clicked, (std::vector<std::string>{"bottom"}));
}

TEST_F(FocusNavigationTest, APointerPressHidesTheFocusUntilTheNextNavigationInput) {
    Tap(KeyCode::Down);
    ASSERT_TRUE(ui->Focus().Visible());
    // This point hits no button, as the leftmost ones begin at 960 - 150 = 810. The press itself
    // hides the focus, whatever lies under it.
    PressAt({100, 100});
    Release();
    EXPECT_FALSE(ui->Focus().Visible());
    EXPECT_EQ(top->State(), ButtonState::Normal);
    Tap(KeyCode::Down);  // shows it again where it was
    EXPECT_EQ(FocusedName(), "top");
    EXPECT_TRUE(ui->Focus().Visible());
}

TEST_F(FocusNavigationTest, OnlyTheTopScopeTakesPartAndTheFocusComesBackWhenItCloses) {
    Tap(KeyCode::Down);
    Tap(KeyCode::Down);
    ASSERT_EQ(FocusedName(), "middle");
    // The dialog becomes the top scope at the next frame. Its button lies at y -300, below the
    // menu's, so Up would find one of those if the search were not kept to the top scope.
    FocusScope* dialog = MakeScope(canvas->GetTransform(), "Dialog");
    MakeButton(dialog->GetTransform(), "ok", {0, -300});
    Frame();
    EXPECT_EQ(ui->Focus().TopScope(), dialog);
    EXPECT_EQ(FocusedName(), "ok");
    Tap(KeyCode::Up);  // the menu's buttons above are out of reach
    EXPECT_EQ(FocusedName(), "ok");
    Tap(KeyCode::Return);
    EXPECT_EQ(clicked, (std::vector<std::string>{"ok"}));
    // The focus goes back to middle, where it was before the dialog, and not to the menu's first
    // focusable.
    dialog->Owner().SetActive(false);
    Frame();
    EXPECT_EQ(FocusedName(), "middle");
}

TEST_F(FocusNavigationTest, BackClicksTheBackButtonAndRaisesOnBack) {
    // Bottom is not the focused button, so its clicks come from backButton alone. Each back input
    // both clicks it and raises onBack.
    menu->backButton = &bottom->Owner();
    int backs = 0;
    menu->onBack.Subscribe([&](const void*, const EventArgs&) { ++backs; });
    Tap(KeyCode::Escape);
    TapPad("b");
    EXPECT_EQ(clicked, (std::vector<std::string>{"bottom", "bottom"}));
    EXPECT_EQ(backs, 2);
}

TEST_F(FocusNavigationTest, ACapturingScopeLeavesEveryKeyToItsOwnComponent) {
    menu->backButton = &bottom->Owner();
    Tap(KeyCode::Down);  // shown on "top"
    menu->capturing = true;  // a panel waiting for the key to bind
    Tap(KeyCode::Down);
    Tap(KeyCode::Return);
    Tap(KeyCode::Escape);
    TapPad("a");
    EXPECT_EQ(FocusedName(), "top");
    EXPECT_TRUE(clicked.empty());
    menu->capturing = false;
    // One tap is enough to reach middle, so capturing left the focus shown as well as in place.
    Tap(KeyCode::Down);
    EXPECT_EQ(FocusedName(), "middle");
}

TEST_F(FocusNavigationTest, WithoutAScopeTheKeysStayTheGames) {
    menu->Owner().SetActive(false);
    RectTransform& loose = MakeBox(canvas->GetTransform(), "hud", {0, 0}, {200, 200});
    loose.Owner().AddComponent<Image>();
    loose.Owner().AddComponent<Button>()->onClick.Subscribe([this](const void*, const EventArgs&) { clicked.push_back("hud"); });
    Tap(KeyCode::Down);
    Tap(KeyCode::Space);
    Tap(KeyCode::Escape);
    EXPECT_EQ(ui->Focus().Focused(), nullptr);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(FocusNavigationTest, AHeldDirectionRepeatsAfterADelayFromKeysPadAndStick) {
    const struct {
        const char* source;
        std::function<void(bool)> hold;
    } sources[] = {
        {"key", [](bool on) { Input::SetKey(KeyCode::Down, on); }},
        {"d-pad", [](bool on) { Input::SetGamepadButton("dpdown", on); }},
        {"stick", [](bool on) { Input::SetGamepadAxis("lefty", on ? -0.8f : 0.0f); }},
    };
    for (const auto& s : sources) {
        // Back to top for each source, as moving down does not wrap: from bottom a further Down
        // would change nothing and the repeat would go unseen.
        ui->Focus().SetFocus(top->Owner());
        Frame([&] { s.hold(true); });  // first step (shows the focus, or moves when shown)
        std::string afterFirst = FocusedName();
        // Counts 60 frames a second and stops 3 short of the delay; the 6 frames after that cross
        // it. A delay of 0.5 s, for example, would give 30 - 3 = 27 frames without a step.
        int frames = static_cast<int>(FocusNavigator::REPEAT_DELAY * 60.0f) - 3;
        for (int i = 0; i < frames; ++i) Frame();
        std::string beforeRepeat = FocusedName();
        for (int i = 0; i < 6; ++i) Frame();
        std::string afterRepeat = FocusedName();
        Frame([&] { s.hold(false); });
        EXPECT_EQ(beforeRepeat, afterFirst) << s.source;
        EXPECT_NE(afterRepeat, beforeRepeat) << s.source;
    }
}

TEST_F(FocusNavigationTest, LeftAndRightGoToTheFocusedSliderFirst) {
    RectTransform& rect = MakeBox(menu->GetTransform(), "volume", {0, -400}, {400, 60});
    rect.Owner().AddComponent<Image>();
    Slider* slider = rect.Owner().AddComponent<Slider>();
    slider->SetValue(0.5f);
    Frame();
    ui->Focus().SetFocus(rect.Owner());
    Tap(KeyCode::Right);  // shows the focus
    Tap(KeyCode::Right);
    Tap(KeyCode::Right);
    // The first tap only showed the focus, so two count: 0.5 + 2 × 0.1 = 0.7. The focus stays here
    // although the right button lies up and to the right.
    EXPECT_NEAR(slider->Value(), 0.7f, 1e-5f);
    EXPECT_EQ(FocusedName(), "volume");
    Tap(KeyCode::Left);
    EXPECT_NEAR(slider->Value(), 0.6f, 1e-5f);
    // Up does not change the slider, so it moves the focus to bottom, 200 units above.
    Tap(KeyCode::Up);
    EXPECT_EQ(FocusedName(), "bottom");
}

}  // namespace
}  // namespace UiTest
