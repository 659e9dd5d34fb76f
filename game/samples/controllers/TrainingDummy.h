#pragma once
// A training dummy for the controller samples: a kit HealthSystem that strikes take health from; it
// flashes on every hit, falls over at 0 and stands up again, healed, after RESPAWN_SECONDS.

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "game/kit/HealthSystem.h"

namespace Engine {
class SpriteRenderer;
}

namespace Samples {

class TrainingDummy : public Engine::Component {
    ROLLFIRE_COMPONENT(TrainingDummy)
public:
    static constexpr float RESPAWN_SECONDS = 1.5f;
    static constexpr float FLASH_SECONDS = 0.12f;

    int health = 6;       // scene data
    float radius = 3.0f;  // scene data: how far from its centre a strike reaches it

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void WriteReport(nlohmann::json& out) const override;

    // Damages every standing dummy of the scene whose circle meets the strike's; the number hit.
    static int HitAround(Engine::Vector3 position, float strikeRadius, int damage);
    int Hits() const { return hits; }
    int Knockdowns() const { return knockdowns; }
    HealthSystem& Health() { return *healthSystem; }

    static void Register();

private:
    std::unique_ptr<HealthSystem> healthSystem;
    Engine::SpriteRenderer* sprite = nullptr;
    float flash = 0.0f;
    int hits = 0;
    int knockdowns = 0;
};

}  // namespace Samples
