#pragma once
// The time scale the level runs at when it is not paused: the player's game speed (0.5 to 1). Pause
// sets 0; every resume goes back to this, and a change of the setting applies at once while running.

namespace LevelSpeed {

// The running time scale (the stored game speed).
float Running();
// Sets the running time scale (resume).
void Resume();
// Once per frame: a running level follows a changed game speed; a paused one stays paused.
void Follow();

}  // namespace LevelSpeed
