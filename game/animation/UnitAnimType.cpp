/*
 * Gives an action its animation for each direction and keeps a registry of such actions. The
 * stored text holds animation names, not animations, so loading looks each one up in the UnitAnim
 * registry, which V_Animation::Init fills first. Init loads the types when the registry's Begin
 * lets it, and a lookup by name starts the whole system if that has not happened yet. Slots hold
 * shared pointers, so one animation may serve several directions, and a slot may be null.
 */
#include "game/animation/UnitAnimType.h"

#include "engine/core/Log.h"
#include "game/animation/AnimationLoader.h"
#include "game/animation/NamedRegistry.h"
#include "game/animation/V_Animation.h"

namespace V_AnimationSystem {
namespace {
constexpr const char* TOKEN = "#UNITANIMTYPE#";

NamedRegistry<UnitAnimType>& Registry() {
    static NamedRegistry<UnitAnimType> registry;
    return registry;
}
}  // namespace

bool UnitAnimType::isDirty = false;

void UnitAnimType::SetName(std::string newName) {
    if (!disableOverwrite) name = std::move(newName);
}

void UnitAnimType::SetAnimAll(const UnitAnimPtr& unitAnim) { singleAnimDic.fill(unitAnim); }

void UnitAnimType::SetAnimAllNull(const UnitAnimPtr& unitAnim) {
    // Slots already set are kept, so specific directions can be set first and the gaps filled
    // here.
    for (UnitAnimPtr& a : singleAnimDic)
        if (!a) a = unitAnim;
}

void UnitAnimType::SetAnims(const UnitAnimPtr& down) { SetAnimAll(down); }

void UnitAnimType::SetAnims(const UnitAnimPtr& down, const UnitAnimPtr& up, const UnitAnimPtr& left, const UnitAnimPtr& right) {
    // With four animations the diagonals reuse the vertical ones: both downward diagonals show
    // `down`, both upward ones `up`.
    SetAnims(down, up, left, right, down, down, up, up);
}

void UnitAnimType::SetAnims(const UnitAnimPtr& down, const UnitAnimPtr& up, const UnitAnimPtr& left, const UnitAnimPtr& right,
                            const UnitAnimPtr& downLeft, const UnitAnimPtr& downRight, const UnitAnimPtr& upLeft,
                            const UnitAnimPtr& upRight) {
    SetAnim(AnimDir::Down, down);
    SetAnim(AnimDir::Up, up);
    SetAnim(AnimDir::Left, left);
    SetAnim(AnimDir::Right, right);
    SetAnim(AnimDir::DownLeft, downLeft);
    SetAnim(AnimDir::DownRight, downRight);
    SetAnim(AnimDir::UpLeft, upLeft);
    SetAnim(AnimDir::UpRight, upRight);
}

void UnitAnimType::TryFillDirections() {
    for (int d = 0; d < UnitAnim::ANIM_DIR_COUNT; ++d) {
        AnimDir dir = static_cast<AnimDir>(d);
        // A direction without a match keeps the animation it had.
        if (UnitAnimPtr found = UnitAnim::GetUnitAnim(name + UnitAnim::AnimDirName(dir))) SetAnim(dir, found);
    }
    // Lends one direction's animation to two diagonals, but only where a diagonal is still empty.
    auto fillFrom = [this](AnimDir from, AnimDir a, AnimDir b) {
        if (!GetUnitAnim(from)) return;
        if (!GetUnitAnim(a)) SetAnim(a, GetUnitAnim(from));
        if (!GetUnitAnim(b)) SetAnim(b, GetUnitAnim(from));
    };
    fillFrom(AnimDir::Down, AnimDir::DownLeft, AnimDir::DownRight);
    fillFrom(AnimDir::Up, AnimDir::UpLeft, AnimDir::UpRight);
    if (UnitAnimPtr whole = UnitAnim::GetUnitAnim(name)) SetAnimAll(whole);
}

std::vector<std::string> UnitAnimType::GetTriggerList() const {
    std::vector<std::string> list;
    for (const UnitAnimPtr& a : singleAnimDic) {
        if (!a) continue;
        // An animation shared by several slots adds its triggers once per slot, so the list can
        // hold duplicates.
        std::vector<std::string> own = a->GetTriggerList();
        list.insert(list.end(), own.begin(), own.end());
    }
    return list;
}

std::string UnitAnimType::ToString() const {
    std::string text = name + ": ";
    for (const UnitAnimPtr& a : singleAnimDic) text += (a ? a->name : std::string("null")) + "; ";
    return text;
}

std::string UnitAnimType::Save_Linked() const {
    std::string text = name;
    // An empty slot still writes its token, which keeps the later names at their positions.
    for (const UnitAnimPtr& a : singleAnimDic) text += TOKEN + (a ? a->name : std::string());
    return text;
}

std::shared_ptr<UnitAnimType> UnitAnimType::Load_Linked(const std::string& save) {
    std::vector<std::string> f = V_Animation::SplitString(save, TOKEN);
    // SplitString returns at least one piece, so f[0] exists even for empty text.
    auto type = CreateNew(f[0]);
    UnitAnimPtr anims[UnitAnim::ANIM_DIR_COUNT];
    for (int d = 0; d < UnitAnim::ANIM_DIR_COUNT; ++d)
        if (static_cast<std::size_t>(d + 1) < f.size()) anims[d] = UnitAnim::GetUnitAnim(f[d + 1]);
    // Save_Linked writes in slot index order, so the AnimDir values must follow the order of these
    // parameters.
    type->SetAnims(anims[0], anims[1], anims[2], anims[3], anims[4], anims[5], anims[6], anims[7]);
    return type;
}

std::shared_ptr<UnitAnimType> UnitAnimType::GetUnitAnimType(const std::string& name) {
    V_Animation::Init();
    if (std::shared_ptr<UnitAnimType> type = Registry().Find(name)) return type;
    Engine::Log::Warning("#### UNIT ANIM TYPE NOT FOUND: " + name);
    return nullptr;
}

// Hands out the live list without starting the system, unlike the lookup by name.
const std::vector<std::shared_ptr<UnitAnimType>>& UnitAnimType::GetUnitAnimTypeList() { return Registry().list; }

void UnitAnimType::Init() {
    if (!Registry().Begin()) return;
    isDirty = false;
    LoadFromResources();
}

void UnitAnimType::ReInit() {
    Registry().Forget();
    Init();
}

void UnitAnimType::CheckDirty() {
    // SetDirty only raises a flag; the reload waits until this is called.
    if (isDirty) ReInit();
}

void UnitAnimType::LoadFromResources() {
    AnimationLoader::LoadFolders("_Default/AnimationTypes,AnimationTypes",
                                 [](const std::string& text) { Registry().list.push_back(UnitAnimType::Load_Linked(text)); });
}

void UnitAnimType::ClearRegistry() { Registry().Clear(); }

}  // namespace V_AnimationSystem
