// The stored text form of frames, tracks and animations (see SaveSystem.h for the container).

#include <cmath>

#include "game/animation/AnimLoadError.h"
#include "game/animation/UnitAnim.h"
#include "game/animation/V_Animation.h"
#include "game/animation/V_Skeleton_Anim.h"
#include "game/animation/V_Skeleton_Frame.h"

namespace V_AnimationSystem {
namespace {
// Stored frame counts beyond this are refused: they would expand into an absurd number of frames.
constexpr int MAX_STORED_FRAME_COUNT = 10000;
// Each nesting level has its own token, so splitting an animation into tracks, a track into fields
// or a list into frames does not cut into the level below. The closing # keeps "#SKELETONFRAME#"
// from matching inside "#SKELETONFRAMELIST#". Triggers and names are written unescaped, so they
// must not contain a token.
constexpr const char* FRAME_TOKEN = "#SKELETONFRAME#";
constexpr const char* FRAME_LIST_TOKEN = "#SKELETONFRAMELIST#";
constexpr const char* ANIM_TOKEN = "#SKELETONANIM#";
constexpr const char* ANIM_LIST_TOKEN = "#SKELETONANIMLIST#";
constexpr const char* ANIMATION_TOKEN = "#ANIMATION#";

// Rotation is stored as a whole number of degrees, truncated toward zero.
std::string TruncatedDegrees(float rot) {
    // Casting NaN or a float outside the int range is undefined behaviour, so such rotations are
    // stored as 0. The limit is the largest float below 2^31. Within it, 45.9 becomes "45" and
    // -45.9 becomes "-45".
    if (!std::isfinite(rot) || std::fabs(rot) >= 2147483520.0f) return "0";
    return std::to_string(static_cast<int>(rot));
}

Engine::Vector3 Offset(const std::string& save) { return Engine::Vector3(V_Animation::Load_Vector2(save, 1000.0f)); }
}  // namespace

// A field is known only by its position, 0 to 13, and Load reads by the same indices, so a new
// field belongs at the end with a default in Load. A null uvType still gets its separators, which
// keeps the later fields in place.
std::string V_Skeleton_Frame::Save() const {
    const std::string t = FRAME_TOKEN;
    return std::to_string(frameCount) + t + V_Animation::Save_Vector3(pos) + t + V_Animation::FloatToString(size) + t +
           TruncatedDegrees(rot) + t + trigger + t + (uvType ? uvType->Save() : std::string()) + t +
           V_Animation::FloatToString(scaleX) + t + V_Animation::FloatToString(scaleY) + t + std::to_string(sortingOrder) +
           t + V_Animation::Save_Vector2(pivot, 1000.0f) + t + V_Animation::Save_Vector3(v00offset) + t +
           V_Animation::Save_Vector3(v01offset) + t + V_Animation::Save_Vector3(v10offset) + t +
           V_Animation::Save_Vector3(v11offset);
}

std::shared_ptr<V_Skeleton_Frame> V_Skeleton_Frame::Load(const std::string& save) {
    std::vector<std::string> f = V_Animation::SplitString(save, FRAME_TOKEN);
    if (f.size() < 4) throw AnimLoadError("frame has " + std::to_string(f.size()) + " of at least 4 fields");
    static const char* const DEFAULTS[] = {"", "", "1", "1", "-100", "0,0", "0,0", "0,0", "0,0", "0,0"};
    // The first four fields are mandatory; shorter old records are filled up in ascending order so
    // that the reads up to f[13] stay in range. A record of 8 fields, for example, gets sorting
    // order "-100" at index 8 and "0,0" for the pivot and the four corner offsets.
    for (std::size_t i = 4; i <= 13; ++i) V_Animation::StringArrPushIfIndex(i, f, DEFAULTS[i - 4]);
    int frameCount = V_Animation::ParseIntStrict(f[0], "frame count");
    Engine::Vector3 pos = V_Animation::Load_Vector3(f[1]);
    float size = V_Animation::ParseFloatStrict(f[2], "size");
    float rot = static_cast<float>(V_Animation::ParseIntStrict(f[3], "rotation"));
    std::shared_ptr<UVType> uvType = UVType::Load(f[5]);
    float scaleX = V_Animation::ParseFloatStrict(f[6], "scale x");
    float scaleY = V_Animation::ParseFloatStrict(f[7], "scale y");
    int sortingOrder = V_Animation::ParseIntStrict(f[8], "sorting order");
    Engine::Vector2 pivot = V_Animation::Load_Vector2(f[9], 1000.0f);
    Offsets offsets{Offset(f[10]), Offset(f[11]), Offset(f[12]), Offset(f[13])};
    return Loaded(frameCount, pos, size, rot, f[4], std::move(uvType), scaleX, scaleY, sortingOrder, pivot, offsets);
}

// The doubled token leaves field 1 empty, which puts the frame rate at index 2 and the frame list
// at index 3, where Load expects them.
std::string V_Skeleton_Anim::Save() const {
    return bodyPart.Save() + ANIM_TOKEN + ANIM_TOKEN + V_Animation::FloatToString(frameRate) + ANIM_TOKEN +
           V_Animation::Save_List<FramePtr>(frames, [](const FramePtr& f) { return f->Save(); }, FRAME_LIST_TOKEN);
}

std::shared_ptr<V_Skeleton_Anim> V_Skeleton_Anim::Load(const std::string& save) {
    std::vector<std::string> f = V_Animation::SplitString(save, ANIM_TOKEN);
    if (f.size() < 4) throw AnimLoadError("track has " + std::to_string(f.size()) + " of 4 fields");
    BodyPart part = BodyPart::Load(f[0]);
    float rate = V_Animation::ParseFloatStrict(f[2], "frame rate");
    // Written as a negated comparison because NaN fails every comparison and would slip through
    // "rate <= 0".
    if (!(rate > 0.0f) || !std::isfinite(rate))
        throw AnimLoadError("frame duration '" + f[2] + "' of track '" + part.customName + "' is not above 0");
    std::vector<FramePtr> frames = V_Animation::Load_List<FramePtr>(f[3], &V_Skeleton_Frame::Load, FRAME_LIST_TOKEN);
    if (frames.empty()) throw AnimLoadError("track '" + part.customName + "' has no frames");
    return std::make_shared<V_Skeleton_Anim>(std::move(frames), std::move(part), rate);
}

// The name follows the track list, so it is field 1. The whole text is passed on because
// V_LoadAnimationString splits it again and takes field 0 itself.
std::shared_ptr<UnitAnim> UnitAnim::Load(const std::string& save) {
    std::vector<std::string> f = V_Animation::SplitString(save, ANIMATION_TOKEN);
    if (f.size() < 2) throw AnimLoadError("animation text has no name");
    return Create(f[1], V_Animation::V_LoadAnimationString(save, ANIMATION_FRAME_MULTIPLIER));
}

std::vector<std::shared_ptr<V_Skeleton_Anim>> V_Animation::V_LoadAnimationString(const std::string& readAllText,
                                                                               int animationFrameMultiplier) {
    std::string trackList = SplitString(readAllText, ANIMATION_TOKEN)[0];
    std::vector<std::shared_ptr<V_Skeleton_Anim>> tracks =
        Load_List<std::shared_ptr<V_Skeleton_Anim>>(trackList, &V_Skeleton_Anim::Load, ANIM_LIST_TOKEN);
    for (const auto& track : tracks) {
        for (const auto& frame : track->frames) {
            // Checked before the multiplication, so the product stays far from int overflow: with
            // a multiplier of 2 the largest result is 20000. Negative counts are bounded the same
            // way.
            if (frame->frameCount > MAX_STORED_FRAME_COUNT || frame->frameCount < -MAX_STORED_FRAME_COUNT)
                throw AnimLoadError("frame count " + std::to_string(frame->frameCount) + " of '" + track->bodyPart.customName +
                                    "' is beyond " + std::to_string(MAX_STORED_FRAME_COUNT));
            frame->frameCount *= animationFrameMultiplier;
        }
        // Counts go up and the frame duration goes down by the same factor, so the playing time
        // stays the same: 3 frames of 0.1 become 6 of 0.05, both 0.3. UnitAnim::Save reverses this
        // step.
        track->SetFrameRateOriginal(track->frameRateOriginal / static_cast<float>(animationFrameMultiplier));
        // Comes last so that it sees the multiplied counts and the shortened duration.
        track->RemakeTween();
    }
    return tracks;
}

}  // namespace V_AnimationSystem
