#pragma once
// A light level that ramps up to a target once the player enters a trigger (or TurnLightsOn is
// called), then stops. What follows the level is up to the scene (see the "lights" field).

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/encounters/CaptureOnTriggerEnter2D.h"

class EnableLights : public Engine::Component {
    ROLLFIRE_COMPONENT(EnableLights)
public:
    Engine::Ref<CaptureOnTriggerEnter2D> enableLightsTrigger;
    float targetLightIntensity = 1.0f;
    float lightIntensitySpeed = 1.0f;
    float lightIntensity = 0.0f;
    // Sprites whose opacity follows the level (glow sprites standing for lights); may be empty.
    std::vector<Engine::Ref<Engine::SpriteRenderer>> lights;

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void TurnLightsOn();

private:
    void Apply();
    void Unsubscribe();
    Engine::SubscriptionId subscription = 0;
};
