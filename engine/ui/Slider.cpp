/*
 * Keeps a value inside a range and mirrors it in a fill image and a handle. Pointer presses, drags
 * and focus adjustments are converted to a value and handed to SetValue, which clamps, stores,
 * refreshes the visuals and raises the event in that order. OnCreate takes the same path without
 * the event, to bring a loaded value into range.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {
float Low(const Slider& s) { return std::min(s.minValue, s.maxValue); }
float High(const Slider& s) { return std::max(s.minValue, s.maxValue); }
}  // namespace

void Slider::OnCreate() {
    SetValue(value, false);
    Show();
}

void Slider::SetValue(float newValue, bool notify) {
    // Rejects NaN and infinity; this also absorbs the 0 / 0 that OnAdjust produces when both the
    // step and the range are zero.
    if (!std::isfinite(newValue)) return;
    float clamped = std::clamp(newValue, Low(*this), High(*this));
    // Compared after clamping: at the maximum of a 0 to 1 range, setting 5 raises nothing. Show
    // still runs, so the visuals catch up if the range was edited.
    bool changed = clamped != value;
    value = clamped;
    Show();
    if (changed && notify) onValueChanged.Raise(this, value);
}

float Slider::NormalizedValue() const {
    float range = High(*this) - Low(*this);
    return range > 0.0f ? (value - Low(*this)) / range : 0.0f;
}

bool Slider::CanFocus() const { return interactable && CanvasGroup::Reacts(*this); }

bool Slider::OnAdjust(int direction) {
    if (!CanFocus()) return false;
    // The sign of step is ignored, and a step of 0 means a tenth of the range.
    float stepSize = std::fabs(step) > 0.0f ? std::fabs(step) : (High(*this) - Low(*this)) * 0.1f;
    // Steps land on the step grid from the minimum, so a value set by the pointer snaps to it.
    float steps = std::round((value - Low(*this)) / stepSize) + static_cast<float>(direction > 0 ? 1 : -1);
    // With range 0 to 1, step 0.1 and value 0.34, steps rounds to 3: right gives 0.4 and left 0.2.
    // SetValue clamps a step past either end, and the result is true even if nothing changed.
    SetValue(Low(*this) + steps * stepSize);
    return true;
}

void Slider::OnPointerDown(const UiPointer& pointer) { FollowPointer(pointer); }
void Slider::OnPointerDrag(const UiPointer& pointer) { FollowPointer(pointer); }

void Slider::FollowPointer(const UiPointer& pointer) {
    if (!CanFocus() || pointer.canvas == nullptr) return;
    RectTransform* rect = Owner().GetComponent<RectTransform>();
    if (rect == nullptr) return;
    Vector2 world = pointer.canvas->ScreenToWorld(pointer.screenPosition);
    Vector3 local = GetTransform().InverseTransformPoint({world.x, world.y, 0.0f});
    UiRect r = rect->Rect();
    if (r.size.x <= 0.0f) return;
    // For a rectangle 200 wide with its pivot in the middle, local x 50 gives (50 + 100) / 200 =
    // 0.75. Clamping holds the end value while a drag runs past the edge; the step grid is not
    // applied here.
    float t = std::clamp((local.x - r.min.x) / r.size.x, 0.0f, 1.0f);
    SetValue(Low(*this) + t * (High(*this) - Low(*this)));
}

void Slider::Show() {
    float t = NormalizedValue();
    if (Image* image = fill.Get()) image->fillAmount = t;
    if (RectTransform* knob = handle.Get()) {
        // Both x anchors get the same fraction, so the handle keeps its width; its y anchors stay
        // untouched.
        knob->SetAnchorMin({t, knob->AnchorMin().y});
        knob->SetAnchorMax({t, knob->AnchorMax().y});
    }
}

}  // namespace Engine
