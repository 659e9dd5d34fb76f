#pragma once
// Experience and levels: experience fills the current level's need, the overflow carries into the
// next level; a level-up raises OnLevelChanged once per level gained. The last level keeps no
// experience (its bar stays full).

#include "engine/core/Event.h"

namespace Samples {

class LevelSystem {
public:
    static constexpr int MAX_LEVEL = 10;

    Engine::Event<> OnExperienceChanged;
    Engine::Event<> OnLevelChanged;

    int GetLevel() const { return level; }
    int GetExperience() const { return experience; }
    // The experience the level `level` needs to reach the next: 100, 150, 200, ...; 0 at the last level.
    static int ExperienceToNextLevel(int level);
    // experience / need of the current level; 1 at the last level.
    float GetExperienceNormalized() const;
    bool IsMaxLevel() const { return level >= MAX_LEVEL; }
    // Negative or zero amounts are ignored.
    void AddExperience(int amount);

private:
    int level = 1;
    int experience = 0;
};

}  // namespace Samples
