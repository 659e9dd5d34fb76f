#pragma once
// The kit's UI button: a click with the primary pointer button invokes its click slot. The UI delivers
// a click to every click target of the object clicked, so it sits beside the UI button that draws
// the hover and press looks and hears the click once, by itself.

#include <functional>
#include <string>

#include "engine/input/ClickTarget.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Quillfen::Utils {

class Button_UI : public Engine::Component, public Engine::ClickTarget {
    ROLLFIRE_COMPONENT(Button_UI)
public:
    // Assigning replaces any earlier callback.
    std::function<void()> ClickFunc;

    void OnClick() override {
        if (ClickFunc) ClickFunc();
    }
    // The kit button on the named child of `parent`; null, with an error logged naming both, when the
    // child or its button is missing (a scene-authoring fault that must not take the game down).
    static Button_UI* FindChild(Engine::Transform& parent, const std::string& childName);
};

}  // namespace Quillfen::Utils
