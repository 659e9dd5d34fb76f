/*
 * Holds an on/off state and shows it through a background colour and a knob position. Clicks and
 * focus adjustments pass the CanFocus test before reaching SetIsOn, while code calling SetIsOn
 * directly can switch a toggle that is not interactable.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Toggle::OnCreate() { Show(); }

void Toggle::SetIsOn(bool on, bool notify) {
    bool changed = on != isOn;
    isOn = on;
    Show();
    if (changed && notify) onValueChanged.Raise(this, isOn);
}

void Toggle::OnClick() {
    if (CanFocus()) SetIsOn(!isOn);
}

bool Toggle::CanFocus() const { return interactable && CanvasGroup::Reacts(*this); }

bool Toggle::OnAdjust(int direction) {
    if (!CanFocus()) return false;
    // Sets rather than flips, so pressing right on a toggle that is already on raises no event but
    // still returns true.
    SetIsOn(direction > 0);
    return true;
}

void Toggle::Show() {
    if (Image* image = background.Get()) image->color = isOn ? onColor : offColor;
    if (RectTransform* k = knob.Get()) {
        float x = isOn ? 1.0f : 0.0f;
        k->SetAnchorMin({x, k->AnchorMin().y});
        k->SetAnchorMax({x, k->AnchorMax().y});
        // Moving the pivot along with the anchors lines up the knob's own edge with the end of the
        // track, so at an anchored x of 0 it does not stick out by half its width.
        k->SetPivot({x, k->Pivot().y});
    }
}

}  // namespace Engine
