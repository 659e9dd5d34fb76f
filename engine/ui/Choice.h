#pragma once
// A choice among named options, shown as "« option »" in `label`: a click on the left half of the
// rectangle steps back, on the right half forward; while focused, left and right step, and submit
// steps forward. Steps wrap around at either end. `onValueChanged` is raised with the new index.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {

class Text;

class Choice : public Component, public PointerHandler, public Focusable {
    ROLLFIRE_COMPONENT(Choice)
public:
    bool interactable = true;
    Ref<Text> label;

    Event<int> onValueChanged;

    const std::vector<std::string>& Options() const { return options; }
    // Replaces the option names, keeping the index where it is still valid (else 0).
    void SetOptions(std::vector<std::string> names);
    int Index() const { return index; }
    // Ignored outside the options.
    void SetIndex(int newIndex, bool notify = true);
    void Step(int direction);

    bool CanFocus() const override;
    void OnSubmit() override { Step(1); }
    bool OnAdjust(int direction) override;
    void OnPointerUp(const UiPointer& pointer, bool over) override;
    void OnCreate() override;

private:
    friend void RegisterUiComponents();

    void Show();

    std::vector<std::string> options;
    int index = 0;
};

}  // namespace Engine
