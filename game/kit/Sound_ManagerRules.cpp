/*
 * Holds the fixed table of sounds that need special handling and looks a row up by the requested
 * sound. The rows are plain data; the caller applies the cool-down, variant choice and loudness
 * they describe.
 */
#include "game/kit/Sound_ManagerRules.h"

namespace SoundRules {
namespace {
using S = Sound_Manager::Sound;
// With a sound setting of 0.5, GAIN gives 0.5, {2, 0.5f} gives 0.5² × 0.5 = 0.125, and UNSCALED
// stays at 1.
constexpr Volume GAIN{1, 1.0f};
constexpr Volume UNSCALED{0, 1.0f};

// Variants are counted through consecutive enum members, so {Pistol_Fire, 6} covers Pistol_Fire to
// Pistol_Fire_5; reordering the enum changes what a row draws from.
constexpr Rule RULES[] = {
    {S::Dash, 4, Cooldown::None, 0, 0, true, false, 90, {1, 0.3f}},
    {S::Sword_Kill, 2, Cooldown::SwordKillBurst, 0, 0, true, false, 100, GAIN},
    {S::Sword, 7, Cooldown::None, 0, 0, false, false, 128, GAIN},
    {S::Footsteps_Hero, 1, Cooldown::None, 0, 0, true, true, 128, UNSCALED},
    {S::Footstep_Minion, 6, Cooldown::None, 0, 0, true, false, 140, {2, 0.5f}},
    {S::Countered, 2, Cooldown::None, 0, 0, true, false, 128, GAIN},
    {S::Minion_Sword, 11, Cooldown::Range, 0.05f, 0.2f, true, false, 128, GAIN},
    {S::Minion_Dead, 3, Cooldown::Range, 0.05f, 0.2f, true, false, 128, GAIN},
    {S::Player_Hit, 5, Cooldown::None, 0, 0, true, false, 100, GAIN},
    {S::BodyHit_1, 3, Cooldown::None, 0, 0, true, false, 100, GAIN},
    {S::Victory, 1, Cooldown::None, 0, 0, false, false, 90, {2, 1.0f}},
    {S::Pistol_Fire, 6, Cooldown::Range, 0.05f, 0.1f, true, false, 128, GAIN},
    {S::Rifle_Fire, 5, Cooldown::Range, 0.05f, 0.1f, true, false, 128, GAIN},
    {S::Building, 1, Cooldown::None, 0, 0, true, false, 128, GAIN},
    {S::TimeSwoosh, 1, Cooldown::Range, 0.1f, 0.1f, false, false, 128, GAIN},
    {S::Axe_1, 6, Cooldown::Range, 0.05f, 0.2f, true, false, 100, {1, 0.1f}},
    {S::Pickaxe_1, 5, Cooldown::Range, 0.05f, 0.2f, true, false, 100, {1, 0.1f}},
    {S::Talking, 1, Cooldown::None, 0, 0, false, true, 128, GAIN},
};
}  // namespace

const Rule* Find(Sound_Manager::Sound sound) {
    for (const Rule& rule : RULES)
        if (rule.requested == sound) return &rule;
    // Only a row's first member matches: Sword_2 has no row although Sword draws from it.
    return nullptr;
}

}  // namespace SoundRules
