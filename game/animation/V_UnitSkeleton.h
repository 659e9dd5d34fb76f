#pragma once
// One character's skeleton: a dynamic mesh and the track player of the animation it plays. Its owner
// calls Update every frame; the skeleton advances the tracks, fires triggers and the one-shot
// completion callback, and rebuilds the mesh at most about every 16 ms of animation time.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"
#include "game/animation/Delegate.h"
#include "game/animation/DelegateList.h"
#include "game/animation/UnitAnim.h"
#include "game/animation/V_ISkeleton_Updater.h"

namespace V_AnimationSystem {

class V_Skeleton_Updater;

class V_UnitSkeleton {
public:
    using UnitAnimPtr = std::shared_ptr<UnitAnim>;
    using AnimPtr = std::shared_ptr<V_Skeleton_Anim>;
    using OnAnimComplete = Delegate<const UnitAnimPtr&>;
    using OnAnimInterrupted = Delegate<const UnitAnimPtr&, const UnitAnimPtr&, bool>;
    using OnAnimTrigger = Delegate<const std::string&>;
    using DelConvertLocalPositionToWorldPosition = std::function<Engine::Vector3(Engine::Vector3)>;
    using SetMeshAction = std::function<void(const Engine::MeshRef&)>;

    // Initialises the animation system, creates the mesh, hands it to SetMesh and plays
    // "DefaultAnimation".
    V_UnitSkeleton(float frameRateMod, DelConvertLocalPositionToWorldPosition ConvertLocalPositionToWorldPosition,
                   const SetMeshAction& SetMesh);

    void Update(float deltaTime);

    void PlayAnim(const UnitAnimPtr& unitAnim, float frameRateModModifier, OnAnimComplete onAnimComplete,
                  OnAnimTrigger onAnimTrigger, OnAnimInterrupted onAnimInterrupted);
    void PlayAnimContinueFrames(const UnitAnimPtr& unitAnim, float frameRateModModifier, OnAnimComplete onAnimComplete,
                                OnAnimTrigger onAnimTrigger, OnAnimInterrupted onAnimInterrupted);
    // Keeps the stored callbacks and fires no interruption.
    void PlayAnimContinueFrames(const UnitAnimPtr& unitAnim, float frameRateModModifier);
    // Makes the player of a later play of `unitAnim` at this modifier now (when there is none yet), so
    // that the play allocates nothing; what the skeleton shows does not change.
    void PrepareAnim(const UnitAnimPtr& unitAnim, float frameRateModModifier);
    bool PlayAnimIfOnCompleteMatches(const UnitAnimPtr& unitAnim, const OnAnimComplete& onAnimComplete);
    bool ClearOnAnimInterruptedIfMatches(const OnAnimInterrupted& onAnimInterrupted);

    // World position of the named part's current frame; the converted origin when no track has it.
    Engine::Vector3 GetBodyPartPosition(const std::string& bodyPartName) const;

    void ReplaceAllBodyPartsInAnimation(const UnitAnim& unitAnim);
    void ReplaceBodyPartSkeletonAnim(const UnitAnim& unitAnim, const std::vector<std::string>& bodyPartNameArr);
    bool TryReplaceBodyPartSkeletonAnim(const AnimPtr& anim);
    bool TryReplaceBodyPartSkeletonAnim(const std::string& bodyPartName, const AnimPtr& anim);
    bool TryReplaceBodyPartSkeletonAnim(const std::string& bodyPartName, const UnitAnim& unitAnim);
    void SetAnimsArr(std::vector<AnimPtr> anims);

    void SetHasVariableSortingOrder(bool set);
    void SkeletonRefresh() { skeletonUpdater->Refresh(); }
    const Engine::MeshRef& GetMesh() const { return mesh; }
    const std::vector<AnimPtr>& GetAnims() const { return skeletonUpdater->GetAnims(); }
    const std::shared_ptr<V_ISkeleton_Updater>& GetSkeletonUpdater() const { return skeletonUpdater; }
    const UnitAnimPtr& GetActiveUnitAnim() const { return lastUnitAnim; }
    bool HasAlreadyLooped() const { return alreadyLooped; }
    float GetFrameRateMod() const { return frameRateMod; }
    // Empties and releases the mesh; the skeleton must not be used afterwards.
    void DestroySelf();

    static const std::vector<Engine::Vector2>& GetUV_Type(const UVType& uvType) { return uvType.uvs; }

    DelegateList<const UnitAnimPtr&> OnAnyAnimComplete;
    DelegateList<const UnitAnimPtr&, const UnitAnimPtr&, bool> OnAnyAnimInterrupted;
    DelegateList<const std::string&> OnAnyAnimTrigger;
    DelegateList<const UnitAnimPtr&> OnAnyPlayAnim;

    int id;
    float refreshTimerMax = 0.016f;

private:
    // A player of each animation played before, kept for replays so that playing allocates nothing.
    struct CachedPlayer {
        UnitAnimPtr unitAnim;  // held, so that its address is never another animation's
        float frameRateModModifier;
        std::shared_ptr<V_Skeleton_Updater> player;
    };
    static constexpr std::size_t MAX_CACHED_PLAYERS = 128;

    // A cached player replayed when one for this animation and modifier is free (held by nobody
    // else; the current one only while no Update of it is under way, and not when `keepCurrent`, as
    // a play that continues the current frames needs them), else a new one.
    std::shared_ptr<V_ISkeleton_Updater> MakeUpdater(const UnitAnimPtr& unitAnim, float frameRateModModifier,
                                                     bool keepCurrent);
    void Interrupt(const UnitAnimPtr& next);
    // Interrupts the current animation, stores the new callbacks and makes the new player.
    std::shared_ptr<V_ISkeleton_Updater> Begin(const UnitAnimPtr& next, float frameRateModModifier, OnAnimComplete complete,
                                               OnAnimTrigger trigger, OnAnimInterrupted interrupted, bool keepCurrent);
    // Makes `player` current with the frame indices of the current one.
    void ContinueWith(const std::shared_ptr<V_ISkeleton_Updater>& player);

    Engine::MeshRef mesh;
    bool hasVariableSortingOrder = false;
    bool alreadyLooped = false;
    UnitAnimPtr lastUnitAnim;
    float frameRateMod = 1.0f;
    float refreshTimer = 0.0f;
    std::shared_ptr<V_ISkeleton_Updater> skeletonUpdater;
    std::vector<CachedPlayer> cachedPlayers;
    OnAnimComplete onAnimComplete;
    OnAnimInterrupted onAnimInterrupted;
    OnAnimTrigger onAnimTrigger;
    DelConvertLocalPositionToWorldPosition ConvertLocalPositionToWorldPosition;
};

}  // namespace V_AnimationSystem
