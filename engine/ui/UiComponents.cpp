/*
 * Connects the names used in scene data with the C++ members of the UI components.
 * RegisterUiComponents runs one chain per component type, pairing a key with a member pointer;
 * enumerations get their spellings from the EnumNames specialisations, and text alignment has its
 * own reader. Members are filled directly, past the setters, so clamping, layout and visuals are
 * left to OnCreate or to the later UI passes. The keys are part of the data format: renaming one
 * here breaks scenes that use the old name.
 */
#include "engine/ui/UiComponents.h"

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasMeshRenderer.h"
#include "engine/ui/Choice.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/JoystickArea.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFitters.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Engine {

// These specialisations stand ahead of RegisterUiComponents because C++ requires an explicit
// specialisation to be declared before the first use that would instantiate the template. They sit
// outside the unnamed namespace since they have to belong to the namespace of EnumNames itself.
template <>
struct EnumNames<CanvasRenderMode> {
    static constexpr const char* const NAMES[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera"};
    static constexpr int COUNT = 2;
};
template <>
struct EnumNames<CanvasScaleMode> {
    // These strings are the spellings for uiScaleMode in scene data, so changing one changes the
    // format.
    static constexpr const char* const NAMES[] = {"ConstantPixelSize", "ScaleWithScreenSize", "MatchByAspect"};
    static constexpr int COUNT = 3;
};
template <>
struct EnumNames<ImageType> {
    static constexpr const char* const NAMES[] = {"Simple", "Filled"};
    static constexpr int COUNT = 2;
};
template <>
struct EnumNames<FillMethod> {
    static constexpr const char* const NAMES[] = {"Horizontal", "Vertical", "Radial360"};
    static constexpr int COUNT = 2;
};
template <>
struct EnumNames<ButtonTransition> {
    static constexpr const char* const NAMES[] = {"None", "ColorTint", "SpriteSwap"};
    static constexpr int COUNT = 3;
};
template <>
struct EnumNames<AxisOptions> {
    static constexpr const char* const NAMES[] = {"Both", "Horizontal", "Vertical"};
    static constexpr int COUNT = 3;
};

namespace {

// Text anchors by name ("UpperLeft" … "LowerRight") or number, read here rather than through
// EnumNames so that the render module stays free to name its own enumerations.
void ReadTextAnchor(Text& text, const Json& v, LoadContext& ctx) {
    // The order matters: the index found here is cast to TextAnchor, and Text derives column and
    // row from that number. "MiddleRight" is index 5, so column 2 and row 1.
    static constexpr const char* NAMES[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                            "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    // Whole numbers 0 to 8 are accepted. A 9 or a -1 is not a string either, so it drops through
    // to the failure at the end, as does a fraction such as 4.5.
    if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < 9) {
        text.alignment = static_cast<TextAnchor>(v.get<int>());
        return;
    }
    if (v.is_string()) {
        for (int i = 0; i < 9; ++i) {
            // An exact comparison: "upperleft" matches nothing and is reported as a failure.
            if (v.get<std::string>() == NAMES[i]) {
                text.alignment = static_cast<TextAnchor>(i);
                return;
            }
        }
    }
    // Reached with text.alignment still unchanged.
    ctx.Fail("expected a text anchor (UpperLeft … LowerRight)");
}

}  // namespace

// RectTransform, Slider and Toggle name this function as a friend, because the chains below take
// pointers to their private members. Moving a registration into another function would need a
// matching friend declaration.
void RegisterUiComponents() {
    // The fields are set without running Change, so no layout happens until OnCreate calls
    // ApplyLayout. The bookkeeping members applied, appliedLocal and drivenByCanvas are run-time
    // state and have no key.
    ComponentRegistry::Register<RectTransform>()
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("safeArea", &RectTransform::safeArea);
    ComponentRegistry::Register<Canvas>()
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("uiScaleMode", &Canvas::uiScaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor);
    // Alpha is taken as given here; UiSystem clamps it to 0 to 1 while collecting.
    ComponentRegistry::Register<CanvasGroup>()
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    // On an image used as a slider's fill, the fillAmount from the data is replaced as soon as
    // that slider shows its value.
    ComponentRegistry::Register<Image>()
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("sprite", &Image::sprite)
        .Field("material", &Image::material)
        .Field("imageType", &Image::imageType)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount);
    // Text declares neither color nor raycastTarget itself; they come through its Graphic base and
    // are listed again for this type's own chain.
    ComponentRegistry::Register<Text>()
        .Field("color", &Text::color)
        .Field("raycastTarget", &Text::raycastTarget)
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Custom("alignment", ReadTextAnchor)
        .Field("bold", &Text::bold)
        .Field("lineSpacing", &Text::lineSpacing);
    ComponentRegistry::Register<Button>()
        .Field("interactable", &Button::interactable)
        .Field("transition", &Button::transition)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("highlightedColor", &Button::highlightedColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("highlightedSprite", &Button::highlightedSprite)
        .Field("pressedSprite", &Button::pressedSprite)
        .Field("disabledSprite", &Button::disabledSprite);
    ComponentRegistry::Register<CanvasMeshRenderer>()
        .Field("color", &CanvasMeshRenderer::color)
        .Field("raycastTarget", &CanvasMeshRenderer::raycastTarget)
        .Field("materials", &CanvasMeshRenderer::materials);
    ComponentRegistry::Register<Joystick>()
        .Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone)
        .Field("axisOptions", &Joystick::axisOptions)
        .Field("snapX", &Joystick::snapX)
        .Field("snapY", &Joystick::snapY)
        .Field("keyboardInput", &Joystick::keyboardInput)
        .Field("gamepadInput", &Joystick::gamepadInput)
        .Field("handle", &Joystick::handle);
    ComponentRegistry::Register<JoystickArea>().Field("joystick", &JoystickArea::joystick);
    // Leaving the key out keeps the default 0, which makes ControlLayout take the ratio from the
    // sprite.
    ComponentRegistry::Register<AspectCover>().Field("aspectRatio", &AspectCover::aspectRatio);
    // Keys left out stay NaN until OnCreate puts in the object's own values. Data giving just
    // scale 0.8 therefore changes the scale in portrait and keeps the anchors, pivot, position and
    // size the object was created with.
    ComponentRegistry::Register<PortraitLayout>()
        .Field("anchorMin", &PortraitLayout::anchorMin)
        .Field("anchorMax", &PortraitLayout::anchorMax)
        .Field("pivot", &PortraitLayout::pivot)
        .Field("anchoredPosition", &PortraitLayout::anchoredPosition)
        .Field("sizeDelta", &PortraitLayout::sizeDelta)
        .Field("scale", &PortraitLayout::scale);
    // Values are read before OnCreate, which clamps and shows them.
    ComponentRegistry::Register<Slider>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("step", &Slider::step)
        .Field("value", &Slider::value)
        .Field("interactable", &Slider::interactable)
        .Field("fill", &Slider::fill)
        .Field("handle", &Slider::handle);
    // Writing isOn directly raises no onValueChanged while loading; OnCreate then brings the
    // background and knob in line with it.
    ComponentRegistry::Register<Toggle>()
        .Field("isOn", &Toggle::isOn)
        .Field("interactable", &Toggle::interactable)
        .Field("background", &Toggle::background)
        .Field("knob", &Toggle::knob)
        .Field("onColor", &Toggle::onColor)
        .Field("offColor", &Toggle::offColor);
    ComponentRegistry::Register<Choice>()
        .Field("options", &Choice::options)
        .Field("index", &Choice::index)
        .Field("interactable", &Choice::interactable)
        .Field("label", &Choice::label);
    ComponentRegistry::Register<FocusScope>()
        .Field("firstSelected", &FocusScope::firstSelected)
        .Field("backButton", &FocusScope::backButton)
        .Field("capturing", &FocusScope::capturing);
}

}  // namespace Engine
