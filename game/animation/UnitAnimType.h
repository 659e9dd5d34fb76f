#pragma once
// An action (idle, walk, attack...) with an animation per direction, and the registry of all types.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/animation/UnitAnim.h"

namespace V_AnimationSystem {

class UnitAnimType {
public:
    using AnimDir = UnitAnim::AnimDir;
    using UnitAnimPtr = std::shared_ptr<UnitAnim>;
    static constexpr const char* VALID_NAME_DIC = UnitAnim::VALID_NAME_DIC;

    explicit UnitAnimType(std::string name) : name(std::move(name)) {}
    static std::shared_ptr<UnitAnimType> CreateNew(std::string name) { return std::make_shared<UnitAnimType>(std::move(name)); }

    const std::string& GetName() const { return name; }
    void SetName(std::string newName);
    bool CanOverwrite() const { return !disableOverwrite; }

    void SetAnim(AnimDir dir, UnitAnimPtr unitAnim) { singleAnimDic[static_cast<int>(dir)] = std::move(unitAnim); }
    void SetAnimAll(const UnitAnimPtr& unitAnim);
    void SetAnimAllNull(const UnitAnimPtr& unitAnim);
    void SetAnims(const UnitAnimPtr& down);
    void SetAnims(const UnitAnimPtr& down, const UnitAnimPtr& up, const UnitAnimPtr& left, const UnitAnimPtr& right);
    void SetAnims(const UnitAnimPtr& down, const UnitAnimPtr& up, const UnitAnimPtr& left, const UnitAnimPtr& right,
                  const UnitAnimPtr& downLeft, const UnitAnimPtr& downRight, const UnitAnimPtr& upLeft,
                  const UnitAnimPtr& upRight);

    const UnitAnimPtr& GetUnitAnim(AnimDir dir) const { return singleAnimDic[static_cast<int>(dir)]; }
    // `angle` is an octant index 0..8.
    const UnitAnimPtr& GetUnitAnim(int angle) const { return GetUnitAnim(UnitAnim::GetAnimDirFromAngle(angle)); }
    const UnitAnimPtr& GetUnitAnim(Engine::Vector3 dir) const { return GetUnitAnim(UnitAnim::GetAnimDirFromVector(dir)); }

    // Fills the directions from the animations named after the type plus a direction.
    void TryFillDirections();
    std::vector<std::string> GetTriggerList() const;
    std::string ToString() const;

    std::string Save_Linked() const;
    // Types refer to animations by name, so they load after the animations.
    static std::shared_ptr<UnitAnimType> Load_Linked(const std::string& save);

    // Registry. A missing name logs "#### UNIT ANIM TYPE NOT FOUND: " + name.
    static std::shared_ptr<UnitAnimType> GetUnitAnimType(const std::string& name);
    static const std::vector<std::shared_ptr<UnitAnimType>>& GetUnitAnimTypeList();
    static void Init();
    static void ReInit();
    static void SetDirty() { isDirty = true; }
    static void CheckDirty();
    static void LoadFromResources();
    static void ClearRegistry();

    static bool isDirty;

    std::string name;
    bool disableOverwrite = false;
    std::array<UnitAnimPtr, UnitAnim::ANIM_DIR_COUNT> singleAnimDic;
};

}  // namespace V_AnimationSystem
