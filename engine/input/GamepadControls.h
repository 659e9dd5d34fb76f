#pragma once
// The stable names of the gamepad buttons and axes the input model carries: what input scripts and
// game code may name, and what a platform maps its controllers' controls to.

#include <string>

namespace Engine {

class GamepadControls {
public:
    static bool IsButton(const std::string& name);
    static bool IsAxis(const std::string& name);
    // "triggerleft" and "triggerright": axes that the input model also reads as buttons.
    static bool IsTrigger(const std::string& name);
    // The buttons one by one (index 0 … ButtonCount() − 1), in SDL's order.
    static int ButtonCount();
    static const char* Button(int index);
    // The names, comma-separated, for messages.
    static std::string ButtonNames();
    static std::string AxisNames();
};

}  // namespace Engine
