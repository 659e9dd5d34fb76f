/*
 * Looks up texts in per-language tables that are read from JSON on first use and kept until
 * Reload. Get tries the chosen language, then English, then returns the key.
 */
#include "game/settings/Strings.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "game/settings/GameSettings.h"

namespace PlayerSettings {
namespace {
using Table = std::map<std::string, std::string, std::less<>>;

std::map<std::string, Table>& Tables() {
    static std::map<std::string, Table> tables;
    return tables;
}

const Table& TableOf(const std::string& language) {
    auto found = Tables().find(language);
    if (found != Tables().end()) return found->second;
    // The entry is made before reading, so a failed file leaves an empty table that is not read
    // again until Reload.
    Table& table = Tables()[language];
    nlohmann::json data;
    std::string error;
    std::string path = "strings/" + language + ".json";
    if (!Engine::JsonFile::ReadContent(path, "string table", data, error)) {
        Engine::Log::Warning("Strings: " + error);
    } else if (!data.is_object()) {
        Engine::Log::Warning("Strings: " + path + " is not a JSON object of key to text");
    } else {
        for (auto& [key, text] : data.items()) {
            // A bad entry is skipped alone; its key then falls back to English.
            if (text.is_string()) table[key] = text.get<std::string>();
            else Engine::Log::Warning("Strings: " + path + ": \"" + key + "\" is not a text");
        }
    }
    return table;
}
}  // namespace

std::string Strings::Get(const std::string& key) { return Get(key, Language()); }

std::string Strings::Get(const std::string& key, const std::string& language) {
    const Table& table = TableOf(language);
    if (auto it = table.find(key); it != table.end()) return it->second;
    const Table& english = TableOf("en");
    if (auto it = english.find(key); it != english.end()) return it->second;
    return key;
}

const std::vector<std::string>& Strings::Languages() {
    // The settings screen uses positions in this list as option indices and shows the text
    // "language.<code>" for each entry.
    static const std::vector<std::string> languages{"en", "de"};
    return languages;
}

// Ends every reference from TableOf; Get returns copies, which stay valid.
void Strings::Reload() { Tables().clear(); }

}  // namespace PlayerSettings
