/*
 * Answers questions about control names from two fixed tables, one of buttons and one of axes. The
 * lookups and the joined lists read the same tables, so a name added there is accepted and listed
 * at once. The triggers stand among the axes only, and IsTrigger compares with their names
 * directly.
 */
#include "engine/input/GamepadControls.h"

#include <iterator>

namespace Engine {
namespace {

const char* const BUTTONS[] = {"a",         "b",          "x",         "y",          "back",
                               "guide",     "start",      "leftstick", "rightstick", "leftshoulder",
                               "rightshoulder", "dpup", "dpdown",    "dpleft",     "dpright"};
const char* const AXES[] = {"leftx", "lefty", "rightx", "righty", "triggerleft", "triggerright"};

template <std::size_t N>
bool Contains(const char* const (&names)[N], const std::string& name) {
    // The match is exact and case-sensitive: "A" is not "a".
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

template <std::size_t N>
std::string Join(const char* const (&names)[N]) {
    std::string joined;
    for (std::size_t i = 0; i < N; ++i) joined += (i == 0 ? "" : ", ") + std::string(names[i]);
    return joined;
}

}  // namespace

int GamepadControls::ButtonCount() { return static_cast<int>(std::size(BUTTONS)); }
// An index out of range gives an empty name, so a caller never gets null.
const char* GamepadControls::Button(int index) { return index >= 0 && index < ButtonCount() ? BUTTONS[index] : ""; }
bool GamepadControls::IsButton(const std::string& name) { return Contains(BUTTONS, name); }
bool GamepadControls::IsAxis(const std::string& name) { return Contains(AXES, name); }
bool GamepadControls::IsTrigger(const std::string& name) { return name == "triggerleft" || name == "triggerright"; }
std::string GamepadControls::ButtonNames() { return Join(BUTTONS); }
std::string GamepadControls::AxisNames() { return Join(AXES); }

}  // namespace Engine
