/*
 * Keeps a walker with the sword stance while the component is enabled, and plays each swing on the
 * rig's unit animation. Callbacks do the rest: the trigger strikes the dummies, the completion
 * clears swinging, and until then Act ignores further calls.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/animation/rigs/AnimatedWalker.h"
#include "game/animation/rigs/Character_Base.h"
#include "game/assets/GameAssets_UnitAnimEnum.h"
#include "game/kit/Sound_Manager.h"
#include "game/samples/controllers/PlayerActions.h"
#include "game/samples/controllers/TrainingDummy.h"

namespace Samples {

using Types = GameAssets::UnitAnimTypeEnum;
using V_AnimationSystem::UnitAnim;
using V_AnimationSystem::V_UnitSkeleton;

// Constructor and destructor are defined here because the unique_ptr needs the complete
// AnimatedWalker to delete it, and the header only declares that class.
PlayerSword::PlayerSword() = default;
PlayerSword::~PlayerSword() = default;

void PlayerSword::Register() { Engine::ComponentRegistry::Register<PlayerSword>(); }

void PlayerSword::OnCreate() { rig = Owner().GetComponent<Character_Base>(); }

void PlayerSword::OnEnable() {
    // The sword on the back replaces the bare-handed stance while this mode is on.
    if (rig != nullptr && rig->GetUnitAnimation() != nullptr)
        walker = std::make_unique<AnimatedWalker>(*rig->GetUnitAnimation(), Types::dSwordTwoHandedBack_Idle(), Types::dSwordTwoHandedBack_Walk(),
                                                  1.0f, 1.0f);
}

void PlayerSword::OnDisable() {
    walker.reset();
    // The completion of a swing may not come once the mode is off, and a flag left set would make
    // Act refuse later swings.
    swinging = false;
}

void PlayerSword::Act(Engine::Vector3 aim) {
    if (Busy() || rig == nullptr || rig->GetUnitAnimation() == nullptr) return;
    swinging = true;
    // Chosen before the count goes up: swing 0 takes Sword, swing 1 Sword2, swing 2 Sword again.
    const auto& type = swings % 2 == 0 ? Types::dSwordTwoHandedBack_Sword() : Types::dSwordTwoHandedBack_Sword2();
    ++swings;
    Engine::Ref<PlayerSword> self = this;
    V_UnitSkeleton::OnAnimTrigger trigger = [self, aim](const std::string& name) {
        if (!self || name != "HIT") return;
        // Uses the hero's position at the trigger but the aim from the start of the swing. From
        // (0, 0) along (1, 0) the circle is centred on (6, 0).
        Engine::Vector3 front = self->GetTransform().Position() + aim * SWORD_REACH;
        int struck = TrainingDummy::HitAround(front, SWORD_RADIUS, SWORD_DAMAGE);
        self->hits += struck;
        Sound_Manager::PlaySound(struck > 0 ? Sound_Manager::Sound::Sword_Hit : Sound_Manager::Sound::Sword, front);
    };
    V_UnitSkeleton::OnAnimComplete complete = [self](const std::shared_ptr<UnitAnim>&) {
        if (self) self->swinging = false;
    };
    rig->GetUnitAnimation()->PlayAnimForced(type, aim, 1.0f, complete, trigger, nullptr);
}

void PlayerSword::WriteReport(nlohmann::json& out) const {
    out["swings"] = swings;
    out["hits"] = hits;
}

}  // namespace Samples
