#pragma once
// Stored settings: named values kept in "settings.json" of the application data folder.
// Reads return the fallback when a key is missing or holds another kind of value (a number the type
// cannot hold counts as one). A file that cannot be read is reported once and read as empty; one that
// is not a JSON object is also moved aside to "settings.json.bad".

#include <string>

#include "engine/core/Event.h"

namespace Engine {

// What a change names: the key that was set or deleted.
struct SettingChange {
    std::string key;
};

class Settings {
public:
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static bool HasKey(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    // Raised after every Set*/DeleteKey, so that what reads a setting can apply it live.
    static Event<SettingChange>& Changed();
    // Writes the file through Engine::AtomicFile (a failed write keeps the old file); false, logged, on failure.
    static bool Save();
    // Forgets what was read (another folder, tests).
    static void Reload();
};

}  // namespace Engine
