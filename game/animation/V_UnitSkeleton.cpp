/*
 * Plays one animation at a time by swapping the track player that draws into a shared mesh. A play
 * passes through Begin, which reports the interruption, stores the new callbacks and gets a player
 * from MakeUpdater; that player then becomes skeletonUpdater. Update drives it and turns its
 * looped result into the completion callback. A callback may itself start another animation, which
 * decides much of the copying, clearing and ordering below.
 */
#include "game/animation/V_UnitSkeleton.h"

#include "engine/core/Random.h"
#include "game/animation/V_Animation.h"
#include "game/animation/V_Skeleton_Updater.h"

namespace V_AnimationSystem {
namespace {
const std::vector<V_UnitSkeleton::AnimPtr> NO_TRACKS;
}  // namespace

// The closing PlayAnim builds a player from the mesh and frameRateMod, so both must be set before
// it. The id is random, so two skeletons can share one.
V_UnitSkeleton::V_UnitSkeleton(float frameRateMod, DelConvertLocalPositionToWorldPosition convert, const SetMeshAction& SetMesh)
    : id(Engine::Random::Shared().Range(10000, 99999)), lastUnitAnim(UnitAnim::None) {
    V_Animation::Init();
    ConvertLocalPositionToWorldPosition = std::move(convert);
    this->frameRateMod = frameRateMod;
    mesh = std::make_shared<Engine::Mesh>();
    mesh->MarkDynamic();
    mesh->Clear();
    if (SetMesh) SetMesh(mesh);
    PlayAnim(UnitAnim::DefaultAnimation, 1.0f, nullptr, nullptr, nullptr);
}

// The modifier must match exactly. Several entries may fit, because a play made while the first is
// busy adds another.
std::shared_ptr<V_ISkeleton_Updater> V_UnitSkeleton::MakeUpdater(const UnitAnimPtr& unitAnim, float frameRateModModifier,
                                                                 bool keepCurrent) {
    // Without an animation the player has no tracks: the mesh stays empty instead of failing.
    const std::vector<AnimPtr>& tracks = unitAnim ? unitAnim->anims : NO_TRACKS;
    CachedPlayer* outdated = nullptr;
    for (CachedPlayer& cached : cachedPlayers) {
        if (cached.unitAnim != unitAnim || cached.frameRateModModifier != frameRateModModifier) continue;
        // Held by nobody else, or only as the current player outside its own Update: restarting
        // it in place is then the same as a fresh one (nobody is left to see the old one go on).
        const bool current = cached.player == skeletonUpdater;
        if (current && keepCurrent) continue;
        // The cache holds one reference, and skeletonUpdater a second when the player is current.
        // Update holds a third while it runs, so a trigger callback that replays the same
        // animation sees 3 and gets another player instead of restarting the one being advanced.
        if (cached.player.use_count() != (current ? 2 : 1)) continue;
        if (cached.player->Replay(tracks, frameRateMod, frameRateModModifier, onAnimTrigger, OnAnyAnimTrigger))
            return cached.player;
        outdated = &cached;  // the animation's tracks were changed since
    }
    auto player = std::make_shared<V_Skeleton_Updater>(mesh, tracks, frameRateMod, frameRateModModifier, onAnimTrigger,
                                                       OnAnyAnimTrigger, -1);
    // A stale entry is overwritten, so the cache does not grow for it. With 128 entries a new
    // player is returned uncached.
    if (outdated != nullptr) outdated->player = player;
    else if (cachedPlayers.size() < MAX_CACHED_PLAYERS) cachedPlayers.push_back({unitAnim, frameRateModModifier, player});
    return player;
}

// The player is made without a trigger callback, as Replay supplies the one stored at play time.
// Only the cache holds it, so MakeUpdater finds it free.
void V_UnitSkeleton::PrepareAnim(const UnitAnimPtr& unitAnim, float frameRateModModifier) {
    if (cachedPlayers.size() >= MAX_CACHED_PLAYERS) return;
    for (const CachedPlayer& cached : cachedPlayers)
        if (cached.unitAnim == unitAnim && cached.frameRateModModifier == frameRateModModifier) return;
    auto player = std::make_shared<V_Skeleton_Updater>(mesh, unitAnim ? unitAnim->anims : NO_TRACKS, frameRateMod,
                                                       frameRateModModifier, nullptr, OnAnyAnimTrigger, -1, false);
    cachedPlayers.push_back({unitAnim, frameRateModModifier, std::move(player)});
}

void V_UnitSkeleton::Interrupt(const UnitAnimPtr& next) {
    if (!onAnimInterrupted) return;
    OnAnimInterrupted callback = onAnimInterrupted;
    // Cleared before the call, so a callback that plays something itself does not set off the same
    // interruption again.
    onAnimInterrupted = nullptr;
    callback(lastUnitAnim, next, alreadyLooped);
    OnAnyAnimInterrupted.Invoke(lastUnitAnim, next, alreadyLooped);
}

void V_UnitSkeleton::Update(float deltaTime) {
    // This copy keeps the player alive if a trigger callback switches animations during its
    // Update.
    std::shared_ptr<V_ISkeleton_Updater> player = skeletonUpdater;
    bool allLooped = player->Update(deltaTime);
    // The result now belongs to a replaced player and must not complete the animation that took
    // over.
    if (player != skeletonUpdater) return;
    refreshTimer -= deltaTime;
    // Time past the limit is not carried over. From 0.016, frames of 0.010 take the timer to 0.006
    // and then to -0.004, which refreshes and sets it back to 0.016.
    if (refreshTimer <= 0.0f) {
        refreshTimer = refreshTimerMax;
        player->Refresh();
    }
    if (!allLooped) return;
    alreadyLooped = true;
    if (onAnimComplete) {
        OnAnimComplete callback = onAnimComplete;
        // Emptied first, so that completion fires once and a play from inside the callback can
        // store its own. The copy in `completed` outlasts such a play, which changes lastUnitAnim.
        onAnimComplete = nullptr;
        UnitAnimPtr completed = lastUnitAnim;
        callback(completed);
        OnAnyAnimComplete.Invoke(completed);
    }
}

std::shared_ptr<V_ISkeleton_Updater> V_UnitSkeleton::Begin(const UnitAnimPtr& next, float frameRateModModifier,
                                                          OnAnimComplete complete, OnAnimTrigger trigger,
                                                          OnAnimInterrupted interrupted, bool keepCurrent) {
    // Interrupt must come first, as it reports the old lastUnitAnim and alreadyLooped. MakeUpdater
    // must come last, as it hands the new onAnimTrigger to the player.
    Interrupt(next);
    onAnimComplete = std::move(complete);
    onAnimTrigger = std::move(trigger);
    onAnimInterrupted = std::move(interrupted);
    lastUnitAnim = next;
    alreadyLooped = false;
    return MakeUpdater(next, frameRateModModifier, keepCurrent);
}

void V_UnitSkeleton::PlayAnim(const UnitAnimPtr& unitAnim, float frameRateModModifier, OnAnimComplete complete,
                              OnAnimTrigger trigger, OnAnimInterrupted interrupted) {
    UnitAnimPtr next = unitAnim;  // the caller's reference may be reset by an interruption callback
    auto player =
        Begin(next, frameRateModModifier, std::move(complete), std::move(trigger), std::move(interrupted), false);
    static_cast<V_Skeleton_Updater&>(*player).TestFirstFrameTrigger();
    skeletonUpdater = player;
    OnAnyPlayAnim.Invoke(next);
}

void V_UnitSkeleton::PlayAnimContinueFrames(const UnitAnimPtr& unitAnim, float frameRateModModifier,
                                            OnAnimComplete complete, OnAnimTrigger trigger,
                                            OnAnimInterrupted interrupted) {
    UnitAnimPtr next = unitAnim;
    ContinueWith(
        Begin(next, frameRateModModifier, std::move(complete), std::move(trigger), std::move(interrupted), true));
}

// The frames are copied while skeletonUpdater is still the old player; one of another class is
// skipped.
void V_UnitSkeleton::ContinueWith(const std::shared_ptr<V_ISkeleton_Updater>& player) {
    if (auto* previous = dynamic_cast<V_Skeleton_Updater*>(skeletonUpdater.get()))
        static_cast<V_Skeleton_Updater&>(*player).SetFramesToSame(previous->GetAnims());
    skeletonUpdater = player;
}

void V_UnitSkeleton::PlayAnimContinueFrames(const UnitAnimPtr& unitAnim, float frameRateModModifier) {
    UnitAnimPtr next = unitAnim;
    lastUnitAnim = next;
    alreadyLooped = false;
    ContinueWith(MakeUpdater(next, frameRateModModifier, true));
}

// A callback that has already fired no longer matches, because Update empties onAnimComplete
// before calling it.
bool V_UnitSkeleton::PlayAnimIfOnCompleteMatches(const UnitAnimPtr& unitAnim, const OnAnimComplete& complete) {
    if (!(onAnimComplete == complete)) return false;
    PlayAnim(unitAnim, 1.0f, nullptr, nullptr, nullptr);
    return true;
}

// Lets a caller withdraw its own interruption callback while leaving a different one, stored by a
// later play, in place.
bool V_UnitSkeleton::ClearOnAnimInterruptedIfMatches(const OnAnimInterrupted& interrupted) {
    if (!(onAnimInterrupted == interrupted)) return false;
    onAnimInterrupted = nullptr;
    return true;
}

Engine::Vector3 V_UnitSkeleton::GetBodyPartPosition(const std::string& bodyPartName) const {
    AnimPtr track = skeletonUpdater->GetAnimWithBodyPartName(bodyPartName);
    Engine::Vector3 local = track ? track->currentAnimFrame->pos : Engine::Vector3{};
    return ConvertLocalPositionToWorldPosition ? ConvertLocalPositionToWorldPosition(local) : local;
}

// Tracks are matched by customName, and one that cannot replace an existing track is added.
// ReplaceBodyPartSkeletonAnim only replaces.
void V_UnitSkeleton::ReplaceAllBodyPartsInAnimation(const UnitAnim& unitAnim) {
    for (const AnimPtr& track : unitAnim.anims)
        if (!skeletonUpdater->TryReplaceAnimOnBodyPart(track->bodyPart.customName, track)) skeletonUpdater->AddAnim(track);
}

void V_UnitSkeleton::ReplaceBodyPartSkeletonAnim(const UnitAnim& unitAnim, const std::vector<std::string>& bodyPartNameArr) {
    for (const std::string& name : bodyPartNameArr)
        skeletonUpdater->TryReplaceAnimOnBodyPart(name, unitAnim.GetSkeletonAnim_BodyPartCustom(name));
}

bool V_UnitSkeleton::TryReplaceBodyPartSkeletonAnim(const AnimPtr& anim) {
    return anim && skeletonUpdater->TryReplaceAnimOnBodyPart(anim->bodyPart.customName, anim);
}

bool V_UnitSkeleton::TryReplaceBodyPartSkeletonAnim(const std::string& bodyPartName, const AnimPtr& anim) {
    return skeletonUpdater->TryReplaceAnimOnBodyPart(bodyPartName, anim);
}

bool V_UnitSkeleton::TryReplaceBodyPartSkeletonAnim(const std::string& bodyPartName, const UnitAnim& unitAnim) {
    return skeletonUpdater->TryReplaceAnimOnBodyPart(bodyPartName, unitAnim.GetSkeletonAnim_BodyPartCustom(bodyPartName));
}

void V_UnitSkeleton::SetAnimsArr(std::vector<AnimPtr> anims) {
    if (auto* player = dynamic_cast<V_Skeleton_Updater*>(skeletonUpdater.get())) player->SetAnimsArr(std::move(anims));
}

void V_UnitSkeleton::SetHasVariableSortingOrder(bool set) {
    hasVariableSortingOrder = set;
    skeletonUpdater->SetHasVariableSortingOrder(set);
}

// The mesh was shared through SetMesh, so it is emptied before this reference goes; otherwise
// another holder would keep the last pose.
void V_UnitSkeleton::DestroySelf() {
    cachedPlayers.clear();
    if (mesh) mesh->Clear();
    mesh.reset();
}

}  // namespace V_AnimationSystem
