#include "engine/platform/Settings.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/AppData.h"

namespace Engine {
namespace {
using nlohmann::json;

std::string FilePath() { return AppData::Folder() + "/settings.json"; }

// A file that does not hold settings is moved aside (kept for the player or a bug report, and out
// of the way of the next save), and the run starts with the defaults.
void SetAside(const std::string& problem) {
    const std::string aside = FilePath() + ".bad";
    if (std::rename(FilePath().c_str(), aside.c_str()) == 0)
        Log::Warning("Settings: " + problem + "; starting with default settings (the bad file is kept as " + aside + ")");
    else
        Log::Warning("Settings: " + problem + "; starting with default settings");
}

struct Stored {
    json values;
    bool loaded = false;
};

Stored& State() {
    static Stored stored;
    return stored;
}

json& Values() {
    json& values = State().values;
    if (!State().loaded) {
        State().loaded = true;
        std::string text;
        std::string problem;
        values = json::object();
        json parsed;
        std::error_code error;
        // No file yet is the first run; anything else wrong is said once, and the run goes on.
        if (std::filesystem::is_directory(FilePath(), error)) {
            Log::Warning("Settings: " + FilePath() + " is a folder, not a settings file; starting with default settings");
        } else if (!Resources::ReadFile(FilePath(), text, &problem)) {
            if (problem != Resources::NOT_FOUND)
                Log::Warning("Settings: " + FilePath() + " " + problem + "; starting with default settings");
        } else if (!JsonFile::Parse(text, FilePath(), parsed, problem)) {
            SetAside(problem);
        } else if (!parsed.is_object()) {
            SetAside(FilePath() + " is not a JSON object");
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
    std::string error;
    if (!AtomicFile::Write(FilePath(), Values().dump(2) + "\n", error)) {
        Log::Error("Settings: " + error);
        return false;
    }
    AppData::Persist();
    return true;
}

// Forgetting must not read: a read has side effects (a bad file is moved aside).
void Settings::Reload() { State().loaded = false; }

}  // namespace Engine
