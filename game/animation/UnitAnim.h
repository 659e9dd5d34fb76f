#pragma once
// One directional animation: a name and one track per body part (their order is the draw order when
// no sorting applies), the registry of all loaded animations and the direction helpers.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/animation/V_Skeleton_Anim.h"

namespace V_AnimationSystem {

class UnitAnimType;

class UnitAnim : public std::enable_shared_from_this<UnitAnim> {
public:
    enum class AnimDir { Down = 0, Up = 1, Left = 2, Right = 3, DownLeft = 4, DownRight = 5, UpLeft = 6, UpRight = 7 };
    static constexpr int ANIM_DIR_COUNT = 8;
    static constexpr const char* VALID_NAME_DIC = "abcdefghijklmnopqrstuvxywzABCDEFGHIJKLMNOPQRSTUVXYWZ0123456789_";
    static constexpr int ANIMATION_FRAME_MULTIPLIER = 2;

    using AnimPtr = std::shared_ptr<V_Skeleton_Anim>;

    UnitAnim(std::string name, std::vector<AnimPtr> anims) : name(std::move(name)), anims(std::move(anims)) {}
    static std::shared_ptr<UnitAnim> Create(std::string name, std::vector<AnimPtr> anims);

    const std::string& GetName() const { return name; }
    const std::string& ToString() const { return name; }
    const std::vector<AnimPtr>& GetAnims() const { return anims; }
    bool CanOverwrite() const { return true; }
    std::shared_ptr<UnitAnimType> GetUnitAnimType() const { return nullptr; }

    AnimPtr GetSkeletonAnim(const BodyPart* bodyPart) const;
    AnimPtr GetSkeletonAnim_BodyPartPreset(int preset) const;
    AnimPtr GetSkeletonAnim_BodyPartCustom(const std::string& bodyPartName) const;
    float GetFrameRateOriginal() const;
    int GetTotalFrameCount() const;
    void SetFrameRateMod(float mod);
    void ResetAnims();
    std::vector<std::string> GetTriggerList() const;

    // Turns every frame of every track towards `dir` about the skeleton origin, shifted by the offset.
    void ApplyAimDir(Engine::Vector3 dir, Engine::Vector3 positionOffset, int bonusSortingOrder);
    void ApplyBonusRotation(float rot);

    std::shared_ptr<UnitAnim> Clone() const;
    std::shared_ptr<UnitAnim> CloneDeep() const;

    // Registers the animation when it is not in the registry yet; the text holds keyframes only, at
    // half density.
    std::string Save();
    static std::shared_ptr<UnitAnim> Load(const std::string& save);

    // Degrees 0..360 of the normalised vector.
    static float GetAngleFromVectorFloat(Engine::Vector3 dir);
    static Engine::Vector3 ApplyRotationToVector(Engine::Vector3 vec, float angle);
    static Engine::Vector3 ApplyRotationToVector(Engine::Vector3 vec, Engine::Vector3 vecRotation);

    // Octant indices (0..8) as V_UnitAnimation::GetAngleFromVector computes them.
    static AnimDir GetAnimDirFromVector(Engine::Vector3 dir);
    static AnimDir GetAnimDirFromVectorLimit4Directions(Engine::Vector3 dir);
    static AnimDir GetAnimDirFromAngle(int angle);
    static AnimDir GetAnimDirFromAngleLimit4Directions(int angle);
    static int GetAngleFromAnimDir(AnimDir animDir);
    static std::shared_ptr<UnitAnim> GetUnitAnim(const UnitAnimType& animType, int angle);
    static const char* AnimDirName(AnimDir dir);

    // Registry.
    static std::shared_ptr<UnitAnim> GetUnitAnim(const std::string& name);
    static const std::vector<std::shared_ptr<UnitAnim>>& GetUnitAnimList();
    static void Init();
    static void ReInit();
    static void SetDirty() { isDirty = true; }
    static void CheckDirty();
    // Loads every animation resource under "AnimationData/_Default/Animations" and "AnimationData/Animations".
    static void LoadFromResources();
    // Forgets every loaded animation (tests).
    static void ClearRegistry();

    static std::shared_ptr<UnitAnim> DefaultAnimation;
    static const std::shared_ptr<UnitAnim> None;
    static bool isDirty;

    std::string name;
    bool disableOverwrite = false;
    std::vector<AnimPtr> anims;
};

}  // namespace V_AnimationSystem
