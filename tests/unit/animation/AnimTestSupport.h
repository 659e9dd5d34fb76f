#pragma once
// Small animations built in code, and a throw-away content root to store them in.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/animation/UnitAnim.h"
#include "game/animation/UnitAnimType.h"
#include "game/animation/V_Skeleton_Anim.h"
#include "game/animation/V_Skeleton_Frame.h"
#include "tests/support/TempContent.h"

namespace AnimTest {

using FramePtr = std::shared_ptr<V_AnimationSystem::V_Skeleton_Frame>;
using TrackPtr = std::shared_ptr<V_AnimationSystem::V_Skeleton_Anim>;
using AnimPtr = std::shared_ptr<V_AnimationSystem::UnitAnim>;

// A quarter of a 512 x 512 sheet.
std::shared_ptr<V_AnimationSystem::UVType> SquareRect();

FramePtr Key(int frameCount, Engine::Vector3 pos, float rot = 0.0f, const std::string& trigger = "", int order = 0);
// A track over the frames (not tweened).
TrackPtr Track(const std::string& part, std::vector<FramePtr> frames, float frameRate = 0.1f);
// A tweened track of keyframes.
TrackPtr Tweened(const std::string& part, std::vector<FramePtr> keyframes, float frameRate = 0.1f);
AnimPtr Anim(const std::string& name, std::vector<TrackPtr> tracks);
// One keyframe per part at the origin, frame duration `rate`.
AnimPtr StillAnim(const std::string& name, const std::vector<std::string>& parts, float rate = 0.1f);

// A content root of its own for the animation system: the registries start empty and load from here.
class TempContent {
public:
    TempContent();
    ~TempContent();
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    void Write(V_AnimationSystem::UnitAnim& anim, const std::string& folder = "_Default/Animations");
    void WriteType(const V_AnimationSystem::UnitAnimType& type, const std::string& folder = "_Default/AnimationTypes");
    void WriteBytes(const std::string& relativePath, const std::string& bytes) { files.Write(relativePath, bytes); }

private:
    TestSupport::TempContent files;
};

}  // namespace AnimTest
