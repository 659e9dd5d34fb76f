/*
 * Tracks a hit combo against times the caller passes in; Hit runs Update first, so both share one
 * expiry rule.
 */
#include "game/samples/hitcounter/ComboCounter.h"

#include <algorithm>

void ComboCounter::Hit(float now) {
    Update(now);  // a late hit starts a new combo
    ++count;
    best = std::max(best, count);
    lastHit = now;
}

void ComboCounter::Update(float now) {
    if (count == 0 || now - lastHit <= timeout) return;
    // The state is settled before the callback runs, so onComboEnded already sees a count of 0.
    lastCombo = count;
    count = 0;
    ++combosEnded;
    if (onComboEnded) onComboEnded(lastCombo);
}

float ComboCounter::Remaining(float now) const {
    if (count == 0 || timeout <= 0.0f) return 0.0f;
    return std::clamp(1.0f - (now - lastHit) / timeout, 0.0f, 1.0f);
}
