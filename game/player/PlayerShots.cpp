// The player's side of every shot: flash, tracers, camera shake, casings, sound, and the hit.
#include "engine/core/Random.h"
#include "game/effects/ShellParticleSystemHandler.h"
#include "game/effects/Shoot_Flash.h"
#include "game/effects/WeaponTracer.h"
#include "game/kit/Sound_Manager.h"
#include "game/kit/UtilsClass.h"
#include "game/player/Player.h"
#include "game/player/ShotTargets.h"

using Quillfen::Utils::UtilsClass;

namespace {
constexpr float SHAKE_INTENSITY = 0.6f;
constexpr float SHAKE_SECONDS = 0.05f;
constexpr int SHOTGUN_EXTRA_PELLETS = 4;
constexpr float SHOTGUN_SPREAD = 20.0f;
}  // namespace

// The effects play whether or not anything was hit. Damage comes last and needs both a hit object
// and a weapon.
void Player::OnShot(const CharacterAim_Base::OnShootEventArgs& e) {
    Shoot_Flash::AddFlash(e.gunEndPointPosition);
    WeaponTracer::Create(e.gunEndPointPosition, e.shootPosition);
    UtilsClass::ShakeCamera(SHAKE_INTENSITY, SHAKE_SECONDS);
    SpawnShell(e.gunEndPointPosition, e.shootPosition);
    // Without a weapon the shot sounds like a pistol's.
    Weapon::WeaponType type = weapon != nullptr ? weapon->GetWeaponType() : Weapon::WeaponType::Pistol;
    if (type == Weapon::WeaponType::Shotgun) {
        // The extra pellets are tracers only, since damage is dealt once, through e.hitObject.
        // Each ends at the aimed point shifted along a random direction scaled by -20 to 20. A
        // shotgun thus draws five tracers and ejects three casings: the one above and those of
        // passes 0 and 2.
        for (int i = 0; i < SHOTGUN_EXTRA_PELLETS; ++i) {
            Engine::Vector3 r = UtilsClass::GetRandomDir();
            float s = Engine::Random::Shared().Range(-SHOTGUN_SPREAD, SHOTGUN_SPREAD);
            WeaponTracer::Create(e.gunEndPointPosition, e.shootPosition + r * s);
            if (i == 0 || i == 2) SpawnShell(e.gunEndPointPosition, e.shootPosition);
        }
    }
    Sound_Manager::Sound fire = type == Weapon::WeaponType::Shotgun ? Sound_Manager::Sound::Shotgun_Fire
                                : type == Weapon::WeaponType::Rifle ? Sound_Manager::Sound::Rifle_Fire
                                                                    : Sound_Manager::Sound::Pistol_Fire;
    Sound_Manager::PlaySound(fire, GetPosition());
    if (Engine::SceneObject* hit = e.hitObject.Get(); hit != nullptr && weapon != nullptr)
        PlayerShotTargets::Hit(*this, *hit, weapon->GetDamageMultiplier());
}

void Player::SpawnShell(Engine::Vector3 gunEnd, Engine::Vector3 shootPosition) {
    Engine::Vector3 dir = (shootPosition - gunEnd).Normalized();
    // More than a right angle away from the aim, so the casing flies sideways and somewhat
    // backwards. The sign flips when aiming left, which mirrors the throw.
    float angle = Engine::Random::Shared().Range(95.0f, 130.0f);
    if (dir.x < 0.0f) angle = -angle;
    Sound_Manager::PlaySound(Sound_Manager::Sound::BulletShell, GetPosition());
    Engine::Vector3 ejectDir = UtilsClass::ApplyRotationToVector(dir, angle);
    // Moves the ejection point back from the muzzle along the line of fire: 6 units for a pistol,
    // 8 for other weapons or none.
    float back = weapon != nullptr && weapon->GetWeaponType() == Weapon::WeaponType::Pistol ? 6.0f : 8.0f;
    if (ShellParticleSystemHandler* shells = ShellParticleSystemHandler::Instance.Get())
        shells->SpawnShell(gunEnd - dir * back, ejectDir);
}
