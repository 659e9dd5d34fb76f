/*
 * Waits for the health system's OnDead event and then, if the challenge is on, takes the player
 * apart in one pass: input components off, motion stopped, visible parts hidden, and a flying
 * body, a sound and the overlay put in their place. OnStart makes the subscription and OnDestroy
 * ends it. The fallen flag is set once and not cleared here, so a component falls at most once.
 */
#include "game/encounters/PlayerFall.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneObject.h"
#include "game/animation/rigs/CharacterAim_Base.h"
#include "game/assets/GameAssets.h"
#include "game/effects/FlyingBody.h"
#include "game/kit/Sound_Manager.h"
#include "game/kit/UtilsClass.h"
#include "game/player/Player.h"
#include "game/player/PlayerAim.h"
#include "game/player/PlayerDodgeRoll.h"
#include "game/player/PlayerMelee.h"
#include "game/player/PlayerMovementHandler.h"
#include "game/player/PlayerSwapAimNormal.h"

namespace {

template <typename T>
void Disable(Engine::SceneObject& object) {
    if (T* component = object.GetComponent<T>()) component->SetEnabled(false);
}

}  // namespace

bool PlayerFall::ChallengeOn() { return Engine::Settings::GetInt(SETTING, 0) == 1; }

void PlayerFall::OnStart() {
    if (overlay) overlay->SetActive(false);
    player = Owner().GetComponent<Player>();
    if (!player) {
        // Without a player there is no subscription, so Fall(), which uses player unchecked,
        // cannot be reached.
        Engine::Log::Error("PlayerFall: '" + Owner().Path() + "' has no Player");
        return;
    }
    // The setting is read at the moment of death, so a change made during the level counts. The
    // fallen test ignores a repeated event.
    deadSubscription = player->GetHealthSystem().OnDead.Subscribe([this](const void*, const Engine::EventArgs&) {
        if (!fallen && ChallengeOn()) Fall();
    });
}

void PlayerFall::OnDestroy() {
    // The handler captures this, so it must not outlive the component. An id of 0 means that
    // nothing was subscribed.
    if (deadSubscription != 0 && player) player->GetHealthSystem().OnDead.Unsubscribe(deadSubscription);
    deadSubscription = 0;
}

void PlayerFall::Fall() {
    fallen = true;
    Engine::SceneObject& object = Owner();
    Engine::Vector3 at = player->GetPosition();
    Disable<PlayerMovementHandler>(object);
    Disable<PlayerDodgeRoll>(object);
    Disable<PlayerAim>(object);
    Disable<PlayerSwapAimNormal>(object);
    Disable<PlayerPunch>(object);
    Disable<PlayerSword>(object);
    // The player's own step reads the weapon keys and takes pickups: a fallen player does neither.
    Disable<Player>(object);
    // Comes after the movement components are off, so that a velocity they set earlier does not
    // carry the body on.
    if (auto* body = object.GetComponent<Engine::Rigidbody2D>()) body->SetVelocity({0.0f, 0.0f});
    if (auto* rig = object.GetComponent<CharacterAim_Base>()) rig->SetVObjectEnabled(false);
    for (const char* part : {"Body", "AimLight"})
        if (Engine::Transform* child = GetTransform().Find(part)) child->Owner().SetActive(false);
    if (Quillfen::Utils::World_Bar* bar = player->GetHealthBar()) bar->Hide();

    // The shared asset is looked up only when no own template is set; if neither exists, the fall
    // goes on without a flying body.
    const Engine::TemplateRef& bodyTemplate = flyingBody ? flyingBody : GameAssets::i()->pfEnemyFlyingBody;
    if (bodyTemplate) FlyingBody::Create(bodyTemplate, at, Quillfen::Utils::UtilsClass::GetRandomDir());
    Sound_Manager::PlaySound(Sound_Manager::Sound::Defeat, at);
    if (overlay) overlay->SetActive(true);
    Engine::Log::Info("Player fell");
}

void PlayerFall::WriteReport(nlohmann::json& out) const { out["fallen"] = fallen; }
