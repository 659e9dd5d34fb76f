/*
 * Builds animation data in code, from frames through tracks to whole animations, and stores it as
 * files the animation system can load. The builders stack: Key makes a frame, Track and Tweened
 * gather frames, Anim names a set of tracks. The content root shuts the animation system down at
 * both ends of its life, so one test's registries do not reach the next.
 */
#include "tests/unit/animation/AnimTestSupport.h"

#include "game/animation/SaveSystem.h"
#include "game/animation/V_Animation.h"

namespace AnimTest {

using namespace V_AnimationSystem;

std::shared_ptr<UVType> SquareRect() {
    // The corners cover 0 to 0.25 across and 0.75 to 1 in height, which is 128 x 128 pixels of the
    // sheet.
    return std::make_shared<UVType>(std::vector<Engine::Vector2>{{0, 1}, {0.25f, 1}, {0, 0.75f}, {0.25f, 0.75f}}, "Square", 100,
                                    "sheet", 512, 512);
}

FramePtr Key(int frameCount, Engine::Vector3 pos, float rot, const std::string& trigger, int order) {
    return V_Skeleton_Frame::Loaded(frameCount, pos, 1.0f, rot, trigger, SquareRect(), 1.0f, 1.0f, order, {}, {});
}

TrackPtr Track(const std::string& part, std::vector<FramePtr> frames, float frameRate) {
    return std::make_shared<V_Skeleton_Anim>(std::move(frames), BodyPart(part), frameRate);
}

TrackPtr Tweened(const std::string& part, std::vector<FramePtr> keyframes, float frameRate) {
    TrackPtr track = Track(part, std::move(keyframes), frameRate);
    // Works from the keyframes already in the track, so it follows the construction.
    track->RemakeTween();
    return track;
}

AnimPtr Anim(const std::string& name, std::vector<TrackPtr> tracks) { return UnitAnim::Create(name, std::move(tracks)); }

AnimPtr StillAnim(const std::string& name, const std::vector<std::string>& parts, float rate) {
    std::vector<TrackPtr> tracks;
    // Key is called for each part, so the tracks are not handed one common frame.
    for (const std::string& part : parts) tracks.push_back(Track(part, {Key(0, {})}, rate));
    return Anim(name, tracks);
}

TempContent::TempContent() { V_Animation::Shutdown(); }

// This body runs before the files member is destroyed, so the shutdown happens while the temporary
// root is still in place.
TempContent::~TempContent() { V_Animation::Shutdown(); }

void TempContent::Write(UnitAnim& anim, const std::string& folder) {
    // The file is named after the animation, so a second one of the same name in the same folder
    // overwrites the first.
    WriteBytes("AnimationData/" + folder + "/" + anim.name + ".txt", SaveSystem::Build(SaveSystem::FileType::Animation, anim.Save()));
}

void TempContent::WriteType(const UnitAnimType& type, const std::string& folder) {
    WriteBytes("AnimationData/" + folder + "/" + type.name + ".txt",
               SaveSystem::Build(SaveSystem::FileType::AnimationType, type.Save_Linked()));
}

}  // namespace AnimTest
