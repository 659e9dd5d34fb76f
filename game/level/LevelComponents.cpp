/*
 * Registers the three level component types by calling each one's own Register.
 */
#include "game/level/LevelComponents.h"

#include "game/level/LevelMap.h"
#include "game/level/PlayerTouchButton.h"
#include "game/level/TouchControlsLayout.h"

void RegisterLevelComponents() {
    LevelMap::Register();
    PlayerTouchButton::Register();
    TouchControlsLayout::Register();
}
