#pragma once
// The kit's UI button: a click with the primary pointer button invokes its click slot. It listens to
// the UI button on its own object, and takes direct clicks where there is none.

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
    void OnCreate() override;

    // The kit button on the named child of `parent`; null, with an error logged naming both, when the
    // child or its button is missing (a scene-authoring fault that must not take the game down).
    static Button_UI* FindChild(Engine::Transform& parent, const std::string& childName);
};

}  // namespace Quillfen::Utils
