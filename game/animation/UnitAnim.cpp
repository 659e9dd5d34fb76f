/*
 * Handles whole animations as sets of tracks: finding a track, turning all frames towards an aim
 * direction, copying, saving, and translating between vectors, octant indices and directions. Most
 * operations simply loop over the tracks and leave the detail to them. Loaded animations live in
 * one shared registry, which Init fills from the resources and from which DefaultAnimation is then
 * looked up. SetDirty only raises a flag; the reload happens at the next CheckDirty. Save may also
 * add the animation to that registry.
 */
#include "game/animation/UnitAnim.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "game/animation/AnimationLoader.h"
#include "game/animation/NamedRegistry.h"
#include "game/animation/UnitAnimType.h"
#include "game/animation/V_Animation.h"
#include "game/animation/V_UnitAnimation.h"

namespace V_AnimationSystem {
namespace {
NamedRegistry<UnitAnim>& Registry() {
    static NamedRegistry<UnitAnim> registry;
    return registry;
}
}  // namespace

std::shared_ptr<UnitAnim> UnitAnim::DefaultAnimation;
// Deliberately an empty pointer, to be compared against and not dereferenced.
const std::shared_ptr<UnitAnim> UnitAnim::None;
bool UnitAnim::isDirty = false;

std::shared_ptr<UnitAnim> UnitAnim::Create(std::string name, std::vector<AnimPtr> anims) {
    return std::make_shared<UnitAnim>(std::move(name), std::move(anims));
}

// Compares addresses, not contents: the pointer must be to the bodyPart member of one of this
// animation's own tracks. An equal copy, or the part of a cloned animation, finds nothing.
UnitAnim::AnimPtr UnitAnim::GetSkeletonAnim(const BodyPart* bodyPart) const {
    for (const AnimPtr& a : anims)
        if (&a->bodyPart == bodyPart) return a;
    return nullptr;
}

UnitAnim::AnimPtr UnitAnim::GetSkeletonAnim_BodyPartPreset(int preset) const {
    for (const AnimPtr& a : anims)
        if (a->bodyPart.preset == preset) return a;
    return nullptr;
}

UnitAnim::AnimPtr UnitAnim::GetSkeletonAnim_BodyPartCustom(const std::string& bodyPartName) const {
    for (const AnimPtr& a : anims)
        if (a->bodyPart.customName == bodyPartName) return a;
    return nullptr;
}

// The first track speaks for the whole animation, even if others run at a different rate.
float UnitAnim::GetFrameRateOriginal() const { return anims.empty() ? 0.0f : anims[0]->frameRateOriginal; }

// Adds up all tracks and does not take the longest: two tracks of 10 frames give 20.
int UnitAnim::GetTotalFrameCount() const {
    int total = 0;
    for (const AnimPtr& a : anims) total += a->framesLength;
    return total;
}

void UnitAnim::SetFrameRateMod(float mod) {
    for (const AnimPtr& a : anims) a->SetFrameRateMod(mod);
}

void UnitAnim::ResetAnims() {
    for (const AnimPtr& a : anims) a->Reset();
}

std::vector<std::string> UnitAnim::GetTriggerList() const {
    std::vector<std::string> list;
    for (const AnimPtr& a : anims) {
        std::vector<std::string> own = a->GetTriggerList();
        list.insert(list.end(), own.begin(), own.end());
    }
    return list;
}

// Starts from each frame's base position, rotation and sorting order, so repeated calls replace
// the previous aim and do not add to it. For dir (0, 1) the angle is 90, and a base position of
// (2, 0) turns into (0, 2) before the offset is added.
void UnitAnim::ApplyAimDir(Engine::Vector3 dir, Engine::Vector3 positionOffset, int bonusSortingOrder) {
    float angle = GetAngleFromVectorFloat(dir);
    float rad = angle * Engine::MathUtil::DEG_TO_RAD;
    float c = std::cos(rad), s = std::sin(rad);  // one turn for every frame
    for (const AnimPtr& a : anims) {
        for (const auto& f : a->frames) {
            const Engine::Vector3& b = f->basePosition;
            f->pos = positionOffset + Engine::Vector3{b.x * c - b.y * s, b.x * s + b.y * c, b.z};
            f->rot = angle + f->baseRotation;
            // Has to follow the changes to pos and rot so that the vertices match them.
            f->RefreshVertices();
            f->sortingOrder = f->baseSortingOrder + bonusSortingOrder;
        }
    }
}

void UnitAnim::ApplyBonusRotation(float rot) {
    for (const AnimPtr& a : anims)
        for (const auto& f : a->frames) f->ApplyBonusRotation(rot);
}

// The copy keeps the name but is not registered, and its disableOverwrite is back at false. How
// much the copied tracks share with the originals is decided by the track's Clone or, below,
// CloneDeep.
std::shared_ptr<UnitAnim> UnitAnim::Clone() const {
    std::vector<AnimPtr> tracks;
    for (const AnimPtr& a : anims) tracks.push_back(a->Clone());
    return Create(name, std::move(tracks));
}

std::shared_ptr<UnitAnim> UnitAnim::CloneDeep() const {
    std::vector<AnimPtr> tracks;
    for (const AnimPtr& a : anims) tracks.push_back(a->CloneDeep());
    return Create(name, std::move(tracks));
}

float UnitAnim::GetAngleFromVectorFloat(Engine::Vector3 dir) {
    Engine::Vector3 n = dir.Normalized();
    // atan2 returns -180 to 180 degrees, so negative results are moved up by a full turn: (0, -1)
    // gives -90 and ends as 270.
    float angle = std::atan2(n.y, n.x) * 57.29578f;
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

Engine::Vector3 UnitAnim::ApplyRotationToVector(Engine::Vector3 vec, float angle) {
    float rad = angle * Engine::MathUtil::DEG_TO_RAD;
    float c = std::cos(rad), s = std::sin(rad);
    return {vec.x * c - vec.y * s, vec.x * s + vec.y * c, vec.z};
}

Engine::Vector3 UnitAnim::ApplyRotationToVector(Engine::Vector3 vec, Engine::Vector3 vecRotation) {
    return ApplyRotationToVector(vec, GetAngleFromVectorFloat(vecRotation));
}

UnitAnim::AnimDir UnitAnim::GetAnimDirFromVector(Engine::Vector3 dir) {
    return GetAnimDirFromAngle(V_UnitAnimation::GetAngleFromVector(dir));
}

UnitAnim::AnimDir UnitAnim::GetAnimDirFromVectorLimit4Directions(Engine::Vector3 dir) {
    return GetAnimDirFromAngleLimit4Directions(V_UnitAnimation::GetAngleFromVector(dir));
}

// Octants count anticlockwise from Right in steps of 45 degrees. 8 is a full turn and so equals 0,
// while 6 and any value out of range end up as Down.
UnitAnim::AnimDir UnitAnim::GetAnimDirFromAngle(int angle) {
    switch (angle) {
        case 0: case 8: return AnimDir::Right;
        case 1: return AnimDir::UpRight;
        case 2: return AnimDir::Up;
        case 3: return AnimDir::UpLeft;
        case 4: return AnimDir::Left;
        case 5: return AnimDir::DownLeft;
        case 7: return AnimDir::DownRight;
        default: return AnimDir::Down;
    }
}

// Diagonals go to the vertical neighbour: 1 and 3 become Up, 5 and 7 fall through to Down.
UnitAnim::AnimDir UnitAnim::GetAnimDirFromAngleLimit4Directions(int angle) {
    switch (angle) {
        case 0: case 8: return AnimDir::Right;
        case 1: case 2: case 3: return AnimDir::Up;
        case 4: return AnimDir::Left;
        default: return AnimDir::Down;
    }
}

// Inverse of GetAnimDirFromAngle, except that Right always gives 0 and not 8. Down comes out of
// the default branch as 6.
int UnitAnim::GetAngleFromAnimDir(AnimDir animDir) {
    switch (animDir) {
        case AnimDir::Right: return 0;
        case AnimDir::UpRight: return 1;
        case AnimDir::Up: return 2;
        case AnimDir::UpLeft: return 3;
        case AnimDir::Left: return 4;
        case AnimDir::DownLeft: return 5;
        case AnimDir::DownRight: return 7;
        default: return 6;
    }
}

std::shared_ptr<UnitAnim> UnitAnim::GetUnitAnim(const UnitAnimType& animType, int angle) { return animType.GetUnitAnim(angle); }

const char* UnitAnim::AnimDirName(AnimDir dir) {
    // The names must follow the numeric order of AnimDir, since the enum value is the index. The
    // range check below covers values cast from other integers.
    static constexpr const char* NAMES[ANIM_DIR_COUNT] = {"Down", "Up", "Left", "Right", "DownLeft", "DownRight", "UpLeft", "UpRight"};
    int i = static_cast<int>(dir);
    return i >= 0 && i < ANIM_DIR_COUNT ? NAMES[i] : "";
}

std::shared_ptr<UnitAnim> UnitAnim::GetUnitAnim(const std::string& name) { return Registry().Find(name); }

const std::vector<std::shared_ptr<UnitAnim>>& UnitAnim::GetUnitAnimList() { return Registry().list; }

void UnitAnim::Init() {
    if (!Registry().Begin()) return;
    isDirty = false;
    LoadFromResources();
    // Looked up only after loading, because the registry has to hold the animations first.
    DefaultAnimation = GetUnitAnim("DefaultAnimation");
}

// Code that still holds a pointer from before the reload keeps the old object alive and does not
// see the new one; it has to look the name up again.
void UnitAnim::ReInit() {
    Registry().Forget();
    Init();
}

void UnitAnim::CheckDirty() {
    if (isDirty) ReInit();
}

void UnitAnim::LoadFromResources() {
    AnimationLoader::LoadFolders("_Default/Animations,Animations", [](const std::string& text) {
        Registry().list.push_back(UnitAnim::Load(text));
    });
}

void UnitAnim::ClearRegistry() {
    Registry().Clear();
    // Without this the static pointer would keep the default animation alive after the registry
    // has been emptied.
    DefaultAnimation = nullptr;
}

std::string UnitAnim::Save() {
    bool registered = false;
    for (const auto& anim : Registry().list) registered = registered || anim.get() == this;
    // Registration goes by object identity, not by name. An animation not owned by a shared_ptr
    // cannot give out a pointer to itself; it is left unregistered but still saved.
    if (std::shared_ptr<UnitAnim> self = weak_from_this().lock(); !registered && self) Registry().list.push_back(self);
    std::vector<AnimPtr> clones;
    for (const AnimPtr& a : anims) {
        AnimPtr clone = a->CloneOnlyKeyframes();
        // Reverses the doubling done on loading, on cloned tracks: a count of 6 at 0.05 is written
        // as 3 at 0.1. Loaded counts were multiplied by 2, so halving them is exact.
        for (const auto& f : clone->frames) f->frameCount /= ANIMATION_FRAME_MULTIPLIER;
        clone->SetFrameRateOriginal(clone->frameRateOriginal * ANIMATION_FRAME_MULTIPLIER);
        clones.push_back(clone);
    }
    // These literals must match the tokens that UnitAnim::Load and V_LoadAnimationString split by,
    // and the name must come after the tracks.
    return V_Animation::Save_List<AnimPtr>(clones, [](const AnimPtr& a) { return a->Save(); }, "#SKELETONANIMLIST#") +
           "#ANIMATION#" + name;
}

}  // namespace V_AnimationSystem
