/*
 * Turns key presses and clicks into effects around a shooter and a target dummy. OnCreate gives
 * the dummy its body, tint and health bar; OnUpdate first turns the shooter to the pointer and
 * then runs the method of whichever input went down in this frame. The effect methods work out
 * positions and aim afresh on each call, so they don't depend on one another. Only DamageTarget
 * changes lasting state, keeping health, tint and bar in step.
 */
#include "game/samples/effects/EffectsShowcase.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/BloodParticleSystemHandler.h"
#include "game/effects/Blood_Handler.h"
#include "game/effects/DamagePopup.h"
#include "game/effects/DirtParticleSystemHandler.h"
#include "game/effects/FlyingBody.h"
#include "game/effects/FootprintParticleSystemHandler.h"
#include "game/effects/MaterialTintColor.h"
#include "game/effects/ShellParticleSystemHandler.h"
#include "game/effects/Shoot_Flash.h"
#include "game/effects/WeaponTracer.h"
#include "game/kit/Sound_Manager.h"
#include "game/kit/UtilsClass.h"
#include "game/kit/World_Mesh.h"

using Engine::Input;
using Engine::KeyCode;
using Engine::Vector3;
using Quillfen::Utils::UtilsClass;

namespace {
constexpr int TARGET_HEALTH = 100;
constexpr float MUZZLE_DISTANCE = 7.0f;
constexpr float SHOT_RANGE = 300.0f;
constexpr float TARGET_SIZE = 14.0f;
// The dummy's body: the flying-body drawing of the effects sheet, in pixels from its lower left.
constexpr Quillfen::Utils::World_Mesh::UVCoords TARGET_UV{136, 148, 128, 128};
constexpr Vector3 HEALTH_BAR_OFFSET{0, 10, 0};
constexpr Vector3 HEALTH_BAR_SIZE{12, 1.5f, 0};
constexpr Vector3 FAR_AWAY{300, 0, 0};
}  // namespace

void EffectsShowcase::Register() {
    Engine::ComponentRegistry::Register<EffectsShowcase>()
        .Field("shooter", &EffectsShowcase::shooter)
        .Field("weapon", &EffectsShowcase::weapon)
        .Field("target", &EffectsShowcase::target)
        .Field("targetMaterial", &EffectsShowcase::targetMaterial)
        .Field("flyingBodyTemplate", &EffectsShowcase::flyingBodyTemplate)
        .Custom("wallLayer", [](EffectsShowcase& showcase, const Engine::Json& v, Engine::LoadContext& ctx) {
            // The codec of LayerField reads the scene value, and just the resulting number is
            // kept; Shoot turns it into a mask.
            Engine::LayerField layer;
            Engine::FieldCodec<Engine::LayerField>::Read(v, layer, ctx);
            showcase.wallLayer = layer.value;
        });
}

void RegisterEffectsSampleComponents() { EffectsShowcase::Register(); }

void EffectsShowcase::OnCreate() {
    // Made before the early return, so the health system exists even without a target. In that
    // case tint and healthBar stay empty.
    healthSystem = std::make_unique<HealthSystem>(TARGET_HEALTH);
    Engine::SceneObject* dummy = target.Get();
    if (dummy == nullptr) return;
    Quillfen::Utils::World_Mesh body(&dummy->GetTransform(), Vector3{}, {1, 1, 0}, 0.0f, TARGET_SIZE, TARGET_SIZE, targetMaterial,
                                     TARGET_UV, 0);
    body.RootObject()->SetName("Body");
    tint = dummy->AddComponent<MaterialTintColor>();
    healthBar.emplace(&dummy->GetTransform(), HEALTH_BAR_OFFSET, HEALTH_BAR_SIZE, Engine::Color::FromBytes(0x14, 0x18, 0x1F),
                      Engine::Color::FromBytes(0xEF, 0x47, 0x6F), 1.0f, 7000);
}

void EffectsShowcase::OnStart() { Sound_Manager::Init(); }

Vector3 EffectsShowcase::ShooterPosition() const {
    Engine::SceneObject* s = shooter.Get();
    // Without a shooter the effects start from the world origin.
    return s != nullptr ? s->GetTransform().Position() : Vector3{};
}

Vector3 EffectsShowcase::AimPoint() const { return UtilsClass::GetMouseWorldPosition(); }

Vector3 EffectsShowcase::AimDirection() const {
    Vector3 dir = (AimPoint() - ShooterPosition()).Normalized();
    // With the pointer exactly on the shooter there is no direction to take, so a zero vector is
    // replaced by +x and callers still get a usable aim.
    return dir == Vector3{} ? Vector3{1, 0, 0} : dir;
}

void EffectsShowcase::AimShooter() {
    Engine::SceneObject* s = shooter.Get();
    Engine::SceneObject* aim = weapon.Get();
    if (s == nullptr || aim == nullptr) return;
    // The figure faces the pointer: mirrored left-right when it points into the left half, with
    // the weapon turned in the mirrored frame so that it stays upright.
    Vector3 dir = AimDirection();
    bool left = dir.x < 0.0f;
    Engine::Transform& body = s->GetTransform();
    Vector3 scale = body.LocalScale();
    // The scale read here may still be negative from the last frame. Taking its absolute value
    // first makes the sign depend on the pointer alone; simply negating it would flip the figure
    // back and forth while it faces left.
    body.SetLocalScale({left ? -std::fabs(scale.x) : std::fabs(scale.x), scale.y, scale.z});
    float angle = UtilsClass::GetAngleFromVectorFloat(dir);
    // The mirrored parent also mirrors the weapon's angle. Aiming up and to the left at 135
    // degrees, the weapon gets 180 - 135 = 45 in its own frame, which the mirroring shows as 135
    // again.
    aim->GetTransform().SetLocalAngle(left ? 180.0f - angle : angle);
}

void EffectsShowcase::OnUpdate() {
    AimShooter();
    // A click taken by the UI must not also spawn effects in the world behind it.
    if (Input::GetPointerButtonDown(0) && !Input::PointerTakenByUI()) SpawnGroundEffects();
    if (Input::GetKeyDown(KeyCode::Space)) Shoot();
    if (Input::GetKeyDown(KeyCode::P)) DamageTarget();
    if (Input::GetKeyDown(KeyCode::B)) LaunchBody();
    // The order matters: the index plus one is the family number, so Alpha1 at index 0 plays
    // family 1.
    const KeyCode families[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6};
    for (int i = 0; i < 6; ++i)
        if (Input::GetKeyDown(families[i])) PlayFamily(i + 1);
}

void EffectsShowcase::SpawnGroundEffects() {
    Vector3 from = ShooterPosition();
    Vector3 dir = AimDirection();
    // Each handler is looked up at the moment of use and skipped if there is none, so a scene may
    // leave out some of the effect systems.
    if (auto* blood = BloodParticleSystemHandler::Instance.Get()) blood->SpawnBlood(8, from + dir * MUZZLE_DISTANCE, dir);
    if (auto* shells = ShellParticleSystemHandler::Instance.Get())
        shells->SpawnShell(from, UtilsClass::ApplyRotationToVector(dir, -90.0f));
    if (auto* dirt = DirtParticleSystemHandler::Instance.Get()) dirt->SpawnDirt(AimPoint(), dir);
    // The print goes 6 units behind the shooter, against the aim.
    if (auto* footprints = FootprintParticleSystemHandler::Instance.Get()) footprints->SpawnFootprint(from - dir * 6.0f, dir);
    Sound_Manager::PlaySound(Sound_Manager::Sound::BulletShell, from);
}

void EffectsShowcase::Shoot() {
    Vector3 dir = AimDirection();
    Vector3 muzzle = ShooterPosition() + dir * MUZZLE_DISTANCE;
    // The ray starts at the muzzle, 7 units out from the shooter, and tests the wall layer only. A
    // shot therefore never takes health from the dummy; that is left to DamageTarget.
    Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(muzzle.XY(), dir.XY(), SHOT_RANGE, Engine::Layers::Mask(wallLayer));
    // Without a wall in the way the tracer runs its full 300 units from the muzzle, which ends 307
    // units from the shooter.
    Vector3 end = hit ? Vector3{hit.point} : muzzle + dir * SHOT_RANGE;
    WeaponTracer::Create(muzzle, end);
    Shoot_Flash::AddFlash(muzzle);
    UtilsClass::ShakeCamera(0.6f, 0.05f);
    Sound_Manager::PlaySound(Sound_Manager::Sound::Pistol_Fire, muzzle);
    if (auto* shells = ShellParticleSystemHandler::Instance.Get())
        shells->SpawnShell(ShooterPosition(), UtilsClass::ApplyRotationToVector(dir, -90.0f));
    // Dust needs a surface, so it appears only when the ray hit something, and it flies back
    // towards the shooter.
    if (auto* dirt = DirtParticleSystemHandler::Instance.Get(); dirt != nullptr && hit) dirt->SpawnDirt(end, -dir);
}

void EffectsShowcase::DamageTarget() {
    Engine::SceneObject* dummy = target.Get();
    if (dummy == nullptr) return;
    Vector3 at = dummy->GetTransform().Position();
    Vector3 dir = (at - ShooterPosition()).Normalized();
    int amount = Engine::Random::Shared().Range(8, 31);
    // The damage is applied before the popup and blood are made, but the test for death waits
    // until after them, so a killing blow shows the same hit effects as any other.
    healthSystem->Damage(amount);
    DamagePopup::Create(at, amount, false);
    if (tint != nullptr) tint->SetTintColor({1, 0, 0, 1});
    if (auto* blood = BloodParticleSystemHandler::Instance.Get()) blood->SpawnBlood(at, dir);
    Sound_Manager::PlaySound(Sound_Manager::Sound::BodyHit_1, at);
    if (healthSystem->GetHealth() <= 0) {
        // The body that flies off is a separate one made from the template. The dummy stays where
        // it is and is healed by its full 100 straight away, ready for the next hit.
        FlyingBody::Create(flyingBodyTemplate, at, dir);
        Sound_Manager::PlaySound(Sound_Manager::Sound::Minion_Dead, at);
        healthSystem->Heal(TARGET_HEALTH);
    }
    // Set last, after the possible heal, so that a kill leaves the bar refilled instead of empty.
    if (healthBar) healthBar->SetSize(healthSystem->GetHealthNormalized());
}

void EffectsShowcase::LaunchBody() {
    Engine::SceneObject* dummy = target.Get();
    // Unlike DamageTarget, this works without a target: the body then starts at the origin. The
    // dummy's health is not touched.
    Vector3 at = dummy != nullptr ? dummy->GetTransform().Position() : Vector3{};
    FlyingBody::Create(flyingBodyTemplate, at, UtilsClass::GetRandomDir());
    Blood_Handler::SpawnBlood(at, AimDirection());
}

void EffectsShowcase::PlayFamily(int family) {
    using S = Sound_Manager::Sound;
    Vector3 here = ShooterPosition();
    switch (family) {
        case 1: Sound_Manager::PlaySound(S::Dash, here); break;
        case 2: Sound_Manager::PlaySound(S::Player_Hit, here); break;
        // Played 300 units to the side of the shooter, so that its loudness can be compared with
        // the nearby sounds.
        case 3: Sound_Manager::PlaySound(S::Rifle_Fire, here + FAR_AWAY); break;
        case 4: Sound_Manager::PlaySound(S::Pistol_Reload, here); break;
        case 5: Sound_Manager::PlaySound(S::Shotgun_Fire, here); break;
        // Takes family 6 and also any number outside 1 to 5.
        default: Sound_Manager::PlaySound(S::Victory, here); break;
    }
}
