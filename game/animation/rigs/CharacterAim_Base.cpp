/*
 * Drives a character whose feet follow its movement while body, head and weapon follow its aim.
 * OnCreate builds one V_Object with a skeleton, and several composites each animate some of its
 * parts. The weapon and reload composites take turns, with isReloading telling which one receives
 * the aim. canShoot is false during a shot, which keeps the walker off the body and head so that
 * the attack pose stays. Completion callbacks from the composites restore both flags, so OnCreate
 * must run before the other calls.
 */
#include "game/animation/rigs/CharacterAim_Base.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/animation/objects/V_ObjectLogic_SkeletonUpdater.h"
#include "game/animation/objects/V_ObjectTransform.h"
#include "game/assets/GameAssets_UnitAnimEnum.h"

using namespace V_AnimationSystem;
using V_ObjectSystem::V_Main;
using V_ObjectSystem::V_Object;

namespace {
// The registry animation of that name; a missing one is logged and stands in as an animation
// without tracks, so that the rig keeps working without that layer's parts.
std::shared_ptr<UnitAnim> Anim(const char* name) {
    if (std::shared_ptr<UnitAnim> anim = UnitAnim::GetUnitAnim(name)) return anim;
    Engine::Log::Error(std::string("CharacterAim_Base: missing animation ") + name);
    return UnitAnim::Create(name, {});
}

// Clones first, because changing the rate on the registry's animation would change it for its
// other users too.
std::shared_ptr<UnitAnim> SpedUpCopy(const char* name) {
    std::shared_ptr<UnitAnim> copy = Anim(name)->CloneDeep();
    copy->SetFrameRateMod(1.4f);
    return copy;
}

// The parts a shot's attack pose replaces, made once rather than per shot.
const std::vector<std::string>& ShotBodyParts() {
    static const std::vector<std::string> parts{"Body", "Head"};
    return parts;
}
}  // namespace

// The order matters: the skeleton has to exist before the updater, the animation and the
// composites that take it, and GetLogic can only find parts already added.
void CharacterAim_Base::OnCreate() {
    Engine::Transform& rig = GetTransform();
    Engine::Transform* bodyTransform = rig.Find("Body");
    vObject = V_Object::CreateObject(V_Main::UpdateType::Unit);
    // The function reads the rig's own position, so each late update writes back the position the
    // rig already has.
    auto transform = std::make_shared<V_ObjectSystem::V_ObjectTransform_LateUpdate>(
        rig, [&rig] { return rig.Position(); }, &V_Main::RegisterOnLateUpdate, &V_Main::DeregisterOnLateUpdate);
    vObject->AddRelatedObject(transform);
    // Without a "Body" child, the rig itself serves as the body.
    auto body = std::make_shared<V_ObjectSystem::V_ObjectTransformBody>(bodyTransform != nullptr ? *bodyTransform : rig, nullptr);
    vObject->AddRelatedObject(body);
    auto skeleton = std::make_shared<V_UnitSkeleton>(
        1.0f, [body](Engine::Vector3 p) { return body->ConvertBodyLocalPositionToWorldPosition(p); },
        [body](const Engine::MeshRef& mesh) { body->SetBodyMesh(mesh); });
    vObject->AddRelatedObject(skeleton);
    vObject->AddActiveLogic(std::make_shared<V_ObjectSystem::V_ObjectLogic_SkeletonUpdater>(skeleton));
    vObject->AddRelatedObject(std::make_shared<V_UnitAnimation>(*skeleton));
    // SetAimTarget measures from vObject's GetPosition, which would stay at zero without this
    // part.
    vObject->AddRelatedObject(
        std::make_shared<V_ObjectSystem::V_IHasWorldPosition_Class>([transform] { return transform->GetPosition(); }));

    unitAnimation = vObject->GetLogic<V_UnitAnimation>();
    unitSkeleton = vObject->GetLogic<V_UnitSkeleton>();
    canShoot = true;
    isReloading = false;

    unitSkeletonCompositeWeaponReload = std::make_shared<V_UnitSkeleton_Composite_WeaponReload>(
        *vObject, unitSkeleton, Anim("dMarine_ReloadRifleRight"), Anim("dMarine_ReloadRifleLeft"));
    vObject->AddRelatedObject(unitSkeletonCompositeWeaponReload);
    unitSkeletonCompositeWeapon = std::make_shared<V_UnitSkeleton_Composite_Weapon>(
        *vObject, unitSkeleton, Anim("dMarine_AimWeaponRight"), Anim("dMarine_AimWeaponLeft"),
        Anim("dMarine_ShootWeaponRight"), Anim("dMarine_ShootWeaponLeft"));
    vObject->AddRelatedObject(unitSkeletonCompositeWeapon);
    // Only the weapon composite is switched on here; the reload composite waits for
    // PlayReloadAnim.
    unitSkeletonCompositeWeapon->SetActive();
    const auto& walk = GameAssets::UnitAnimTypeEnum::dMarine_Walk();
    const auto& idle = GameAssets::UnitAnimTypeEnum::dMarine_Idle();
    // Two walkers share the same animation types but own different parts, so body and head can
    // face the aim while the feet face the movement.
    unitSkeletonCompositeWalker_BodyHead = std::make_shared<V_UnitSkeleton_Composite_Walker>(
        *vObject, unitSkeleton, walk, idle, std::vector<std::string>{"Body", "Head"});
    vObject->AddRelatedObject(unitSkeletonCompositeWalker_BodyHead);
    unitSkeletonCompositeWalker_Feet = std::make_shared<V_UnitSkeleton_Composite_Walker>(
        *vObject, unitSkeleton, walk, idle, std::vector<std::string>{"FootL", "FootR"});
    vObject->AddRelatedObject(unitSkeletonCompositeWalker_Feet);
}

Engine::Vector3 CharacterAim_Base::GetPosition() const { return GetTransform().Position(); }

void CharacterAim_Base::SetAimTarget(Engine::Vector3 target) {
    // Only the direction is kept. From (1, 2) to a target at (4, 6) the offset is (3, 4) with
    // length 5, so aimDir is (0.6, 0.8).
    aimDir = (target - vObject->GetPosition()).Normalized();
    if (isReloading) unitSkeletonCompositeWeaponReload->SetAimTarget(target);
    else unitSkeletonCompositeWeapon->SetAimTarget(target);
}

void CharacterAim_Base::ShootTarget(Engine::Vector3 target, std::function<void()> onShootComplete) {
    // Aims first, since the muzzle position and the attack pose below both depend on the new aim.
    SetAimTarget(target);
    Engine::Vector3 muzzle = unitSkeleton->GetBodyPartPosition("MuzzleFlash");
    Engine::Vector3 d = (target - muzzle).Normalized();
    // The ray stops at the target, so a collider behind it is not hit.
    Engine::RaycastHit2D hit = Engine::Physics2D::Raycast({muzzle.x, muzzle.y}, {d.x, d.y}, Engine::Vector3::Distance(muzzle, target));
    OnShootEventArgs args;
    if (hit.collider != nullptr) {
        // Goes one unit past the contact point along the shot: a hit at (5, 0) with direction (1,
        // 0) gives (6, 0).
        args.shootPosition = Engine::Vector3{hit.point.x, hit.point.y, 0.0f} + d;
        args.hitObject = &hit.collider->Owner();
    } else {
        args.shootPosition = target;
    }
    canShoot = false;
    if (const auto& attack = GameAssets::UnitAnimTypeEnum::dMarine_Attack())
        if (const auto& anim = attack->GetUnitAnim(aimDir)) unitSkeleton->ReplaceBodyPartSkeletonAnim(*anim, ShotBodyParts());
    // Stored before Shoot, so the completion lambda finds it whenever it runs.
    shootComplete = std::move(onShootComplete);
    unitSkeletonCompositeWeapon->Shoot(args.shootPosition, [this] {
        canShoot = true;
        // Empties the member before the call, so a callback that fires again can store a new one
        // without losing it.
        if (shootComplete) std::exchange(shootComplete, nullptr)();
    });
    // Read again because the attack pose and Shoot may have moved the muzzle since the raycast.
    args.gunEndPointPosition = unitSkeleton->GetBodyPartPosition("MuzzleFlash");
    if (onShoot.HasSubscribers()) onShoot.Raise(this, args);
}

void CharacterAim_Base::PlayReloadAnim(std::function<void()> onReloadComplete) {
    isReloading = true;
    unitSkeletonCompositeWeaponReload->SetActive();
    unitSkeletonCompositeWeapon->SetInactive();
    reloadComplete = std::move(onReloadComplete);
    // Rebuilds a target from the kept direction: at (1, 2) with aimDir (0.6, 0.8) it is (1.6,
    // 2.8).
    unitSkeletonCompositeWeaponReload->Reload(GetPosition() + aimDir, [this] {
        // Cleared before the caller's callback runs, so that an aim set there goes to the weapon
        // composite.
        isReloading = false;
        unitSkeletonCompositeWeaponReload->SetInactive();
        unitSkeletonCompositeWeapon->SetActive();
        // Aims made during the reload went only to the reload composite, so the weapon has to
        // catch up.
        unitSkeletonCompositeWeapon->SetAimTarget(GetPosition() + aimDir);
        if (reloadComplete) std::exchange(reloadComplete, nullptr)();
    });
}

void CharacterAim_Base::PlayMoveAnim(Engine::Vector3 moveDir) {
    // Remembered so that PlayIdleAnim can leave the feet facing the last movement.
    lastMoveDir = moveDir;
    unitSkeletonCompositeWalker_Feet->UpdateBodyParts(true, moveDir);
    if (canShoot) unitSkeletonCompositeWalker_BodyHead->UpdateBodyParts(true, aimDir);
}

void CharacterAim_Base::PlayIdleAnim() {
    unitSkeletonCompositeWalker_Feet->UpdateBodyParts(false, lastMoveDir);
    if (canShoot) unitSkeletonCompositeWalker_BodyHead->UpdateBodyParts(false, aimDir);
}

void CharacterAim_Base::PlayIdleWeaponAimAnim() {
    unitSkeletonCompositeWeapon->StopShooting();
    // Has to come before PlayIdleAnim, which otherwise would leave body and head in the attack
    // pose.
    canShoot = true;
    PlayIdleAnim();
}

// Swaps the animations of both composites, then returns to the ready state, so a switch during a
// reload shows the weapon composite again.
void CharacterAim_Base::SetWeaponType(WeaponType weaponType) {
    switch (weaponType) {
        case WeaponType::Pistol:
            unitSkeletonCompositeWeaponReload->SetAnims(SpedUpCopy("Aim_PistolReloadRight"), SpedUpCopy("Aim_PistolReloadLeft"));
            unitSkeletonCompositeWeapon->SetAnims(Anim("Aim_PistolRight"), Anim("Aim_PistolLeft"),
                                                  Anim("Aim_PistolShootRight"),
                                                  Anim("Aim_PistolShootLeft"));
            break;
        case WeaponType::Shotgun:
            unitSkeletonCompositeWeaponReload->SetAnims(Anim("Aim_ShotgunReloadRight"),
                                                        Anim("Aim_ShotgunReloadLeft"));
            unitSkeletonCompositeWeapon->SetAnims(Anim("Aim_ShotgunRight"), Anim("Aim_ShotgunLeft"),
                                                  Anim("Aim_ShotgunShootRight"),
                                                  Anim("Aim_ShotgunShootLeft"));
            break;
        // Any type other than pistol or shotgun gets the rifle animations.
        default:
            unitSkeletonCompositeWeaponReload->SetAnims(SpedUpCopy("dMarine_ReloadRifleRight"), SpedUpCopy("dMarine_ReloadRifleLeft"));
            unitSkeletonCompositeWeapon->SetAnims(Anim("dMarine_AimWeaponRight"),
                                                  Anim("dMarine_AimWeaponLeft"),
                                                  Anim("dMarine_ShootWeaponRight"),
                                                  Anim("dMarine_ShootWeaponLeft"));
            break;
    }
    canShoot = true;
    isReloading = false;
    unitSkeletonCompositeWeaponReload->SetInactive();
    unitSkeletonCompositeWeapon->SetActive();
}

// Puts the skeleton's current mesh back on the body's filter; a rig without a "Body" child or a
// filter is left alone.
void CharacterAim_Base::RefreshBodySkeletonMesh() {
    if (Engine::Transform* body = GetTransform().Find("Body"))
        if (auto* filter = body->Owner().GetComponent<Engine::MeshFilter>()) filter->mesh = unitSkeleton->GetMesh();
}

void CharacterAim_Base::OnDestroy() {
    // vObject is null if OnCreate never ran. Otherwise this destroys the skeleton's mesh,
    // deregisters the late update and destroys the rig's scene object, each through its part.
    if (vObject) vObject->DestroySelf();
}
