#pragma once
// Five character statistics (attack, defence, speed, mana, health), each kept within 0..20, with an
// event raised after every change.

#include <array>

#include "engine/core/Event.h"

class Stats {
public:
    enum class Type { Attack = 0, Defence = 1, Speed = 2, Mana = 3, Health = 4 };
    static constexpr int TYPE_COUNT = 5;
    static constexpr int STAT_MIN = 0;
    static constexpr int STAT_MAX = 20;

    class SingleStat {
    public:
        explicit SingleStat(int statAmount = 0) { SetStatAmount(statAmount); }
        void SetStatAmount(int statAmount);
        int GetStatAmount() const { return stat; }
        float GetStatAmountNormalized() const { return static_cast<float>(stat) / static_cast<float>(STAT_MAX); }

    private:
        int stat = 0;
    };

    // Raised after every change, also when the clamp left the value as it was; the sender is the Stats.
    Engine::Event<> OnStatsChanged;

    Stats(int attackStatAmount, int defenceStatAmount, int speedStatAmount, int manaStatAmount, int healthStatAmount);

    void SetStatAmount(Type statType, int statAmount);
    void IncreaseStatAmount(Type statType);
    void DecreaseStatAmount(Type statType);
    // A type outside Attack..Health reads and changes the attack statistic.
    int GetStatAmount(Type statType) const;
    float GetStatAmountNormalized(Type statType) const;

private:
    SingleStat& Get(Type statType);
    const SingleStat& Get(Type statType) const;

    // attackStat, defenceStat, speedStat, manaStat, healthStat, in Type order.
    std::array<SingleStat, TYPE_COUNT> stats;
};
