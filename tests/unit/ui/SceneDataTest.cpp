// UI components built from scene data: field names, enumerations by name, references, errors.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Choice.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"
#include "tests/unit/ui/UiFixture.h"

namespace UiTest {
namespace {

using namespace Engine;

// Builds UI objects from JSON text through the scene loader and checks the components that come
// out. Load writes the text to a temporary file, loads it and passes on the loader's result and
// error text. The tests then look objects up by name and read their fields, or, for bad data,
// search the error. A slider value or choice index out of range is corrected during loading, while
// an unknown enumeration name makes the load fail.
class SceneDataTest : public UiFixture {
protected:
    bool Load(const std::string& json, std::string& error) {
        // Must come before the load, which looks up component types by name. It runs on each Load,
        // twice in one of the tests, so registering has to put up with being repeated.
        RegisterUiComponents();
        // The process id keeps test processes running in parallel from overwriting each other's
        // file. Within one process the name repeats, which works because each Load removes its
        // file before the next.
        std::filesystem::path path = std::filesystem::temp_directory_path() / ("rollfire_ui_scene_" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary destroyed at the end of this statement, so the text is flushed
        // and the file closed before the loader opens it.
        std::ofstream(path) << json;
        // The result is kept so that the file is removed after a failed load too.
        bool ok = SceneManager::LoadSceneFileNow(path.string(), error);
        std::filesystem::remove(path);
        return ok;
    }
};

TEST_F(SceneDataTest, FieldsAreReadUnderTheirMemberNames) {
    std::string error;
    // ASSERT and not EXPECT, because the lines below dereference what Find returns and must not
    // run after a failed load.
    ASSERT_TRUE(Load(R"({"objects": [{"name": "Canvas", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "uiScaleMode": "ScaleWithScreenSize",
         "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1, "sortingOrder": 4},
        {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": true}
      ], "children": [
        {"name": "bar", "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.1, 1],
           "anchoredPosition": [0, -10], "sizeDelta": [0, 150]},
          {"type": "Image", "color": "#EF476F", "imageType": "Filled", "fillMethod": "Vertical", "fillOrigin": 1,
           "fillAmount": 0.25, "raycastTarget": false}
        ]},
        {"name": "label", "components": [
          {"type": "RectTransform"},
          {"type": "Text", "text": "HP", "fontSize": 30, "alignment": "LowerRight", "bold": true}
        ]},
        {"name": "Joystick", "components": [
          {"type": "RectTransform", "sizeDelta": [260, 260]},
          {"type": "Image"},
          {"type": "Joystick", "deadZone": 0.1, "axisOptions": "Horizontal", "snapX": true, "handle": {"ref": "Knob"}},
          {"type": "Button", "transition": "None", "targetGraphic": {"ref": "."}}
        ], "children": [{"name": "Knob", "components": [{"type": "RectTransform"}]}]}
      ]}]})",
                     error))
        << error;
    Canvas* canvas = SceneObject::Find("Canvas")->GetComponent<Canvas>();
    EXPECT_EQ(canvas->sortingOrder, 4);
    // The data has the integer 1 here, and it is read into a float.
    EXPECT_EQ(canvas->matchWidthOrHeight, 1.0f);
    EXPECT_FALSE(canvas->Owner().GetComponent<CanvasGroup>()->interactable);
    SceneObject* bar = SceneObject::Find("bar");
    EXPECT_EQ(bar->GetComponent<RectTransform>()->SizeDelta(), Vector2(0, 150));
    EXPECT_EQ(bar->GetComponent<RectTransform>()->Pivot(), Vector2(0.1f, 1));
    Image* image = bar->GetComponent<Image>();
    EXPECT_EQ(image->imageType, ImageType::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Vertical);
    EXPECT_EQ(image->fillOrigin, 1);
    EXPECT_FALSE(image->raycastTarget);
    Text* text = SceneObject::Find("label")->GetComponent<Text>();
    EXPECT_EQ(text->alignment, TextAnchor::LowerRight);
    EXPECT_TRUE(text->bold);
    SceneObject* stick = SceneObject::Find("Joystick");
    Joystick* joystick = stick->GetComponent<Joystick>();
    EXPECT_EQ(joystick->axisOptions, AxisOptions::Horizontal);
    // The reference names an object, but the field gets that object's RectTransform. In the same
    // way the "." of targetGraphic means the button's own object and yields its Image.
    EXPECT_EQ(joystick->handle.Get(), SceneObject::Find("Knob")->GetComponent<RectTransform>());
    EXPECT_EQ(stick->GetComponent<Button>()->targetGraphic.Get(), stick->GetComponent<Image>());
}

TEST_F(SceneDataTest, ValueControlsAndFocusScopesAreReadAndTheirValuesCheckedAtCreation) {
    std::string error;
    // The scope's references are paths to objects that come later in the data, so they cannot be
    // resolved until those exist.
    ASSERT_TRUE(Load(R"({"objects": [{"name": "Canvas", "components": [
        {"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "FocusScope", "firstSelected": {"ref": "/Canvas/speed"}, "backButton": {"ref": "/Canvas/pick"}}
      ], "children": [
        {"name": "speed", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Slider", "minValue": 0.5, "maxValue": 1, "step": 0.05, "value": 3, "fill": {"ref": "Fill"}}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
        {"name": "flash", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Toggle", "isOn": true, "onColor": "#FFD166", "background": {"ref": "."}}]},
        {"name": "pick", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Choice", "options": ["Off", "Low", "High"], "index": 9}]}
      ]}]})",
                     error))
        << error;
    Slider* slider = SceneObject::Find("speed")->GetComponent<Slider>();
    EXPECT_EQ(slider->Value(), 1.0f);  // clamped to the range
    EXPECT_EQ(slider->step, 0.05f);
    // The fill follows the clamped value, not the 3 in the data: (1 - 0.5) / (1 - 0.5) = 1.
    EXPECT_EQ(slider->fill->fillAmount, 1.0f);
    Toggle* toggle = SceneObject::Find("flash")->GetComponent<Toggle>();
    EXPECT_TRUE(toggle->IsOn());
    // The data gives this image no colour, so the one found here comes from the toggle, which is
    // on and paints its background with onColor.
    EXPECT_EQ(toggle->background->color, Color::FromBytes(0xFF, 0xD1, 0x66));
    Choice* choice = SceneObject::Find("pick")->GetComponent<Choice>();
    EXPECT_EQ(choice->Options().size(), 3u);
    // A bad index goes back to the first option and is not clamped to the last, which would be 2.
    EXPECT_EQ(choice->Index(), 0);  // out of the options
    FocusScope* scope = SceneObject::Find("Canvas")->GetComponent<FocusScope>();
    EXPECT_EQ(scope->firstSelected.Get(), &slider->Owner());
    EXPECT_EQ(scope->backButton.Get(), &choice->Owner());
}

TEST_F(SceneDataTest, BadValuesNameTheField) {
    std::string error;
    EXPECT_FALSE(Load(R"({"objects": [{"name": "c", "components": [{"type": "Text", "alignment": "Sideways"}]}]})", error));
    EXPECT_NE(error.find("alignment"), std::string::npos) << error;
    EXPECT_FALSE(Load(R"({"objects": [{"name": "c", "components": [{"type": "Image", "imageType": "Tiled"}]}]})", error));
    // The same string held the error of the load before, whose data has no "Tiled", so a match
    // shows that the text was written anew.
    EXPECT_NE(error.find("Tiled"), std::string::npos) << error;
}

}  // namespace
}  // namespace UiTest
