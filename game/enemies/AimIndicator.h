#pragma once
// The child "Aim" of the walking kinds: a marker turned towards the target (the charger shows it
// while it charges).

#include "engine/core/Vector3.h"

namespace Engine {
class Transform;
}

class AimIndicator {
public:
    // Finds "Aim" under `owner` and hides it.
    void Attach(Engine::Transform& owner);
    void PointAt(Engine::Vector3 targetPosition);
    void Show();
    void Hide();
    bool IsShown() const;
    Engine::Transform* GetTransform() const { return aim; }

private:
    Engine::Transform* owner = nullptr;
    Engine::Transform* aim = nullptr;
};
