#pragma once
// The track of one body part: all its frames (keyframes and generated in-between frames) in play
// order, the frame shown now and the timer that advances it, firing triggers and a completion
// callback as frames are entered.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/animation/BodyPart.h"
#include "game/animation/V_Skeleton_Frame.h"

namespace V_AnimationSystem {

class V_Skeleton_Anim {
public:
    using FramePtr = std::shared_ptr<V_Skeleton_Frame>;
    using OnAnimTrigger = std::function<void(const std::string& trigger)>;
    using OnAnimComplete = std::function<void(V_Skeleton_Anim& anim)>;

    // The shortest frame duration in force. A duration of 0 or less (or not a number) would never
    // let the frame timer become positive again, so every duration set is kept at least this long.
    static constexpr float MIN_FRAME_RATE = 0.00001f;
    static float ClampFrameRate(float rate);

    // Needs at least one frame. `frameRate` is seconds per frame (clamped).
    V_Skeleton_Anim(std::vector<FramePtr> frames, BodyPart bodyPart, float frameRate);

    void SetFrames(std::vector<FramePtr> frames);
    void Update(float deltaTime);
    // The step of a skeleton: Update, except that within one frame step (see FrameStep) a track that
    // has already advanced does not advance again. A track shown by several skeletons (the
    // registry's own tracks put in by walker layers) thus keeps its pace however many show it.
    void UpdateInStep(float deltaTime);

    // Marks one frame of the object system: while it lasts, each track advances at most once. Steps
    // may nest (a fake update inside a frame is a step of its own).
    class FrameStep {
    public:
        FrameStep();
        ~FrameStep();
        FrameStep(const FrameStep&) = delete;
        FrameStep& operator=(const FrameStep&) = delete;

    private:
        unsigned outer;
    };
    void UpdateNextFrame() { Update(frameRate); }
    void Reset();
    void TestFirstFrameTrigger();

    void SetFrameRateMod(float mod);
    void SetFrameRateMod_DontStack(float mod) { frameRate = ClampFrameRate(frameRateOriginal / mod); }
    void SetFrameRateOriginal(float rate) { frameRate = frameRateOriginal = ClampFrameRate(rate); }
    float GetFrameRateOriginal() const { return frameRateOriginal; }
    float GetFrameRate() const { return frameRate; }
    float GetAnimTimer() const { return frameRate * static_cast<float>(framesLength); }
    int GetTotalFrameCount() const { return framesLength; }

    const FramePtr& GetCurrentFrame() const { return currentAnimFrame; }
    const FramePtr& GetCurrentAnimFrame() const { return currentAnimFrame; }
    int GetCurrentFrameNumberIndex() const { return currentFrame; }
    int GetCurrentFrameNumber() const { return currentFrame + 1; }
    void SetCurrentFrame(int index) { currentFrame = index; }
    const FramePtr& GetFirstFrame() const { return frames[0]; }
    const std::vector<FramePtr>& GetFrames() const { return frames; }

    std::vector<std::string> GetTriggerList() const;
    std::vector<std::shared_ptr<UVType>> GetFrameUVTypeList() const;
    bool IsBodyPartPointer() const;
    bool HasVariableSortingOrder() const;
    void SetAllFramesSortingOrder(int sortingOrder);
    void SetUseUnscaledTime(bool set) { useUnscaledTime = set; }

    void ModifyCurrentFrameScaleX(float x) { currentAnimFrame->SetScaleX(x); }
    void ModifyCurrentFrameScaleY(float y) { currentAnimFrame->SetScaleY(y); }
    void SetCurrentFrameSize(float s) { currentAnimFrame->SetNewSize(s); }
    void SetCurrentFrameRotation(float r) { currentAnimFrame->SetNewRotation(r); }
    void ModifyCurrentFramePos(Engine::Vector3 p) { currentAnimFrame->pos = p; }

    // Same frame objects; the current rate becomes the clone's rate.
    std::shared_ptr<V_Skeleton_Anim> Clone() const;
    // Back to the state Clone gives a clone of `source`, for a track already holding the same frames
    // and body part; the trigger callback is kept.
    void RestartFrom(const V_Skeleton_Anim& source);
    // Frames of its own.
    std::shared_ptr<V_Skeleton_Anim> CloneDeep() const;
    std::shared_ptr<V_Skeleton_Anim> CloneOnlyKeyframes() const;
    std::vector<FramePtr> GetKeyframes() const;
    std::vector<FramePtr> CloneKeyframes() const;

    // Rebuilds the in-between frames from the keyframes.
    void RemakeTween();

    // Authoring operations on the keyframe list; each ends with RemakeTween (selection excepted).
    void AddKeyframe();
    void AddKeyframeFirstToEnd();
    void DeleteKeyframe();
    void ModifyFrameCount(int n);
    void MoveKeyframeLeft();
    void MoveKeyframeRight();
    void RemoveKeyframesExceptFirst();
    void SelectFrame(int index);
    void SelectKeyframeRight();
    void SelectKeyframeLeft();

    std::string Save() const;
    static std::shared_ptr<V_Skeleton_Anim> Load(const std::string& save);

    std::vector<FramePtr> frames;
    int framesLength = 0;
    FramePtr currentAnimFrame;
    bool canLoop = true;
    bool looped = false;
    BodyPart bodyPart;
    int currentFrame = 0;
    std::vector<bool> hasAnimFrameTrigger;
    float frameTimer = 0.0f;
    float frameRate;
    float frameRateOriginal;
    bool useUnscaledTime = false;
    bool defaultHasVariableSortingOrder = false;
    OnAnimTrigger onAnimTrigger;
    OnAnimComplete onAnimComplete;

private:
    // The frame step this track last advanced in; 0 for none.
    unsigned steppedIn = 0;

    // Replaces the keyframe list, rebuilds the tween and makes `current` the shown frame.
    void SetKeyframes(std::vector<FramePtr> keyframes, const FramePtr& current);
    int KeyframeIndexOfCurrent() const;
};

}  // namespace V_AnimationSystem
