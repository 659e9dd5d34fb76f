#pragma once
// The "TooltipsWindows" scene: three windows of icons, each icon with a hover tooltip, and a row of
// icons along the screen's right and bottom edges whose tooltips must turn back onto the screen.

#include "engine/scene/Component.h"
#include "game/samples/windows/DraggableWindow.h"

namespace KitDemos {

class TooltipsWindowsDemo : public Engine::Component {
    ROLLFIRE_COMPONENT(TooltipsWindowsDemo)
public:
    void OnCreate() override;
    static void Register();

private:
    WindowStack stack;
};

}  // namespace KitDemos
