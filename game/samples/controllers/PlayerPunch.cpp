/*
 * Starts the rig's punch and leaves the rest to two callbacks: the first strikes the dummies
 * around the hand position it is given, the second clears punching so that Act takes the next
 * punch.
 */
#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/animation/rigs/Character_Base.h"
#include "game/kit/Sound_Manager.h"
#include "game/samples/controllers/PlayerActions.h"
#include "game/samples/controllers/TrainingDummy.h"

namespace Samples {

void PlayerPunch::Register() { Engine::ComponentRegistry::Register<PlayerPunch>(); }

void PlayerPunch::OnCreate() { rig = Owner().GetComponent<Character_Base>(); }

void PlayerPunch::Act(Engine::Vector3 aim) {
    if (Busy() || rig == nullptr) return;
    punching = true;
    ++punches;
    // The callbacks run later, when this component may be gone, so they hold a Ref and test it
    // before use.
    Engine::Ref<PlayerPunch> self = this;
    rig->PlayPunchAnimation(
        aim,
        [self](Engine::Vector3 hand) {
            if (!self) return;
            int struck = TrainingDummy::HitAround(hand, PUNCH_RADIUS, PUNCH_DAMAGE);
            self->hits += struck;
            if (struck > 0) Sound_Manager::PlaySound(Sound_Manager::Sound::BodyHit_1, hand);
        },
        [self] {
            if (self) self->punching = false;
        },
        1.0f);
}

void PlayerPunch::WriteReport(nlohmann::json& out) const {
    out["punches"] = punches;
    out["hits"] = hits;
}

}  // namespace Samples
