/*
 * Turns the JSON list of samples into entries for the launcher. Load reads the file and passes its
 * text to Parse, which checks each element by itself, so one bad entry costs only that entry;
 * problems are logged, not thrown.
 */
#include "game/samples/launcher/SampleCatalog.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Samples {

namespace {
// The string test must come first, as get_ref throws on another type. The length is counted in
// bytes, so an accented letter in UTF-8 uses more than one of the 120.
bool IsShortText(const nlohmann::json& v) { return v.is_string() && !v.get_ref<const std::string&>().empty() && v.get_ref<const std::string&>().size() <= SampleCatalog::MAX_TEXT; }
}  // namespace

std::vector<SampleEntry> SampleCatalog::Parse(const std::string& jsonText, const std::string& source) {
    std::vector<SampleEntry> entries;
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("samples") || !doc["samples"].is_array()) {
        Engine::Log::Error(source + ": not a sample list (expected {\"samples\": [...]})");
        return entries;
    }
    const nlohmann::json& list = doc["samples"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& e = list[i];
        const std::string where = source + ": samples[" + std::to_string(i) + "]";
        // Only accepted entries count towards the limit. Once 27 are in, the next element ends the
        // loop with a single line, whether or not it is valid itself.
        if (entries.size() == MAX_ENTRIES) {
            Engine::Log::Error(where + " and later: more than " + std::to_string(MAX_ENTRIES) + " samples, the rest are not shown");
            break;
        }
        if (!e.is_object() || !e.contains("scene") || !IsShortText(e["scene"])) {
            Engine::Log::Error(where + ".scene: a scene name of 1 to " + std::to_string(MAX_TEXT) + " characters is required");
            continue;
        }
        if (!e.contains("description") || !IsShortText(e["description"])) {
            Engine::Log::Error(where + ".description: a text of 1 to " + std::to_string(MAX_TEXT) + " characters is required");
            continue;
        }
        entries.push_back({e["scene"].get<std::string>(), e["description"].get<std::string>()});
    }
    return entries;
}

std::vector<SampleEntry> SampleCatalog::Load() {
    std::string text;
    if (!Engine::Resources::ReadText(PATH, text)) {
        Engine::Log::Error(std::string(PATH) + ": missing; the launcher lists no samples");
        return {};
    }
    // The default `source` is PATH, so messages name the content file.
    return Parse(text);
}

}  // namespace Samples
