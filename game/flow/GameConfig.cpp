#include "game/flow/GameConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"

namespace {
constexpr const char* DEFAULT_WEBSITE = "https://rollfire.example.org";
}

std::string GameConfig::WebsiteUrl() {
    std::string text;
    if (!Engine::Resources::ReadText("config/game.json", text)) return DEFAULT_WEBSITE;
    nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (!data.is_object() || !data.contains("websiteUrl") || !data["websiteUrl"].is_string()) return DEFAULT_WEBSITE;
    return data["websiteUrl"].get<std::string>();
}
