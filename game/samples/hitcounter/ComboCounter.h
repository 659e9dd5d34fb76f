#pragma once
// A combo count: every hit within `timeout` seconds of the one before adds to the combo; the first
// moment past the timeout ends it (the best combo is kept).

#include <functional>

class ComboCounter {
public:
    explicit ComboCounter(float timeout) : timeout(timeout) {}

    void Hit(float now);
    // Ends the combo once `now` is past the timeout; call every frame.
    void Update(float now);
    int Count() const { return count; }
    int Best() const { return best; }
    int LastCombo() const { return lastCombo; }
    int CombosEnded() const { return combosEnded; }
    // 1 right after a hit, down to 0 at the timeout; 0 without a combo.
    float Remaining(float now) const;

    std::function<void(int combo)> onComboEnded;

private:
    float timeout;
    float lastHit = 0.0f;
    int count = 0;
    int best = 0;
    int lastCombo = 0;
    int combosEnded = 0;
};
