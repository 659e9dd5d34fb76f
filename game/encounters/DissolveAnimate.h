#pragma once
// The dissolve ramp of a revealed enemy: moves "_DissolveAmount" on the own copy of the material of
// the child "Body" (1 = gone, 0 and below = fully drawn) by a speed per second, unclamped.

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

class DissolveAnimate : public Engine::Component {
    ROLLFIRE_COMPONENT(DissolveAnimate)
public:
    static constexpr const char* PROPERTY = "_DissolveAmount";

    void OnUpdate() override;

    void StartDissolve(float startDissolveAmount, float dissolveSpeed);
    float DissolveAmount() const { return dissolveAmount; }
    // None until the dissolve starts (or without a "Body" renderer).
    Engine::Material* GetMaterial() const { return material; }

private:
    void SetDissolveAmount(float amount);
    void SetDissolveAmount();

    Engine::Material* material = nullptr;
    float dissolveAmount = 0.0f;
    float dissolveSpeed = 0.0f;
};
