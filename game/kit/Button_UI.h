#pragma once
// The kit's UI button: a click with the primary pointer button invokes its click slot. It listens to
// the UI button on its own object, and takes direct clicks where there is none.

#include <functional>

#include "engine/input/ClickTarget.h"
#include "engine/scene/Component.h"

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
};

}  // namespace Quillfen::Utils
