/*
 * Raises a level towards a target each frame and copies it to sprite opacity. The component
 * disables itself at start, after showing the initial level; the player event or TurnLightsOn
 * enables it, and reaching the target disables it again.
 */
#include "game/encounters/EnableLights.h"

#include <algorithm>

#include "engine/core/Time.h"

void EnableLights::OnStart() {
    if (enableLightsTrigger)
        subscription = enableLightsTrigger->OnPlayerTriggerEnter2D.Subscribe([this](const void*, const Engine::EventArgs&) {
            TurnLightsOn();
            Unsubscribe();
        });
    Apply();
    SetEnabled(false);
}

void EnableLights::TurnLightsOn() { SetEnabled(true); }

void EnableLights::OnUpdate() {
    // std::clamp needs an upper bound no lower than its lower one, so a negative target counts as
    // 0 here.
    lightIntensity = std::clamp(lightIntensity + lightIntensitySpeed * Engine::Time::DeltaTime(), 0.0f, std::max(0.0f, targetLightIntensity));
    Apply();
    if (lightIntensity >= targetLightIntensity) SetEnabled(false);
}

void EnableLights::OnDestroy() { Unsubscribe(); }

void EnableLights::Apply() {
    // With a target of 2 the opacity stops at 1 while the level climbs on.
    for (const Engine::Ref<Engine::SpriteRenderer>& light : lights)
        if (light) light->color.a = std::clamp(lightIntensity, 0.0f, 1.0f);
}

void EnableLights::Unsubscribe() {
    if (subscription != 0 && enableLightsTrigger) enableLightsTrigger->OnPlayerTriggerEnter2D.Unsubscribe(subscription);
    subscription = 0;
}
