/*
 * Reads the web page address from the game config and falls back to a built-in one, with a logged
 * warning, when the file or field is unusable.
 */
#include "game/flow/GameConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {
constexpr const char* DEFAULT_WEBSITE = "https://rollfire.example.org";
}

std::string GameConfig::WebsiteUrl() {
    std::string text;
    std::string problem;
    if (!Engine::Resources::ReadText("config/game.json", text, &problem)) {
        Engine::Log::Warning("GameConfig: config/game.json " + problem + "; using the default web page");
        return DEFAULT_WEBSITE;
    }
    nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    // Malformed JSON parses to a discarded value, which is not an object and so also ends here.
    if (!data.is_object() || !data.contains("websiteUrl") || !data["websiteUrl"].is_string()) {
        Engine::Log::Warning("GameConfig: config/game.json has no \"websiteUrl\" text; using the default web page");
        return DEFAULT_WEBSITE;
    }
    return data["websiteUrl"].get<std::string>();
}
