#pragma once
// A UI button: a click with the primary pointer button (pressed and released over it) raises
// `onClick`. Its target image shows the state: normal, highlighted (mouse over), pressed, disabled
// (not interactable), by a colour tint or by swapping the sprite; the navigation focus shows as
// highlighted. The target image defaults to the image on the button's own object.

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/input/ClickTarget.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {

class Image;

enum class ButtonTransition { None, ColorTint, SpriteSwap };
enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

class Button : public Component, public ClickTarget, public PointerHandler, public Focusable {
    ROLLFIRE_COMPONENT(Button)
public:
    bool interactable = true;
    ButtonTransition transition = ButtonTransition::ColorTint;
    Ref<Image> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    SpriteRef highlightedSprite;
    SpriteRef pressedSprite;
    SpriteRef disabledSprite;

    Event<> onClick;

    // True when the button reacts (interactable, enabled and not inside a non-interactable group).
    bool IsInteractable() const;
    ButtonState State() const;

    void OnClick() override;
    void OnPointerDown(const UiPointer& pointer) override;
    void OnPointerUp(const UiPointer& pointer, bool over) override;
    void OnPointerHover(bool over) override;
    bool CanFocus() const override { return IsInteractable(); }
    void OnFocusChanged(bool focused) override;

    void OnCreate() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void ShowState();

    bool hovered = false;
    bool focused = false;
    int pressCount = 0;  // presses held on the button (several touches may press it)
};

}  // namespace Engine
