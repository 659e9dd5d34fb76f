#pragma once
// The layer masks of the enemies' ray casts, from the registry's layer numbers.

namespace EnemyRayMasks {

// Everything but enemies, ignore-raycast and shields: what blocks an archer's view and a turret's shot.
int Sight();
// Sight without the player: the aim lines stop at walls and pass through the player.
int AimLine();
// Everything but enemies and ignore-raycast (shields block): the charger's view.
int ChargeSight();
// The player's layer only.
int PlayerOnly();

}  // namespace EnemyRayMasks
