#include "game/level/LevelComponents.h"

#include "game/level/LevelMap.h"
#include "game/level/PlayerTouchButton.h"

void RegisterLevelComponents() {
    LevelMap::Register();
    PlayerTouchButton::Register();
}
