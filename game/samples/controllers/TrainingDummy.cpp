/*
 * Keeps a list of dummies that can be struck by area and get up again by themselves. OnCreate
 * builds the health system and joins the list, HitAround walks the list and takes health, and the
 * OnDead handler tips the dummy over and starts the timer that heals it. OnUpdate runs down the
 * flash that HitAround sets.
 */
#include "game/samples/controllers/TrainingDummy.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneState.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/kit/FunctionTimer.h"

namespace Samples {

namespace {
Engine::SceneLocal<std::vector<Engine::Ref<TrainingDummy>>> dummies;
const Engine::Color FLASH_COLOR{1.0f, 0.55f, 0.55f, 1.0f};
}  // namespace

void TrainingDummy::Register() {
    Engine::ComponentRegistry::Register<TrainingDummy>().Field("health", &TrainingDummy::health).Field("radius", &TrainingDummy::radius);
}

void TrainingDummy::OnCreate() {
    if (health < 1) {
        Engine::Log::Error("TrainingDummy on " + Owner().Path() + ": health " + std::to_string(health) + " is below 1; 6 is used");
        health = 6;
    }
    healthSystem = std::make_unique<HealthSystem>(health);
    sprite = Owner().GetComponentInChildren<Engine::SpriteRenderer>();
    dummies->push_back(this);
    healthSystem->OnDead.Subscribe([this](const void*, const Engine::EventArgs&) {
        ++knockdowns;
        GetTransform().SetLocalAngle(90.0f);
        // The timer may fire after the dummy is destroyed, so it holds a Ref and tests it instead
        // of using `this`.
        Engine::Ref<TrainingDummy> self = this;
        Quillfen::Utils::FunctionTimer::Create(
            [self] {
                if (!self) return;
                self->healthSystem->Heal(self->healthSystem->GetHealthMax());
                self->GetTransform().SetLocalAngle(0.0f);
            },
            RESPAWN_SECONDS);
    });
}

void TrainingDummy::OnDestroy() {
    // Entries whose dummy is already gone are dropped along with this one.
    std::erase_if(*dummies, [this](const Engine::Ref<TrainingDummy>& d) { return !d || d.Get() == this; });
}

void TrainingDummy::OnUpdate() {
    flash = std::max(0.0f, flash - Engine::Time::DeltaTime());
    if (sprite != nullptr) sprite->color = flash > 0.0f ? FLASH_COLOR : Engine::Color::White();
}

int TrainingDummy::HitAround(Engine::Vector3 position, float strikeRadius, int damage) {
    int count = 0;
    for (const Engine::Ref<TrainingDummy>& ref : *dummies) {
        TrainingDummy* dummy = ref.Get();
        // A fallen dummy stays in the list but takes no hits until the timer has healed it.
        if (dummy == nullptr || dummy->healthSystem->IsDead()) continue;
        Engine::Vector3 d = dummy->GetTransform().Position() - position;
        float reach = strikeRadius + dummy->radius;
        // Squares are compared, so no root is needed, and z is ignored. Touching counts as a hit:
        // a strike radius of 2 and a dummy radius of 3 reach 5, so an offset of (3, 4) gives 25
        // against 25 and hits.
        if (d.x * d.x + d.y * d.y > reach * reach) continue;
        dummy->healthSystem->Damage(damage);
        dummy->flash = FLASH_SECONDS;
        ++dummy->hits;
        ++count;
    }
    return count;
}

void TrainingDummy::WriteReport(nlohmann::json& out) const {
    out["hits"] = hits;
    out["knockdowns"] = knockdowns;
    out["health"] = healthSystem->GetHealth();
}

}  // namespace Samples
