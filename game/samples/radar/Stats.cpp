/*
 * Stores five clamped statistics and sends single changes through SetStatAmount, which clamps
 * first and then raises the event, so listeners read the final value. The constructor clamps too,
 * but raises nothing.
 */
#include "game/samples/radar/Stats.h"

#include <algorithm>

void Stats::SingleStat::SetStatAmount(int statAmount) { stat = std::clamp(statAmount, STAT_MIN, STAT_MAX); }

Stats::Stats(int attackStatAmount, int defenceStatAmount, int speedStatAmount, int manaStatAmount, int healthStatAmount)
    : stats{SingleStat(attackStatAmount), SingleStat(defenceStatAmount), SingleStat(speedStatAmount), SingleStat(manaStatAmount),
            SingleStat(healthStatAmount)} {}

Stats::SingleStat& Stats::Get(Type statType) {
    int i = static_cast<int>(statType);
    return stats[static_cast<std::size_t>(i >= 0 && i < TYPE_COUNT ? i : 0)];
}

// Reuses the range check above; the cast is only for the lookup, and the result is const again.
const Stats::SingleStat& Stats::Get(Type statType) const { return const_cast<Stats*>(this)->Get(statType); }

void Stats::SetStatAmount(Type statType, int statAmount) {
    Get(statType).SetStatAmount(statAmount);
    OnStatsChanged.Raise(this);
}

// At 20 this asks for 21, which the clamp turns back into 20.
void Stats::IncreaseStatAmount(Type statType) { SetStatAmount(statType, GetStatAmount(statType) + 1); }

void Stats::DecreaseStatAmount(Type statType) { SetStatAmount(statType, GetStatAmount(statType) - 1); }

int Stats::GetStatAmount(Type statType) const { return Get(statType).GetStatAmount(); }

float Stats::GetStatAmountNormalized(Type statType) const { return Get(statType).GetStatAmountNormalized(); }
