#pragma once
// What a run achieved in the level, read from the world after every frame: the milestones passed
// (with game time), keys collected, battles ended, the boss, the goal, the player's deaths, and
// when the run last made progress (a new milestone, or the player in a cell not visited before), for
// the run report's "levelProgress" and the stall watch.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/autoplay/LevelGoals.h"
#include "engine/scene/Ref.h"

class Player;
class BattleSystem;
class BossBattle;

namespace Autoplay {

class LevelProgress {
public:
    // Side of the square cells whose first visit counts as progress (world units; a room is ~100).
    static constexpr float CELL_SIZE = 16.0f;

    // Looks at the world after a frame: takes up a level that came (the first, or a restart),
    // notes what was reached.
    void Observe();

    // A level has been seen during the run.
    bool SawLevel() const { return sawLevel; }
    bool GoalReached() const;
    // The level is being played: seen, neither won nor lost (game time stops while paused).
    bool InPlay() const;
    // Game time since the last progress while in play (0 when not in play).
    float SecondsWithoutProgress() const;
    const std::vector<Milestone>& Milestones() const { return milestones; }
    // {"goalReached", "keys": [colours], "battles": {"ended", "total"}, "bossDead", "deaths",
    //  "milestones": [{"name", "gameTime"}], "milestonesTotal"}
    nlohmann::json Report() const;

private:
    void TakeUpLevel();

    bool sawLevel = false;
    bool levelBroken = false;  // the level lacks an object the milestones need (reported, not tracked)
    Engine::Ref<Player> player;
    std::vector<Milestone> milestones;
    std::vector<Engine::Ref<BattleSystem>> battles;
    std::vector<bool> battleEnded;
    Engine::Ref<BossBattle> boss;
    bool bossDead = false;
    std::vector<std::string> keys;  // colours ever held in this level, in the order collected
    std::vector<long long> visitedCells;
    int deaths = 0;
    int lastHealth = -1;
    int damageSinceMilestone = 0;
    float lastProgressTime = 0.0f;
};

}  // namespace Autoplay
