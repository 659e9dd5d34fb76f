#pragma once
// The level's route and landmarks, derived from its named objects: the goals a player heads for in
// turn (arena triggers, pickups, doors, the boss, the star) and the milestones a player passes once
// (doors open, battles started and ended, keys collected, boss dead, goal reached).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

namespace Autoplay {

// Where to head and when it counts as reached; `hunt` keeps hunting the targets around it.
struct Goal {
    std::string name;
    std::function<Engine::Vector3()> where;
    std::function<bool()> done;
    bool hunt = false;
};

// A state of the level a player passes once; `seenAt` is the game time it was first true.
struct Milestone {
    std::string name;
    std::function<bool()> reached;
    float seenAt = -1.0f;
    int damageBefore = 0;  // damage taken from the previous milestone up to this one
};

// Both lists for the level under "/Level" with its player; false with `error` naming the first
// object the level lacks.
bool BuildLevelGoals(std::vector<Goal>& goals, std::vector<Milestone>& milestones, std::string& error);

}  // namespace Autoplay
