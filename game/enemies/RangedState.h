#pragma once
// The states the two shooting kinds (minion and turret) share.

enum class RangedState { Normal = 0, AimingAtTarget = 1, Attacking = 2, Busy = 3 };

inline const char* RangedStateName(RangedState state) {
    switch (state) {
        case RangedState::Normal: return "Normal";
        case RangedState::AimingAtTarget: return "AimingAtTarget";
        case RangedState::Attacking: return "Attacking";
        case RangedState::Busy: return "Busy";
    }
    return "?";
}
