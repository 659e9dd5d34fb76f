#pragma once
// The string table: every player-facing text by key, one file per language
// ("strings/<language>.json", an object of key → text). A key missing from the chosen language is
// taken from English; a key missing there too reads as the key itself, so a gap shows on screen
// instead of failing. A bad table file is logged once and read as empty.

#include <string>
#include <vector>

namespace PlayerSettings {

class Strings {
public:
    // The text of `key` in the language of the settings (PlayerSettings::Language()).
    static std::string Get(const std::string& key);
    // The same in a named language.
    static std::string Get(const std::string& key, const std::string& language);
    // The languages a player can choose, in the order the settings screen shows them.
    static const std::vector<std::string>& Languages();
    // Forgets the tables read so far (another content root, tests).
    static void Reload();
};

}  // namespace PlayerSettings
