/*
 * Translates key names to KeyCode values and back through one table indexed by the enum's numeric
 * value, so both directions agree.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace Engine {
namespace {

// Entries stand in the enum's order: a key added to one list but not at the same place in the
// other shifts the names after it.
constexpr std::array<const char*, static_cast<std::size_t>(KeyCode::Count)> NAMES = {
    "",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Escape", "Tab", "Space", "Return", "Backspace", "Delete",
    "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
    "Up", "Down", "Left", "Right",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

}  // namespace

KeyCode KeyFromName(const std::string& name) {
    // Starts at 1, so an empty name gives None without matching slot 0. Clearing bit 0x20 turns
    // 'a' (0x61) into 'A' (0x41).
    for (std::size_t i = 1; i < NAMES.size(); ++i) {
        // Letters as SDL reports them are upper case; accept lower case from scripts too.
        if (name == NAMES[i] || (name.size() == 1 && NAMES[i][1] == '\0' && (name[0] & ~0x20) == NAMES[i][0] &&
                                 NAMES[i][0] >= 'A' && NAMES[i][0] <= 'Z'))
            return static_cast<KeyCode>(i);
    }
    return KeyCode::None;
}

const char* KeyName(KeyCode key) {
    auto index = static_cast<std::size_t>(key);
    return index < NAMES.size() ? NAMES[index] : "";
}

}  // namespace Engine
