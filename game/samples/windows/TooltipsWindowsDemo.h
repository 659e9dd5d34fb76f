#pragma once
// The "TooltipsWindows" scene: three windows of icons, each icon with a hover tooltip, and a row of
// icons along the screen's right and bottom edges whose tooltips must turn back onto the screen.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/samples/windows/DraggableWindow.h"

namespace KitDemos {

class TooltipsWindowsDemo : public Engine::Component {
    ROLLFIRE_COMPONENT(TooltipsWindowsDemo)
public:
    void OnCreate() override;
    // The windows' titles from the back to the front.
    std::vector<std::string> Stacking() const;

    void WriteReport(nlohmann::json& out) const override;
    // This one and the tooltip's and window's components.
    static void Register();

private:
    WindowStack stack;
    std::vector<DraggableWindow*> windows;
};

}  // namespace KitDemos
