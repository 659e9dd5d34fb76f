#pragma once
// An on/off switch: a click (pointer or the navigation's submit) flips it; while focused, left turns
// it off and right on. `background` is tinted `onColor` or `offColor`; `knob` (a rectangle) sits at
// the left end when off and the right end when on. `onValueChanged` is raised with the new state.

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/input/ClickTarget.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Focusable.h"

namespace Engine {

class Image;
class RectTransform;

class Toggle : public Component, public ClickTarget, public Focusable {
    ROLLFIRE_COMPONENT(Toggle)
public:
    bool interactable = true;
    Ref<Image> background;
    Ref<RectTransform> knob;
    Color onColor = Color::FromBytes(0x2E, 0xC4, 0xB6);
    Color offColor = Color::FromBytes(0x3B, 0x41, 0x4D);

    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on, bool notify = true);

    void OnClick() override;
    bool CanFocus() const override;
    bool OnAdjust(int direction) override;
    void OnCreate() override;

private:
    friend void RegisterUiComponents();

    void Show();

    bool isOn = false;
};

}  // namespace Engine
