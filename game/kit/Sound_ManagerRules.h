#pragma once
// The per-sound rules of Sound_Manager::PlaySound: which variants a request draws from, its
// real-time cool-down, and how it is played (placed or flat, looped, priority, loudness).

#include "game/kit/Sound_Manager.h"

namespace SoundRules {

enum class Cooldown { None, Range, SwordKillBurst };

// Loudness: 1 when not scaled, else GetAudio(Sound)^gainPower × multiplier.
struct Volume {
    int gainPower = 1;
    float multiplier = 1.0f;
};

struct Rule {
    Sound_Manager::Sound requested;
    // Variants are the `variantCount` members starting at `requested`.
    int variantCount;
    Cooldown cooldown;
    float cooldownMin;
    float cooldownMax;
    bool positioned;
    bool loop;
    int priority;
    Volume volume;
};

// The row of `sound`, or null: members without a row play flat at priority 128.
const Rule* Find(Sound_Manager::Sound sound);

}  // namespace SoundRules
