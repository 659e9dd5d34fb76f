/*
 * Stores and clamps each change before raising events, so listeners read the new value.
 */
#include "game/kit/HealthSystem.h"

HealthSystem::HealthSystem(int healthMax_) : healthMax(healthMax_), health(healthMax_) {}

// With 30 health, Damage(50) stores 0 and then raises changed, damaged and dead in that order.
// Damage(0) also raises events.
void HealthSystem::Damage(int amount) {
    if (amount < 0) return;
    health -= amount;
    if (health < 0) health = 0;
    OnHealthChanged.Raise(this);
    OnDamaged.Raise(this);
    if (health <= 0) Die();
}

void HealthSystem::Die() { OnDead.Raise(this); }

void HealthSystem::Heal(int amount) {
    health += amount;
    if (health > healthMax) health = healthMax;
    OnHealthChanged.Raise(this);
    OnHealed.Raise(this);
}

void HealthSystem::SetHealthMax(int healthMax_, bool fullHealth) {
    healthMax = healthMax_;
    if (fullHealth) health = healthMax_;
    OnHealthMaxChanged.Raise(this);
    OnHealthChanged.Raise(this);
}
