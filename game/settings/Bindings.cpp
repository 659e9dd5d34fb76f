/*
 * Reads and changes the bindings straight through the settings, with no copy of its own, so a
 * change shows at the next read. Key and Pad are the base: they turn a stored text into a usable
 * binding or the default, and the lookups and swaps compare what these return, not the raw
 * settings. Nothing here calls Settings::Save; SaveSettings in GameSettings.cpp does.
 */
#include "game/settings/Bindings.h"

#include <array>
#include <vector>

#include "engine/input/GamepadControls.h"
#include "engine/platform/Settings.h"

namespace PlayerSettings {
namespace {
using Engine::KeyCode;
using Engine::Settings;

struct Defaults {
    const char* name;
    KeyCode key;
    const char* pad;
};

// In the order of Action.
constexpr std::array<Defaults, ACTION_COUNT> DEFAULTS = {{
    {"moveUp", KeyCode::W, "dpup"},
    {"moveDown", KeyCode::S, "dpdown"},
    {"moveLeft", KeyCode::A, "dpleft"},
    {"moveRight", KeyCode::D, "dpright"},
    {"fire", KeyCode::None, "triggerright"},
    {"roll", KeyCode::Space, "a"},
    {"reload", KeyCode::R, "x"},
    {"weapon1", KeyCode::Alpha1, ""},
    {"weapon2", KeyCode::Alpha2, ""},
    {"weapon3", KeyCode::Alpha3, ""},
    {"nextWeapon", KeyCode::E, "rightshoulder"},
    {"previousWeapon", KeyCode::Q, "leftshoulder"},
    {"pause", KeyCode::Tab, "start"},
}};

// Must not be given Action::Count as a table index: it equals the table's length, one past the
// last row.
std::size_t Index(Action action) { return static_cast<std::size_t>(action); }

// Built once, so that reading a binding every frame allocates nothing.
const std::array<std::string, ACTION_COUNT>& SettingNames(const char* suffix) {
    static const auto build = [](const char* end) {
        std::array<std::string, ACTION_COUNT> names;
        for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::string("bind.") + DEFAULTS[i].name + end;
        return names;
    };
    static const std::array<std::string, ACTION_COUNT> keys = build(".key");
    static const std::array<std::string, ACTION_COUNT> pads = build(".pad");
    // Only the first letter is looked at: 'k' gives the key names, anything else the pad names.
    return suffix[0] == 'k' ? keys : pads;
}

const std::vector<std::string>& PadControls() {
    static const std::vector<std::string> controls = [] {
        std::vector<std::string> list;
        for (int i = 0; i < Engine::GamepadControls::ButtonCount(); ++i) {
            std::string name = Engine::GamepadControls::Button(i);
            if (name != "back" && name != "guide") list.push_back(name);
        }
        // The triggers are appended after the buttons, so they hold the two highest indices of
        // PadControl.
        list.emplace_back("triggerleft");
        list.emplace_back("triggerright");
        return list;
    }();
    return controls;
}

bool IsPadControl(const std::string& control) {
    for (const std::string& c : PadControls())
        if (c == control) return true;
    return false;
}

}  // namespace

const char* Bindings::Name(Action action) { return DEFAULTS[Index(action)].name; }
const std::string& Bindings::KeySetting(Action action) { return SettingNames("key")[Index(action)]; }
const std::string& Bindings::PadSetting(Action action) { return SettingNames("pad")[Index(action)]; }
KeyCode Bindings::DefaultKey(Action action) { return DEFAULTS[Index(action)].key; }
const char* Bindings::DefaultPad(Action action) { return DEFAULTS[Index(action)].pad; }

KeyCode Bindings::Key(Action action) {
    const std::string& setting = KeySetting(action);
    // Three cases are told apart: no setting gives the default, a stored empty text means no key,
    // and a name that cannot be bound, Escape included, gives the default again.
    if (!Settings::HasKey(setting)) return DefaultKey(action);
    std::string name = Settings::GetString(setting, "?");
    if (name.empty()) return KeyCode::None;
    KeyCode key = Engine::KeyFromName(name);
    return CanBindKey(key) ? key : DefaultKey(action);
}

std::string Bindings::Pad(Action action) {
    const std::string& setting = PadSetting(action);
    if (!Settings::HasKey(setting)) return DefaultPad(action);
    std::string control = Settings::GetString(setting, "?");
    // Empty is let through ahead of the check, which would refuse it and bring the default back.
    if (control.empty() || CanBindPad(control)) return control;
    return DefaultPad(action);
}

Action Bindings::ActionOfKey(KeyCode key) {
    // Having no key is not a match: Fire has none by default and would otherwise be found for
    // None.
    if (key == KeyCode::None) return Action::Count;
    // If two actions read the same key, the earlier in Action's order wins.
    for (int i = 0; i < ACTION_COUNT; ++i)
        if (Key(static_cast<Action>(i)) == key) return static_cast<Action>(i);
    return Action::Count;
}

Action Bindings::ActionOfPad(const std::string& control) {
    if (control.empty()) return Action::Count;
    for (int i = 0; i < ACTION_COUNT; ++i)
        if (Pad(static_cast<Action>(i)) == control) return static_cast<Action>(i);
    return Action::Count;
}

bool Bindings::CanBindKey(KeyCode key) {
    return key != KeyCode::None && key != KeyCode::Escape && key < KeyCode::Count;
}
bool Bindings::CanBindPad(const std::string& control) { return IsPadControl(control); }

bool Bindings::BindKey(Action action, KeyCode key) {
    if (action == Action::Count || !CanBindKey(key)) return false;
    // Read before anything is written, as the action that loses the key receives it. From the
    // defaults, binding Roll to R stores Space for Reload, then R for Roll.
    KeyCode previous = Key(action);
    for (int i = 0; i < ACTION_COUNT; ++i) {
        auto other = static_cast<Action>(i);
        if (other != action && Key(other) == key) Settings::SetString(KeySetting(other), Engine::KeyName(previous));
    }
    Settings::SetString(KeySetting(action), Engine::KeyName(key));
    return true;
}

bool Bindings::BindPad(Action action, const std::string& control) {
    if (action == Action::Count || !CanBindPad(control)) return false;
    // May be empty, and then the other action ends up with no control: giving Weapon1 "a" from the
    // defaults stores "" for Roll, which Pad reads as none.
    std::string previous = Pad(action);
    for (int i = 0; i < ACTION_COUNT; ++i) {
        auto other = static_cast<Action>(i);
        if (other != action && Pad(other) == control) Settings::SetString(PadSetting(other), previous);
    }
    Settings::SetString(PadSetting(action), control);
    return true;
}

void Bindings::ResetToDefaults() {
    for (int i = 0; i < ACTION_COUNT; ++i) {
        auto action = static_cast<Action>(i);
        // Deleting is enough, because Key and Pad read a missing setting as the default.
        Settings::DeleteKey(KeySetting(action));
        Settings::DeleteKey(PadSetting(action));
    }
}

int Bindings::PadControlCount() { return static_cast<int>(PadControls().size()); }
const char* Bindings::PadControl(int index) {
    // The pointer leads into the static list, so it stays valid after the call; an index out of
    // range gives an empty text.
    return index >= 0 && index < PadControlCount() ? PadControls()[static_cast<std::size_t>(index)].c_str() : "";
}

}  // namespace PlayerSettings
