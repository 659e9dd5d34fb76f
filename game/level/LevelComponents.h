#pragma once
// Registers the level's component types (LevelMap, PlayerTouchButton) for scene data.

void RegisterLevelComponents();
