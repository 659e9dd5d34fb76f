#pragma once
// Registers the enemy component types for scene data, and the enemies as targets of the player's shots.

void RegisterEnemyComponents();
