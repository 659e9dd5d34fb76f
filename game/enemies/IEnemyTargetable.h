#pragma once
// What an enemy can attack: a scene object for line-of-sight tests, a position, and a hit.

#include "engine/core/Vector3.h"
#include "engine/scene/SceneObject.h"

class Enemy;

class IEnemyTargetable {
public:
    virtual ~IEnemyTargetable() = default;
    // The object a ray must hit for a clear line to the target (none when it is gone).
    virtual Engine::SceneObject* GetSceneObject() = 0;
    virtual Engine::Vector3 GetPosition() = 0;
    // `attacker` may be none.
    virtual void Damage(Enemy* attacker, float damageMultiplier) = 0;
};
