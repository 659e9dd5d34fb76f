/*
 * Runs the roll on two timers: Act fills rolling, OnUpdate drains it and then fills cooldown, and
 * Act starts again once both are empty. The direction is fixed at the start, and a full roll
 * covers about 140 * 0.3 = 42 units when nothing blocks it.
 */
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/animation/rigs/Character_Base.h"
#include "game/kit/Sound_Manager.h"
#include "game/samples/controllers/PlayerActions.h"

namespace Samples {

void PlayerDashRoll::Register() { Engine::ComponentRegistry::Register<PlayerDashRoll>(); }

void PlayerDashRoll::OnCreate() { rig = Owner().GetComponent<Character_Base>(); }

void PlayerDashRoll::Act(Engine::Vector3 aim) {
    if (Busy() || cooldown > 0.0f) return;
    direction = aim;
    rolling = DASH_SECONDS;
    ++rolls;
    Sound_Manager::PlaySound(Sound_Manager::Sound::Dash, GetTransform().Position());
    if (rig != nullptr) rig->PlayDodgeAnimation(aim);
}

void PlayerDashRoll::OnUpdate() {
    float dt = Engine::Time::DeltaTime();
    if (rolling > 0.0f) {
        rolling = std::max(0.0f, rolling - dt);
        // The clamp above ends on exactly 0, so this holds on the one frame where the roll runs
        // out.
        if (rolling == 0.0f) cooldown = COOLDOWN_SECONDS;
    } else {
        cooldown = std::max(0.0f, cooldown - dt);
    }
}

// Gives the dash speed even when no roll is on, so callers must check Busy first.
bool PlayerDashRoll::DrivesVelocity(Engine::Vector2& velocity) const {
    velocity = {direction.x * DASH_SPEED, direction.y * DASH_SPEED};
    return true;
}

void PlayerDashRoll::WriteReport(nlohmann::json& out) const { out["rolls"] = rolls; }

}  // namespace Samples
