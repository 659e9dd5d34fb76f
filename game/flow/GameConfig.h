#pragma once
// Game-wide settings from "config/game.json" of the content root.

#include <string>

class GameConfig {
public:
    // The maker's web page opened from the main menu.
    static std::string WebsiteUrl();
};
