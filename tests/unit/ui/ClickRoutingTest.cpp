// Pointer presses reach the UI before the world; clicks need press and release over one button.

#include "engine/core/Log.h"
#include "engine/input/ClickTarget.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/unit/ui/UiFixture.h"

namespace UiTest {
namespace {

using namespace Engine;

// One canvas with one button of 300 x 120 in its middle. Here a canvas unit is one pixel, so the
// button covers x 810 to 1110 and y 480 to 600, and the tests choose their points by that.
class ClickRoutingTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = &MakeCanvas();
        button = MakeButton(canvas->GetTransform(), "playBtn", {0, 0}, {300, 120});
    }

    // The Image is what the pointer hits; a button whose image is no raycast target gets no
    // clicks, as a test below shows. Without a counter of its own, a button counts into the
    // fixture's clicks.
    Button* MakeButton(Transform& parent, const std::string& name, Vector2 position, Vector2 size, int* counter = nullptr) {
        RectTransform& rect = MakeBox(parent, name, position, size);
        rect.Owner().AddComponent<Image>();
        Button* b = rect.Owner().AddComponent<Button>();
        // The handler keeps the counter's address, so the caller's variable has to live as long as
        // the button can still be clicked.
        b->onClick.Subscribe([this, counter](const void*, const EventArgs&) { ++(counter != nullptr ? *counter : clicks); });
        return b;
    }

    // Press, optionally move, release; records whether the world would have seen each step.
    void Click(Vector2 press, Vector2 release) {
        // The flag is copied after every step because it describes the current frame only: one
        // frame after a release it is false again.
        PressAt(press);
        takenOnPress = Input::PointerTakenByUI();
        MoveTo(release);
        takenWhileHeld = Input::PointerTakenByUI();
        Release();
        takenOnRelease = Input::PointerTakenByUI();
    }

    Canvas* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    bool takenOnPress = false, takenWhileHeld = false, takenOnRelease = false;
};

// CENTER is the middle of "playBtn"; FAR_AWAY lies well outside its 810 to 1110.
const Vector2 CENTER{960, 540};
const Vector2 FAR_AWAY{100, 100};

TEST_F(ClickRoutingTest, PressAndReleaseOnAButtonClicksItAndIsTakenByTheUi) {
    // The release is at (1060, 580), another point but still inside the button, so press and
    // release need not be at the same place.
    Click(CENTER, CENTER + Vector2{100, 40});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(takenOnPress);
    EXPECT_TRUE(takenWhileHeld);
    EXPECT_TRUE(takenOnRelease);
    // The frame of the release still belongs to the UI; the world gets the pointer back with the
    // next one.
    Frame();
    EXPECT_FALSE(Input::PointerTakenByUI());
}

TEST_F(ClickRoutingTest, PressOutsideEveryGraphicIsLeftToTheWorld) {
    Click(FAR_AWAY, FAR_AWAY);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(takenOnPress);
    EXPECT_FALSE(takenWhileHeld);
}

TEST_F(ClickRoutingTest, DraggingOffTheButtonBeforeReleaseDoesNotClick) {
    Click(CENTER, FAR_AWAY);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(takenOnPress);
    EXPECT_TRUE(takenOnRelease);  // the press still belonged to the UI
}

// Whoever got the press keeps the pointer until the release, so releasing over a button does not
// hand it to the UI.
TEST_F(ClickRoutingTest, PressOutsideThenReleaseOnTheButtonDoesNotClick) {
    Click(FAR_AWAY, CENTER);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(takenOnRelease);
}

TEST_F(ClickRoutingTest, SecondaryButtonDoesNotClick) {
    // Press and release go into separate frames, as in a real click, so that the button number is
    // the only difference.
    Frame([] {
        Input::SetPointerPosition(CENTER);
        Input::SetPointerButton(1, true);
    });
    Frame([] { Input::SetPointerButton(1, false); });
    EXPECT_EQ(clicks, 0);
}

TEST_F(ClickRoutingTest, TheTopMostOfOverlappingButtonsTakesTheClick) {
    int onTop = 0, otherCanvas = 0;
    // Shifted by 50, this button covers x 860 to 1160, so both contain CENTER and the order of
    // siblings decides: the later one is on top.
    MakeButton(canvas->GetTransform(), "later sibling", {50, 0}, {300, 120}, &onTop);
    Click(CENTER, CENTER);
    EXPECT_EQ(onTop, 1);
    EXPECT_EQ(clicks, 0);

    Canvas& above = MakeCanvas("Above");
    // Between canvases the sorting order decides, 5 against 1. The click must reach the popup
    // alone, so onTop stays at the 1 it had before.
    above.sortingOrder = 5;
    MakeButton(above.GetTransform(), "popup", {0, 0}, {100, 100}, &otherCanvas);
    canvas->sortingOrder = 1;  // still below the popup's canvas
    Click(CENTER, CENTER);
    EXPECT_EQ(otherCanvas, 1);
    EXPECT_EQ(onTop, 1);
}

TEST_F(ClickRoutingTest, ImageWithoutRaycastTargetLetsPressesThrough) {
    button->Owner().GetComponent<Image>()->raycastTarget = false;
    Click(CENTER, CENTER);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(takenOnPress);
}

// The label's Image is on top and is hit first, but it has no click target of its own, so the
// search goes up to its parent, the button.
TEST_F(ClickRoutingTest, PressOnALabelClicksTheButtonBelowIt) {
    RectTransform& label = MakeBox(button->GetTransform(), "label", {0, 0}, {100, 40});
    label.Owner().AddComponent<Image>();
    Click(CENTER, CENTER);
    EXPECT_EQ(clicks, 1);
}

// Clicks and taken are separate results because there are two ways not to click. A button or group
// that is not interactable still takes the press from the world, while a group that does not block
// raycasts lets it through.
struct GroupCase {
    const char* name;
    bool interactable;
    bool blocksRaycasts;
    bool buttonInteractable;
    int expectedClicks;
    bool expectedTaken;
};

class GroupRoutingTest : public ClickRoutingTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupRoutingTest, GroupsAndInteractableDecide) {
    const GroupCase& c = GetParam();
    // The group sits on the canvas object, not on the button, so the cases also show that it acts
    // on what lies below it in the hierarchy.
    CanvasGroup* group = canvas->Owner().AddComponent<CanvasGroup>();
    group->interactable = c.interactable;
    group->blocksRaycasts = c.blocksRaycasts;
    button->interactable = c.buttonInteractable;
    Click(CENTER, CENTER);
    EXPECT_EQ(clicks, c.expectedClicks);
    EXPECT_EQ(takenOnPress, c.expectedTaken);
}

// The case names become part of the test names, where GoogleTest allows only letters, digits and
// underscores, and no duplicates.
INSTANTIATE_TEST_SUITE_P(Cases, GroupRoutingTest,
                         ::testing::Values(GroupCase{"plain", true, true, true, 1, true},
                                           GroupCase{"groupNotInteractable", false, true, true, 0, true},
                                           GroupCase{"groupPassesRaycasts", true, false, true, 0, false},
                                           GroupCase{"buttonDisabled", true, true, false, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A game-side click slot next to the engine's button on the same object.
class ClickSlot : public Component, public ClickTarget {
    ROLLFIRE_COMPONENT(ClickSlot)
public:
    int clicks = 0;
    void OnClick() override { ++clicks; }
};

// The button and the slot are two components of one object, and a single click must reach both.
TEST_F(ClickRoutingTest, EveryClickTargetOfTheObjectIsClicked) {
    ClickSlot* slot = button->Owner().AddComponent<ClickSlot>();
    Click(CENTER, CENTER);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(slot->clicks, 1);
    button->interactable = false;  // a button that does not react stops the others too
    Click(CENTER, CENTER);
    EXPECT_EQ(slot->clicks, 1);
}

// At x 460 the slot covers 410 to 510, clear of "playBtn", so the click can reach nothing but the
// slot.
TEST_F(ClickRoutingTest, AClickTargetWithoutAButtonIsClicked) {
    RectTransform& rect = MakeBox(canvas->GetTransform(), "slotOnly", {-500, 0}, {100, 100});
    rect.Owner().AddComponent<Image>();
    ClickSlot* slot = rect.Owner().AddComponent<ClickSlot>();
    Click(CENTER + Vector2{-500, 0}, CENTER + Vector2{-500, 0});
    EXPECT_EQ(slot->clicks, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ClickRoutingTest, InactiveButtonsAreNotHit) {
    button->Owner().SetActive(false);
    Click(CENTER, CENTER);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(takenOnPress);
}

// Follows the button through its states in order: hover, press, release and leave, disable. White
// at the third step is the normal look, and it needs both the release and the move away, since the
// pointer would otherwise still hover.
TEST_F(ClickRoutingTest, ButtonLooksFollowHoverPressAndDisable) {
    Image* image = button->Owner().GetComponent<Image>();
    button->highlightedColor = Color::Yellow();
    button->pressedColor = Color::Red();
    button->disabledColor = Color::Blue();
    MoveTo(CENTER);
    EXPECT_EQ(button->State(), ButtonState::Highlighted);
    EXPECT_EQ(image->Tint(), Color::Yellow());
    PressAt(CENTER);
    EXPECT_EQ(image->Tint(), Color::Red());
    Release();
    MoveTo(FAR_AWAY);
    EXPECT_EQ(image->Tint(), Color::White());
    button->interactable = false;
    // The field is changed between frames, so a frame is run before the tint is read.
    Frame();
    EXPECT_EQ(image->Tint(), Color::Blue());
}

// The swap works through the image's overrideSprite, so undoing it means clearing that field and
// the image's own sprite is left alone.
TEST_F(ClickRoutingTest, SpriteSwapShowsThePressedSprite) {
    auto texture = std::make_shared<Texture>(4, 4);
    SpriteRef pressed = Sprite::WholeTexture(texture, 1.0f);
    Image* image = button->Owner().GetComponent<Image>();
    button->transition = ButtonTransition::SpriteSwap;
    button->pressedSprite = pressed;
    PressAt(CENTER);
    EXPECT_EQ(image->ActiveSprite(), pressed);
    Release();
    EXPECT_EQ(image->overrideSprite, nullptr);
}

TEST_F(ClickRoutingTest, InputScriptClicksThroughThePointer) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(R"({"events": [{"frame": 0, "click": "playBtn"}, {"frame": 3, "click": "missing"}]})", error)) << error;
    // The script knows only object names; the UI is connected to turn them into places on the
    // screen.
    ui->ConnectInputScript(script);
    // Has to exist before the loop, since the message about the missing object appears while the
    // script runs.
    LogCapture log;
    bool takenAtPress = false;
    // Frames 0 to 4 cover both events and leave one more frame after the second. The flag is
    // sampled at frame 0, because by the end of the loop the pointer has long been released.
    for (long f = 0; f <= 4; ++f) {
        Frame([&] { script.Apply(f); });
        if (f == 0) takenAtPress = Input::PointerTakenByUI();
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(takenAtPress);
    EXPECT_TRUE(log.Contains("no clickable object named 'missing'"));
}

TEST_F(ClickRoutingTest, LocatesTheScreenCentreOfANamedObject) {
    Vector2 point;
    button->Owner().GetComponent<RectTransform>()->SetAnchoredPosition({-200, 100});
    ASSERT_TRUE(ui->LocateClickTarget("playBtn", point));
    // The button is moved first, so the answer (760, 640) can come only from its current place and
    // not from the middle of the canvas.
    EXPECT_EQ(point, CENTER + Vector2(-200, 100));
    EXPECT_FALSE(ui->LocateClickTarget("nothing", point));
}

}  // namespace
}  // namespace UiTest
