#pragma once
// A click on its object (pointer, touch, or the navigation's submit) opens the settings screen over
// the object's root canvas. Sits beside a Button that draws the looks.

#include "engine/input/ClickTarget.h"
#include "engine/scene/Component.h"

class OpenSettings : public Engine::Component, public Engine::ClickTarget {
    ROLLFIRE_COMPONENT(OpenSettings)
public:
    void OnClick() override;
};
