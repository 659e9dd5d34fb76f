#pragma once
// What every enemy kind's behaviour component tells about itself, for reports and tests.

class IEnemyBehaviour {
public:
    virtual ~IEnemyBehaviour() = default;
    // "Minion", "Archer", "Charger", "Turret".
    virtual const char* KindName() const = 0;
    // The name of the behaviour's current state ("Normal", "AimingAtTarget", ...).
    virtual const char* StateName() const = 0;
};
