#pragma once
// A horizontal slider: `value` between `minValue` and `maxValue`, set by pressing or dragging a
// pointer along the object's rectangle (left end = minimum) and, while focused, by left and right in
// steps of `step`. `fill` (a horizontally filled image) and `handle` (a rectangle whose x anchors
// follow the value) show it. `onValueChanged` is raised with the new value on every change.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {

class Image;
class RectTransform;

class Slider : public Component, public PointerHandler, public Focusable {
    ROLLFIRE_COMPONENT(Slider)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float step = 0.1f;
    bool interactable = true;
    Ref<Image> fill;
    Ref<RectTransform> handle;

    Event<float> onValueChanged;

    float Value() const { return value; }
    // Clamped to the range (a range given backwards is read the right way round); raises the change
    // when the value differs and `notify` is set.
    void SetValue(float newValue, bool notify = true);
    // 0 at the minimum … 1 at the maximum.
    float NormalizedValue() const;

    bool CanFocus() const override;
    bool OnAdjust(int direction) override;
    void OnPointerDown(const UiPointer& pointer) override;
    void OnPointerDrag(const UiPointer& pointer) override;

    void OnCreate() override;

private:
    friend void RegisterUiComponents();

    void FollowPointer(const UiPointer& pointer);
    void Show();

    float value = 0.0f;
};

}  // namespace Engine
