#pragma once
// The level validator: can a player get through this map? It walks the floor cells from the player
// start, opening doors as the level would (key doors with a collected key of their colour, trigger
// doors once their trigger is reached, arena and timed doors), and drops shield fields whose
// transformers can all be shot. Every problem names the objects it concerns:
//   - a key door no key of its colour can reach first (the key behind its own door), or whose key
//     colour and door colour differ
//   - an arena whose waves hold no enemies (it could never end)
//   - a shield transformer that cannot be shot from anywhere the player can go
//   - a goal that cannot be reached; a missing player start or goal
//   - a closed door that nothing opens, on the way

#include <string>
#include <vector>

#include "game/level/LevelModel.h"

namespace Level {

// How far a shot reaches for the transformer test (world units; the camera shows 60 up and down).
constexpr float SHOT_RANGE = 100.0f;

// One line per problem; empty when the level can be played through.
std::vector<std::string> ValidateLevel(const LevelModel& model);

}  // namespace Level
