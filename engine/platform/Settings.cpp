#include "engine/platform/Settings.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/AppData.h"

namespace Engine {
namespace {
using nlohmann::json;

std::string FilePath() { return AppData::Folder() + "/settings.json"; }

json& Values() {
    static json values;
    static bool loaded = false;
    if (!loaded || values.is_null()) {
        loaded = true;
        std::string text;
        std::string problem;
        values = json::object();
        json parsed;
        // No file yet is the first run; anything else wrong is said once, and the run goes on.
        if (!Resources::ReadFile(FilePath(), text, &problem)) {
            if (problem != Resources::NOT_FOUND)
                Log::Warning("Settings: " + FilePath() + " " + problem + "; starting with empty settings");
        } else if (!JsonFile::Parse(text, FilePath(), parsed, problem)) {
            Log::Warning("Settings: " + problem + "; starting with empty settings");
        } else if (!parsed.is_object()) {
            Log::Warning("Settings: " + FilePath() + " is not a JSON object; starting with empty settings");
        } else {
            values = std::move(parsed);
        }
    }
    return values;
}
}  // namespace

int Settings::GetInt(const std::string& key, int fallback) {
    auto it = Values().find(key);
    if (it == Values().end() || !it->is_number_integer()) return fallback;
    // A stored number an int cannot hold is another kind of value, not a wrapped one.
    if (it->is_number_unsigned()) {
        auto value = it->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value) : fallback;
    }
    auto value = it->get<std::int64_t>();
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max() ? static_cast<int>(value)
                                                                                                : fallback;
}

float Settings::GetFloat(const std::string& key, float fallback) {
    auto it = Values().find(key);
    float value = 0.0f;
    return it != Values().end() && JsonFile::ToFloat(*it, value) ? value : fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    auto it = Values().find(key);
    return it != Values().end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool Settings::HasKey(const std::string& key) { return Values().contains(key); }
void Settings::SetInt(const std::string& key, int value) {
    Values()[key] = value;
    Changed().Raise(nullptr, {key});
}
void Settings::SetFloat(const std::string& key, float value) {
    Values()[key] = value;
    Changed().Raise(nullptr, {key});
}
void Settings::SetString(const std::string& key, const std::string& value) {
    Values()[key] = value;
    Changed().Raise(nullptr, {key});
}
void Settings::DeleteKey(const std::string& key) {
    Values().erase(key);
    Changed().Raise(nullptr, {key});
}

Event<SettingChange>& Settings::Changed() {
    static Event<SettingChange> changed;
    return changed;
}

bool Settings::Save() {
    std::string path = FilePath();
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << Values().dump(2) << '\n';
        if (!out) {
            Log::Error("Settings: cannot write " + temporary);
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::Error("Settings: cannot replace " + path);
        return false;
    }
    AppData::Persist();
    return true;
}

void Settings::Reload() { Values() = nullptr; }

}  // namespace Engine
