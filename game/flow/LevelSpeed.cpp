/*
 * Maps the player's game speed setting onto the engine's time scale, reading the setting afresh on
 * each call so that no copy goes stale.
 */
#include "game/flow/LevelSpeed.h"

#include "engine/core/Time.h"
#include "game/settings/GameSettings.h"

namespace LevelSpeed {

float Running() { return PlayerSettings::GameSpeed(); }

void Resume() { Engine::Time::SetTimeScale(Running()); }

void Follow() {
    const float scale = Engine::Time::TimeScale();
    if (scale > 0.0f && scale != Running()) Resume();
}

}  // namespace LevelSpeed
