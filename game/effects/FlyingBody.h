#pragma once
// The body of a killed enemy flying off: it shoots along its direction at 400 units/s, grows and
// spins, sprays blood behind it until its path first meets a collider, and goes away after 1 s.
// Bodies come from a pool of their template's instances: a finished body goes back to the pool.

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/TemplatePool.h"

class FlyingBody : public Engine::Component {
    ROLLFIRE_COMPONENT(FlyingBody)
public:
    static constexpr float SPEED = 400.0f;
    static constexpr float LIFETIME = 1.0f;

    static FlyingBody* Create(const Engine::TemplateRef& bodyTemplate, Engine::Vector3 spawnPosition, Engine::Vector3 flyDirection);
    static void Register();

    void OnUpdate() override;

    bool SpawnsBlood() const { return spawnBlood; }
    float Timer() const { return timer; }

private:
    static Engine::TemplatePool pool;

    Engine::Vector3 flyDirection;
    float timer = 0.0f;
    float eulerZ = 0.0f;
    bool spawnBlood = true;
    float spawnBloodTimer = 0.0f;
    float spawnBloodTimerMax = 0.01f;
};

inline Engine::TemplatePool FlyingBody::pool;
