/*
 * Ties the player's parts together: it owns the health and the weapons, and passes weapon changes
 * on to the aiming rig and to event subscribers. OnCreate looks up the sibling components and
 * builds the health bar; OnStart then selects the pistol and begins listening for the rig's shots.
 * After that, contacts arrive through OnTriggerEnter and hits through Damage, while OnUpdate
 * handles weapon switching and the aim light. A PlayerMain on the same object is a precondition,
 * because its pointer is used without a check.
 */
#include "game/player/Player.h"

#include <nlohmann/json.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplatePool.h"
#include "engine/scene/World.h"
#include "game/effects/BloodParticleSystemHandler.h"
#include "game/effects/DamagePopup.h"
#include "game/effects/MaterialTintColor.h"
#include "game/assets/GameAssets.h"
#include "game/kit/Sound_Manager.h"
#include "game/kit/UtilsClass.h"
#include "game/player/CameraFollow.h"
#include "game/player/CinematicBars.h"
#include "game/player/GameplayInput.h"
#include "game/player/PadAim.h"
#include "game/player/PlayerAim.h"
#include "game/player/PlayerDodgeRoll.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovementHandler.h"
#include "game/player/PlayerSwapAimNormal.h"
#include "game/player/Pickups.h"
#include "game/player/WeaponSwitchInput.h"
#include "game/settings/GameSettings.h"

using Quillfen::Utils::UtilsClass;
using Quillfen::Utils::World_Bar;

namespace {
constexpr Engine::Color PICKUP_HEALTH_TINT{0, 1, 0, 1};
constexpr Engine::Color PICKUP_WEAPON_TINT{0, 0, 1, 1};

// Gives null both when no Body is found and when it has no mesh renderer, so callers test a single
// pointer.
Engine::MeshRenderer* BodyRenderer(const Engine::Transform& root) {
    Engine::Transform* body = root.Find("Body");
    return body != nullptr ? body->Owner().GetComponent<Engine::MeshRenderer>() : nullptr;
}
}  // namespace

void Player::OnCreate() {
    instance = this;
    playerMain = Owner().GetComponent<PlayerMain>();
    materialTintColor = Owner().GetComponent<MaterialTintColor>();
    aimLightTransform = GetTransform().Find("AimLight");
    state = State::Normal;
    healthBar = std::make_unique<World_Bar>(&GetTransform(), Engine::Vector3{0, 10, 0}, Engine::Vector3{12, 1.5f, 0},
                                            Engine::Color{0.5f, 0.5f, 0.5f, 1}, Engine::Color::Red(), 1.0f, 10000,
                                            World_Bar::Outline{0.5f, Engine::Color::Black()});
    // The handler uses healthBar unchecked, so the bar has to be built before this subscription.
    // From here on a health change reaches the bar through the event, and code that changes health
    // need not touch the bar.
    healthSystem.OnHealthChanged.Subscribe(
        [this](const void*, const Engine::EventArgs&) { healthBar->SetSize(healthSystem.GetHealthNormalized()); });
}

void Player::OnStart() {
    // The tint component is given the body's material here; the pickup code later only asks it for
    // a colour.
    if (Engine::MeshRenderer* body = BodyRenderer(GetTransform()); body != nullptr && materialTintColor != nullptr) {
        body->GetMaterial();
        materialTintColor->SetMaterial(body->SharedMaterial());
    }
    // Until this call weapon is null, which is why WriteReport tests it. Going through SetWeapon
    // also informs the rig and raises OnWeaponChanged for the starting weapon.
    SetWeapon(weaponPistol);
    if (PlayerSwapAimNormal* swap = playerMain->GetPlayerSwapAimNormal())
        swap->OnShoot.Subscribe([this](const void*, const CharacterAim_Base::OnShootEventArgs& e) { OnShot(e); });
}

void Player::OnDestroy() {
    // Clears the shared reference only if it still points here, so a player that has registered
    // itself in the meantime stays reachable.
    if (instance == this) instance.Reset();
}

void Player::OnUpdate() {
    // Only weapon switching waits for the pause to end; the aim light below keeps turning.
    if (GameplayInputActive()) WeaponSwitchInput::Apply(*this);
    if (aimLightTransform != nullptr) {
        // The light uses the plain aim point, without the aim assist that PlayerAim applies, so
        // the two directions can differ slightly.
        Engine::Vector3 dir = (PadAim::AimPoint(GetPosition()) - GetPosition()).Normalized();
        aimLightTransform->SetAngle(UtilsClass::GetAngleFromVectorFloat(dir));
    }
}

// Keeps a pointer to the weapon, so the argument must outlive its selection, as the player's own
// weapon members do. The permission flags are not consulted: callers decide whether the weapon is
// allowed. The event comes last, so subscribers already find the new weapon in GetWeapon and in
// the rig.
void Player::SetWeapon(Weapon& value) {
    weapon = &value;
    if (PlayerSwapAimNormal* swap = playerMain->GetPlayerSwapAimNormal()) swap->SetWeapon(value);
    OnWeaponChanged.Raise(this);
}

void Player::SetCanUseShotgun() {
    canUseShotgun = true;
    SetWeapon(weaponShotgun);
}

void Player::SetCanUseRifle() {
    canUseRifle = true;
    SetWeapon(weaponRifle);
}

Engine::Vector3 Player::GetPosition() const { return GetTransform().Position(); }

// Takes one hit: works out the amount, applies it unless a dodge still protects the player, then
// plays the effects. The hit sound and the blood come in both cases; only the health loss and the
// popup depend on the protection.
void Player::Damage(Engine::SceneObject* attacker, float damageMultiplier) {
    Engine::Vector3 position = GetPosition();
    bool hasAttacker = attacker != nullptr && !attacker->IsDestroyRequested();
    // Without a usable attacker the source is the player's own position, so the difference used
    // for the blood direction below is zero.
    Engine::Vector3 source = hasAttacker ? attacker->GetTransform().Position() : position;
    float factor = Engine::Random::Shared().Range(0.8f, 1.2f);
    // With a multiplier of 1 and a damage scale of 1, the base of 8 varies between 6.4 and 9.6, so
    // the rounded hit lies between 6 and 10.
    int amount = Engine::MathUtil::RoundToInt(damageMultiplier * BASE_DAMAGE * factor * PlayerSettings::DamageTakenScale());
    if (Engine::Time::GameTime() >= invulnerableTime) {
        healthSystem.Damage(amount);
        DamagePopup::Create(position, amount, true);
    }
    Sound_Manager::PlaySound(Sound_Manager::Sound::Player_Hit, position);
    if (BloodParticleSystemHandler* blood = BloodParticleSystemHandler::Instance.Get())
        blood->SpawnBlood(5, position, (position - source).Normalized());
}

// Moves the physics body from its present position by the direction times the amount. The
// direction is not normalized here, so its length counts: (0.6, 0.8) with an amount of 5 shifts
// the body by 3 and 4. The z part is ignored.
void Player::Knockback(Engine::Vector3 knockbackDir, float knockbackAmount) {
    Engine::Rigidbody2D* body = playerMain->GetPlayerRigidbody2D();
    if (body == nullptr) return;
    Engine::Vector2 p = body->Position();
    body->MovePosition({p.x + knockbackDir.x * knockbackAmount, p.y + knockbackDir.y * knockbackAmount});
}

void Player::Dodged() {
    Sound_Manager::PlaySound(Sound_Manager::Sound::Dash, GetPosition());
    // The time is absolute game time: a dodge at 10.0 protects until 10.2, and a hit at exactly
    // that moment counts again. It is set before the event, so subscribers see the new value.
    invulnerableTime = Engine::Time::GameTime() + DODGE_INVULNERABLE_SECONDS;
    OnDodged.Raise(this);
}

void Player::OnTriggerEnter(Engine::Collider2D& other) { PickUp(other.Owner()); }

void Player::PickUp(Engine::SceneObject& pickup) {
    // Read every marker first: destroying the object hides its components from later look-ups.
    bool health = pickup.GetComponent<PickupHealth>() != nullptr;
    bool shotgun = pickup.GetComponent<PickupShotgun>() != nullptr;
    bool rifle = pickup.GetComponent<PickupRifle>() != nullptr;
    bool star = pickup.GetComponent<Star>() != nullptr;
    // The markers are tested independently, so an object carrying several of them has each effect
    // applied in turn.
    if (health) {
        if (materialTintColor != nullptr) materialTintColor->SetTintColor(PICKUP_HEALTH_TINT);
        // Healing by the full maximum covers whatever is missing, so the current health need not
        // be known.
        healthSystem.Heal(healthSystem.GetHealthMax());
        // Back to its pool when a pool made it (the boss fight's), else destroyed.
        Engine::TemplatePool::Give(&pickup);
    }
    // The flag and the weapon go in as references, which lets one routine serve both weapon
    // pickups.
    if (shotgun) PickUpWeapon(pickup, canUseShotgun, weaponShotgun);
    if (rifle) PickUpWeapon(pickup, canUseRifle, weaponRifle);
    if (star) ReachGoal(pickup);
}

void Player::PickUpWeapon(Engine::SceneObject& pickup, bool& canUse, Weapon& picked) {
    if (materialTintColor != nullptr) materialTintColor->SetTintColor(PICKUP_WEAPON_TINT);
    canUse = true;
    SetWeapon(picked);
    Engine::World::Current()->Destroy(&pickup);
    // Raised after SetWeapon, so a subscriber finds the weapon both allowed and selected.
    OnPickedUpWeapon.Raise(this, picked.GetWeaponType());
}

// Ends the level for the player: marks the goal as reached, plays the win animation, stops
// movement, then sets up the closing view. Each helper is optional and is skipped when it is
// absent.
void Player::ReachGoal(Engine::SceneObject& star) {
    star.SetActive(false);
    reachedGoal = true;
    if (PlayerSwapAimNormal* swap = playerMain->GetPlayerSwapAimNormal()) swap->PlayWinAnimation();
    if (PlayerMovementHandler* movement = playerMain->GetPlayerMovementHandler()) movement->Disable();
    if (Engine::MeshRenderer* body = BodyRenderer(GetTransform())) {
        if (GameAssets* assets = GameAssets::i(); assets != nullptr && assets->m_PlayerWinOutline)
            body->SetMaterial(assets->m_PlayerWinOutline);
    }
    healthBar->Hide();
    if (auto* follow = Quillfen::Components::CameraFollow::Instance()) {
        // Passes the position of this moment as a value, so the shot is framed on the spot where
        // the goal was reached.
        follow->SetCameraFollowPosition(GetPosition());
        follow->SetCameraZoom(GOAL_CAMERA_ZOOM);
    }
    CinematicBars::Show_Static(GOAL_BARS_SIZE, GOAL_BARS_TIME);
    if (aimLightTransform != nullptr) aimLightTransform->Owner().SetActive(false);
}

void Player::WriteReport(nlohmann::json& out) const {
    Engine::Vector3 p = GetPosition();
    out["position"] = {p.x, p.y};
    out["health"] = healthSystem.GetHealth();
    out["healthMax"] = healthSystem.GetHealthMax();
    // These three entries are left out while no weapon is selected, so readers of the report must
    // allow for their absence; the ammo counts of the separate weapons below are always written.
    if (weapon != nullptr) {
        out["weapon"] = Weapon::TypeName(weapon->GetWeaponType());
        out["ammo"] = weapon->GetAmmo();
        out["ammoMax"] = weapon->GetAmmoMax();
    }
    out["ammoPistol"] = weaponPistol.GetAmmo();
    out["ammoShotgun"] = weaponShotgun.GetAmmo();
    out["ammoRifle"] = weaponRifle.GetAmmo();
    out["canUseShotgun"] = canUseShotgun;
    out["canUseRifle"] = canUseRifle;
    out["invulnerableUntil"] = invulnerableTime;
    out["reachedGoal"] = reachedGoal;
    if (PlayerDodgeRoll* roll = playerMain->GetPlayerDodgeRoll())
        out["rolling"] = roll->GetState() == PlayerDodgeRoll::State::Rolling;
    if (PlayerSwapAimNormal* swap = playerMain->GetPlayerSwapAimNormal()) {
        out["skeleton"] = swap->GetSkeletonType() == PlayerSwapAimNormal::SkeletonType::Aim ? "Aim" : "Normal";
        if (PlayerAim* aim = swap->GetPlayerAim())
            out["aim"] = aim->GetState() == PlayerAim::State::Reloading ? "Reloading" : "Normal";
    }
}
