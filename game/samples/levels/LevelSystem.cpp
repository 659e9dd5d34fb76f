#include "game/samples/levels/LevelSystem.h"

namespace Samples {

int LevelSystem::ExperienceToNextLevel(int level) { return level >= MAX_LEVEL || level < 1 ? 0 : 100 + 50 * (level - 1); }

float LevelSystem::GetExperienceNormalized() const {
    if (IsMaxLevel()) return 1.0f;
    return static_cast<float>(experience) / static_cast<float>(ExperienceToNextLevel(level));
}

void LevelSystem::AddExperience(int amount) {
    if (amount <= 0 || IsMaxLevel()) return;
    // Summed in a wide type and walked level by level, so a huge grant neither overflows nor loops long.
    long long pool = static_cast<long long>(experience) + amount;
    int gained = 0;
    while (!IsMaxLevel() && pool >= ExperienceToNextLevel(level)) {
        pool -= ExperienceToNextLevel(level);
        ++level;
        ++gained;
    }
    experience = IsMaxLevel() ? 0 : static_cast<int>(pool);
    OnExperienceChanged.Raise(this);
    for (int k = 0; k < gained; ++k) OnLevelChanged.Raise(this);
}

}  // namespace Samples
