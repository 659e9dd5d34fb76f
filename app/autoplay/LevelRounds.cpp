/*
 * Counts wins from a per-frame goal flag and asks for the main menu between levels.
 */
#include "app/autoplay/LevelRounds.h"

#include <string>

#include "engine/core/Log.h"
#include "game/flow/Loader.h"

namespace Autoplay {

bool LevelRounds::AfterFrame(bool goalReached) {
    if (leaving) {
        // Waits for the flag to drop, so a won level that lingers is counted once.
        leaving = goalReached;
        return false;
    }
    if (!goalReached) return false;
    ++won;
    if (won >= levels) return true;
    Engine::Log::Info("Autoplay: level " + std::to_string(won) + " of " + std::to_string(levels) + " won; back to the menu");
    Loader::Load(Loader::Scene::MainMenu);
    leaving = true;
    return false;
}

}  // namespace Autoplay
