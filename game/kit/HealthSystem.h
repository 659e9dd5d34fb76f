#pragma once
// Integer health with a maximum, shared by everything that can be hurt. Damage clamps at 0 and
// raises OnDead on every hit at 0 (callers that must act once check IsDead first); healing clamps
// at the maximum. Negative damage is ignored (it is not a heal). Every event is raised with this
// object as the sender.

#include "engine/core/Event.h"

class HealthSystem {
public:
    explicit HealthSystem(int healthMax);

    Engine::Event<> OnHealthChanged;
    Engine::Event<> OnHealthMaxChanged;
    Engine::Event<> OnDamaged;
    Engine::Event<> OnHealed;
    Engine::Event<> OnDead;

    // health / maximum; 0 without a positive maximum (there is no fraction of nothing).
    float GetHealthNormalized() const {
        return healthMax > 0 ? static_cast<float>(health) / static_cast<float>(healthMax) : 0.0f;
    }
    int GetHealth() const { return health; }
    int GetHealthMax() const { return healthMax; }
    void Damage(int amount);
    void Die();
    bool IsDead() const { return health < 1; }
    void Heal(int amount);
    void SetHealthMax(int healthMax, bool fullHealth);

private:
    int healthMax;
    int health;
};
