// The value controls: a slider follows the pointer and steps on its grid, a switch flips, a choice
// steps by the half clicked and wraps; each raises its change once per real change.

#include <cmath>
#include <limits>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Choice.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/unit/ui/UiFixture.h"

namespace UiTest {
namespace {

using namespace Engine;

class ValueControlsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = &MakeCanvas();
    }

    // A control of type T on a 400 × 60 box centred on the screen (x 760 … 1160).
    template <typename T>
    T* Make(const std::string& name) {
        RectTransform& rect = MakeBox(canvas->GetTransform(), name, {0, 0}, {400, 60});
        rect.Owner().AddComponent<Image>();
        return rect.Owner().AddComponent<T>();
    }

    Canvas* canvas = nullptr;
};

TEST_F(ValueControlsTest, SliderFollowsThePointerAlongItsWidthAndClampsPastTheEnds) {
    Slider* slider = Make<Slider>("volume");
    slider->maxValue = 2.0f;
    RectTransform& fillRect = MakeBox(slider->GetTransform(), "fill", {0, 0}, {400, 20});
    Image* fill = fillRect.Owner().AddComponent<Image>();
    fill->raycastTarget = false;
    RectTransform& handle = MakeBox(slider->GetTransform(), "handle", {0, 0}, {30, 30});
    slider->fill = fill;
    slider->handle = &handle;
    std::vector<float> changes;
    slider->onValueChanged.Subscribe([&](const void*, const float& v) { changes.push_back(v); });

    PressAt({860, 540});  // a quarter along
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-4f);
    EXPECT_NEAR(fill->fillAmount, 0.25f, 1e-4f);
    EXPECT_NEAR(handle.AnchorMin().x, 0.25f, 1e-4f);
    MoveTo({1500, 900});  // far past the right end, off the slider: the press still drags it
    EXPECT_EQ(slider->Value(), 2.0f);
    MoveTo({1600, 900});  // no change, no event
    Release();
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ValueControlsTest, SliderSetValueClampsIgnoresNonNumbersAndReadsABackwardRange) {
    Slider* slider = Make<Slider>("speed");
    slider->minValue = 1.0f;
    slider->maxValue = 0.5f;  // backwards
    const struct {
        float set;
        float expected;
    } cases[] = {{0.75f, 0.75f}, {3.0f, 1.0f}, {-2.0f, 0.5f}, {std::numeric_limits<float>::quiet_NaN(), 0.5f},
                 {std::numeric_limits<float>::infinity(), 0.5f}};
    for (const auto& c : cases) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->Value(), c.expected) << c.set;
    }
}

TEST_F(ValueControlsTest, SliderStepsLandOnTheGridFromTheMinimum) {
    Slider* slider = Make<Slider>("scale");
    slider->minValue = 0.75f;
    slider->maxValue = 1.5f;
    slider->step = 0.25f;
    slider->SetValue(1.1f);  // between steps, as a pointer leaves it
    EXPECT_TRUE(slider->OnAdjust(1));
    EXPECT_NEAR(slider->Value(), 1.25f, 1e-5f);
    EXPECT_TRUE(slider->OnAdjust(1));
    EXPECT_TRUE(slider->OnAdjust(1));  // at the end: stays
    EXPECT_NEAR(slider->Value(), 1.5f, 1e-5f);
    slider->interactable = false;
    EXPECT_FALSE(slider->OnAdjust(-1));
    EXPECT_NEAR(slider->Value(), 1.5f, 1e-5f);
}

TEST_F(ValueControlsTest, SwitchFlipsOnClickSetsByDirectionAndShowsItsState) {
    Toggle* toggle = Make<Toggle>("autoFire");
    RectTransform& knob = MakeBox(toggle->GetTransform(), "knob", {0, 0}, {40, 40});
    toggle->knob = &knob;
    toggle->background = toggle->Owner().GetComponent<Image>();
    std::vector<bool> changes;
    toggle->onValueChanged.Subscribe([&](const void*, const bool& on) { changes.push_back(on); });

    PressAt({960, 540});
    Release();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(knob.AnchorMin().x, 1.0f);
    EXPECT_EQ(toggle->background->color, toggle->onColor);
    EXPECT_TRUE(toggle->OnAdjust(1));  // already on: no change
    EXPECT_TRUE(toggle->OnAdjust(-1));
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(knob.AnchorMin().x, 0.0f);
    CanvasGroup* group = toggle->Owner().AddComponent<CanvasGroup>();
    group->interactable = false;
    PressAt({960, 540});
    Release();
    EXPECT_FALSE(toggle->IsOn());
    group->SetEnabled(false);  // a group switched off holds nothing back
    PressAt({960, 540});
    Release();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

TEST_F(ValueControlsTest, ChoiceStepsByTheHalfClickedAndWrapsAround) {
    Choice* choice = Make<Choice>("difficulty");
    RectTransform& labelRect = MakeBox(choice->GetTransform(), "label", {0, 0}, {400, 60});
    Text* label = labelRect.Owner().AddComponent<Text>();
    label->raycastTarget = false;
    choice->label = label;
    choice->SetOptions({"Easy", "Normal", "Hard"});
    choice->SetIndex(1, false);
    std::vector<int> changes;
    choice->onValueChanged.Subscribe([&](const void*, const int& i) { changes.push_back(i); });

    const struct {
        float x;  // where the click lands
        int expected;
    } clicks[] = {{1100, 2}, {1100, 0}, {800, 2}, {800, 1}};
    for (const auto& c : clicks) {
        PressAt({c.x, 540});
        Release();
        EXPECT_EQ(choice->Index(), c.expected) << c.x;
    }
    EXPECT_EQ(changes, (std::vector<int>{2, 0, 2, 1}));
    EXPECT_EQ(label->text, "\xC2\xAB  Normal  \xC2\xBB");
    choice->SetIndex(7);  // outside: ignored
    choice->OnSubmit();
    EXPECT_EQ(choice->Index(), 2);
    choice->SetOptions({"Off", "On"});  // index 2 no longer exists
    EXPECT_EQ(choice->Index(), 0);
    EXPECT_EQ(label->text, "\xC2\xAB  Off  \xC2\xBB");
}

}  // namespace
}  // namespace UiTest
