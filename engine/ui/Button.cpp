/*
 * Turns pointer, focus and disable events into one of four button states and paints it on the
 * target image. The pointer and focus handlers only record what happened and then call ShowState,
 * which works the state out afresh through State.
 */
#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Engine {

void Button::OnCreate() {
    if (!targetGraphic) targetGraphic = Owner().GetComponent<Image>();
    ShowState();
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::Reacts(*this); }

// The order of the tests is the precedence: a disabled button never shows as pressed, and a held
// press hides hover and focus.
ButtonState Button::State() const {
    if (!IsInteractable()) return ButtonState::Disabled;
    if (pressCount > 0) return ButtonState::Pressed;
    return hovered || focused ? ButtonState::Highlighted : ButtonState::Normal;
}

void Button::OnClick() {
    if (IsInteractable()) onClick.Raise(this);
}

void Button::OnPointerDown(const UiPointer& /*pointer*/) {
    ++pressCount;
    ShowState();
}

void Button::OnPointerUp(const UiPointer& /*pointer*/, bool /*over*/) {
    // An up that arrives after OnDisable has zeroed the count must not take it below zero, or the
    // next press would not show.
    if (pressCount > 0) --pressCount;
    ShowState();
}

void Button::OnPointerHover(bool over) {
    hovered = over;
    ShowState();
}

void Button::OnFocusChanged(bool now) {
    focused = now;
    ShowState();
}

void Button::OnDisable() {
    hovered = false;
    pressCount = 0;
}

// Polled, since `interactable` or a group above can change without a call to this button.
void Button::OnUpdate() { ShowState(); }

void Button::ShowState() {
    Image* image = targetGraphic.Get();
    if (image == nullptr) return;
    ButtonState state = State();
    switch (transition) {
        case ButtonTransition::None: break;
        case ButtonTransition::ColorTint: {
            // Indexed by ButtonState, so the entries must keep the enum's order; the sprite table
            // below relies on it too.
            const Color tints[] = {normalColor, highlightedColor, pressedColor, disabledColor};
            image->SetTint(tints[static_cast<int>(state)]);
            break;
        }
        case ButtonTransition::SpriteSwap: {
            const SpriteRef* sprites[] = {nullptr, &highlightedSprite, &pressedSprite, &disabledSprite};
            const SpriteRef* swap = sprites[static_cast<int>(state)];
            image->overrideSprite = swap != nullptr ? *swap : SpriteRef();
            break;
        }
    }
}

}  // namespace Engine
