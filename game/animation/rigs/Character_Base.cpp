/*
 * Plays a character's animations through three objects built in OnCreate: the skeleton, the
 * animation player made from it and the walker made from the player. Idle and move calls go to the
 * walker, while jumps, strikes, dodges and the other moves go straight to the player. Punch and
 * kick share one set of strike fields, which a pair of callbacks reads when the animation fires a
 * trigger or ends. OnCreate must run before anything is played, since the pointers are
 * dereferenced unchecked.
 */
#include "game/animation/rigs/Character_Base.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

using V_AnimationSystem::UnitAnim;
using V_AnimationSystem::UnitAnimType;
using V_AnimationSystem::V_UnitSkeleton;

namespace {
// A missing body or a body without a mesh filter is tolerated: the mesh is then dropped without an
// error.
void AssignMesh(Engine::Transform* body, const Engine::MeshRef& mesh) {
    if (body == nullptr) return;
    if (auto* filter = body->Owner().GetComponent<Engine::MeshFilter>()) filter->mesh = mesh;
}
}  // namespace

void Character_Base::OnCreate() {
    body = GetTransform().Find("Body");
    // A local copy lets the skeleton's callbacks capture the pointer by value instead of going
    // through this. With no "Body" child it is null, and points then pass through untransformed.
    Engine::Transform* bodyTransform = body;
    unitSkeleton = std::make_shared<V_UnitSkeleton>(
        1.0f,
        [bodyTransform](Engine::Vector3 p) { return bodyTransform != nullptr ? bodyTransform->TransformPoint(p) : p; },
        [bodyTransform](const Engine::MeshRef& mesh) { AssignMesh(bodyTransform, mesh); });
    unitAnimation = std::make_unique<V_AnimationSystem::V_UnitAnimation>(*unitSkeleton);
    animatedWalker = std::make_unique<AnimatedWalker>(*unitAnimation, UnitAnimType::GetUnitAnimType("dBareHands_Idle"),
                                                      UnitAnimType::GetUnitAnimType("dBareHands_Walk"), 1.0f, 1.0f);
    // The rig's moves are readied with it, so that the first walk, strike or roll of a fight does not
    // build its animation players mid-frame.
    unitAnimation->PrepareType(UnitAnimType::GetUnitAnimType("dBareHands_Walk"), 1.0f);
    // StrikeType also fills the cache fields here, so the first punch, kick or roll needs no
    // registry lookup.
    unitAnimation->PrepareType(StrikeType(punchType, "dBareHands_PunchQuick"), 1.0f);
    unitAnimation->PrepareType(StrikeType(kickType, "dBareHands_KickQuick"), 1.0f);
    unitAnimation->PrepareType(StrikeType(rollType, "dBareHands_Roll"), 1.0f);
}

void Character_Base::OnUpdate() { unitSkeleton->Update(Engine::Time::DeltaTime()); }

void Character_Base::PlayIdleAnim() { animatedWalker->SetMoveVector(Engine::Vector3{}); }

void Character_Base::PlayMoveAnim(Engine::Vector3 moveDir) { animatedWalker->SetMoveVector(moveDir); }

Engine::Vector3 Character_Base::GetPosition() const { return GetTransform().Position(); }

void Character_Base::RefreshBodySkeletonMesh() { AssignMesh(body, unitSkeleton->GetMesh()); }

// Only the sign of x picks the side, and zero counts as right: a jump straight up, (0, 1, 0),
// plays "dBareHands_JumpRight".
void Character_Base::PlayJumpAnim(Engine::Vector3 moveDir) {
    unitAnimation->PlayAnim(UnitAnim::GetUnitAnim(moveDir.x < 0.0f ? "dBareHands_JumpLeft" : "dBareHands_JumpRight"));
}

// Returns a reference to the cache field itself. A lookup that yields null is not remembered, so
// the next call tries again.
const Character_Base::TypePtr& Character_Base::StrikeType(TypePtr& cache,
                                                                  const char* typeName) {
    if (!cache) cache = UnitAnimType::GetUnitAnimType(typeName);
    return cache;
}

void Character_Base::PlayStrike(const TypePtr& type, Engine::Vector3 dir, const char* hitPart,
                                const char* otherPart, HitAction onHit, std::function<void()> onAnimComplete) {
    // Stored before the animation starts, because the shared callbacks read these fields when they
    // fire. A strike begun before the last one ended overwrites its callbacks, and the earlier
    // completion is dropped uncalled.
    strikeHit = std::move(onHit);
    strikeComplete = std::move(onAnimComplete);
    // Kept as bare pointers, so the names must outlive the strike; punch and kick pass string
    // literals.
    strikeHitPart = hitPart;
    strikeOtherPart = otherPart;
    // Made on the first strike and reused afterwards. They capture only this and look up the
    // current strike's fields at call time, which is why one pair serves both punch and kick.
    if (!strikeTrigger) {
        strikeTrigger = [this](const std::string& name) {
            // The position is read when the trigger fires, so it is where the limb is at that
            // moment of the animation, not where it was when the strike began.
            Engine::Vector3 position = unitSkeleton->GetBodyPartPosition(name == "HIT" ? strikeHitPart : strikeOtherPart);
            if (strikeHit) strikeHit(position);
        };
        strikeDone = [this](const std::shared_ptr<UnitAnim>&) {
            // Taken out first: the callback may start the next strike.
            std::function<void()> done = std::exchange(strikeComplete, nullptr);
            if (done) done();
        };
    }
    unitAnimation->PlayAnimForced(type, dir, 1.0f, strikeDone, strikeTrigger, nullptr);
}

void Character_Base::PlayPunchAnimation(Engine::Vector3 dir, HitAction onHit, std::function<void()> onAnimComplete, float) {
    // Every caller passes a rate factor of 1; the punch always plays at 1.
    PlayStrike(StrikeType(punchType, "dBareHands_PunchQuick"), dir, "HandR", "HandL", std::move(onHit),
               std::move(onAnimComplete));
}

void Character_Base::PlayKickAnimation(Engine::Vector3 dir, HitAction onHit, std::function<void()> onAnimComplete) {
    PlayStrike(StrikeType(kickType, "dBareHands_KickQuick"), dir, "FootL", "FootR", std::move(onHit),
               std::move(onAnimComplete));
}

// Gives false when no animation type is active.
bool Character_Base::IsPlayingType(const char* typeName) const {
    const auto& type = unitAnimation->GetActiveAnimType();
    return type && type->GetName() == typeName;
}

bool Character_Base::IsPlayingPunchAnimation() const { return IsPlayingType("dBareHands_PunchQuick"); }

bool Character_Base::IsPlayingKickAnimation() const { return IsPlayingType("dBareHands_KickQuick"); }

void Character_Base::PlayDodgeAnimation(Engine::Vector3 dir) {
    unitAnimation->PlayAnimForced(StrikeType(rollType, "dBareHands_Roll"), dir, 1.0f);
}

// This type and the next two are looked up on each call, unlike the cached punch, kick and roll.
void Character_Base::PlayWebZipShootAnimation(Engine::Vector3 dir) {
    unitAnimation->PlayAnimForced(UnitAnimType::GetUnitAnimType("Spiderman_ShootWebZip"), dir, 1.0f);
}

void Character_Base::PlayWebZipFlyingAnimation(Engine::Vector3 dir) {
    unitAnimation->PlayAnimForced(UnitAnimType::GetUnitAnimType("Spiderman_WebZipFlying"), dir, 1.0f);
}

void Character_Base::PlaySlidingAnimation(Engine::Vector3 dir) {
    unitAnimation->PlayAnimForced(UnitAnimType::GetUnitAnimType("Spiderman_Sliding"), dir, 1.0f);
}

// The victory is a single animation rather than a type, so it takes no direction; the empty
// function means nothing is called at its end.
void Character_Base::PlayWinAnimation() {
    unitAnimation->PlayAnimForced(UnitAnim::GetUnitAnim("dBareHands_Victory"), 1.0f, std::function<void()>());
}

Engine::Vector3 Character_Base::GetHandLPosition() const { return unitSkeleton->GetBodyPartPosition("HandL"); }

Engine::Vector3 Character_Base::GetHandRPosition() const { return unitSkeleton->GetBodyPartPosition("HandR"); }
