/*
 * Plays one track of frames against a countdown timer and edits its keyframes. Update takes time
 * off the timer and enters one frame per elapsed duration, calling the trigger and completion
 * callbacks on the way. SetFrames also refreshes the cached length and trigger flags that Update
 * reads, so the list must be replaced through it. Edits that change the keyframe list hand it to
 * SetKeyframes, which has RemakeTween generate the frames in between again. Frames are shared
 * pointers, so a change to one shows in every track holding it.
 */
#include "game/animation/V_Skeleton_Anim.h"

#include <algorithm>
#include <cmath>

namespace V_AnimationSystem {

float V_Skeleton_Anim::ClampFrameRate(float rate) {
    // An infinite duration only holds the frame; it cannot loop.
    return rate > MIN_FRAME_RATE ? rate : MIN_FRAME_RATE;
}

V_Skeleton_Anim::V_Skeleton_Anim(std::vector<FramePtr> frames, BodyPart bodyPart, float frameRate)
    : bodyPart(std::move(bodyPart)), frameRate(ClampFrameRate(frameRate)), frameRateOriginal(this->frameRate) {
    SetFrames(std::move(frames));
    // The parameter `frames` has been moved from and hides the member, hence `this`.
    currentAnimFrame = this->frames.empty() ? nullptr : this->frames[0];
}

// Leaves currentFrame and currentAnimFrame alone, so the caller must point them at the new list.
// Update does not notice a trigger text changed on a frame later until the flags are rebuilt.
void V_Skeleton_Anim::SetFrames(std::vector<FramePtr> newFrames) {
    frames = std::move(newFrames);
    framesLength = static_cast<int>(frames.size());
    hasAnimFrameTrigger.assign(frames.size(), false);
    for (std::size_t i = 0; i < frames.size(); ++i) hasAnimFrameTrigger[i] = !frames[i]->trigger.empty();
}

void V_Skeleton_Anim::Update(float deltaTime) {
    if (framesLength == 0) return;
    frameTimer -= deltaTime;
    // A long step catches up frame by frame: with a rate of 0.1, a timer at 0 and a step of 0.25,
    // the timer goes -0.25, -0.15, -0.05, 0.05 and three frames are entered.
    while (frameTimer < 0.0f) {
        if (!canLoop && looped) return;
        currentFrame += 1;
        frameTimer += frameRate;
        if (currentFrame >= framesLength) {
            currentFrame = 0;
            looped = true;
        }
        currentAnimFrame = frames[currentFrame];
        if (hasAnimFrameTrigger[currentFrame] && onAnimTrigger) onAnimTrigger(currentAnimFrame->trigger);
        // Completion is reported on entering the last frame, not when its time is up; a one-frame
        // track reports it at each advance.
        if (currentFrame >= framesLength - 1) {
            if (!canLoop) {
                looped = true;
                // With a callback the loop goes on, so the callback may restart the track and use
                // the remaining time; otherwise the test at the top stops it.
                if (!onAnimComplete) return;
            }
            if (onAnimComplete) onAnimComplete(*this);
        }
    }
}

namespace {
// The frame step in progress (0 outside any) and the last one handed out. Main thread only.
unsigned currentStep = 0;
unsigned lastStep = 0;
}  // namespace

// A rising counter gives a nested step its own number: inside step 1 a new step is 2, and its end
// puts 1 back.
V_Skeleton_Anim::FrameStep::FrameStep() : outer(currentStep) { currentStep = ++lastStep; }
V_Skeleton_Anim::FrameStep::~FrameStep() { currentStep = outer; }

void V_Skeleton_Anim::UpdateInStep(float deltaTime) {
    if (currentStep != 0) {
        // The first caller in a step sets the time used; later ones are ignored.
        if (steppedIn == currentStep) return;
        steppedIn = currentStep;
    }
    Update(deltaTime);
}

void V_Skeleton_Anim::Reset() {
    currentFrame = 0;
    currentAnimFrame = frames.empty() ? nullptr : frames[0];
    looped = false;
}

// Update fires triggers only for frames it moves onto, so the trigger of the starting frame needs
// this call.
void V_Skeleton_Anim::TestFirstFrameTrigger() {
    if (currentFrame < 0 || currentFrame >= framesLength) return;
    if (!frames[currentFrame]->trigger.empty() && onAnimTrigger) onAnimTrigger(frames[currentFrame]->trigger);
}

void V_Skeleton_Anim::SetFrameRateMod(float mod) {
    // A modifier of 0 or less clamps too: it would leave a duration of 0, infinity or below 0.
    float rate = frameRate / mod;
    // ClampFrameRate lets infinity through, so a modifier of 0 is caught here. Calls stack: from
    // 0.1, a modifier of 2 gives 0.05, then 0.025.
    frameRate = std::isinf(rate) ? MIN_FRAME_RATE : ClampFrameRate(rate);
}

std::vector<std::string> V_Skeleton_Anim::GetTriggerList() const {
    std::vector<std::string> list;
    for (const FramePtr& f : frames)
        if (!f->trigger.empty()) list.push_back(f->trigger);
    return list;
}

std::vector<std::shared_ptr<UVType>> V_Skeleton_Anim::GetFrameUVTypeList() const {
    std::vector<std::shared_ptr<UVType>> list;
    for (const FramePtr& f : frames) list.push_back(f->uvType);
    return list;
}

bool V_Skeleton_Anim::IsBodyPartPointer() const {
    return bodyPart.preset == BodyPart::Pointer_1 || bodyPart.preset == BodyPart::Pointer_2 ||
           bodyPart.preset == BodyPart::Pointer_3;
}

bool V_Skeleton_Anim::HasVariableSortingOrder() const {
    if (defaultHasVariableSortingOrder) return true;
    for (const FramePtr& f : frames)
        if (f->sortingOrder != frames[0]->sortingOrder) return true;
    return false;
}

void V_Skeleton_Anim::SetAllFramesSortingOrder(int sortingOrder) {
    // Writes into the frame objects, so tracks sharing them through Clone change too.
    for (const FramePtr& f : frames) f->sortingOrder = sortingOrder;
}

std::shared_ptr<V_Skeleton_Anim> V_Skeleton_Anim::Clone() const {
    // The constructor starts the copy at frame 0 with default flags and no callbacks.
    return std::make_shared<V_Skeleton_Anim>(frames, bodyPart, frameRate);
}

void V_Skeleton_Anim::RestartFrom(const V_Skeleton_Anim& source) {
    for (std::size_t i = 0; i < frames.size(); ++i) hasAnimFrameTrigger[i] = !frames[i]->trigger.empty();
    currentAnimFrame = frames.empty() ? nullptr : frames[0];
    canLoop = true;
    looped = false;
    currentFrame = 0;
    frameTimer = 0.0f;
    frameRate = frameRateOriginal = ClampFrameRate(source.frameRate);
    useUnscaledTime = false;
    defaultHasVariableSortingOrder = false;
    onAnimComplete = nullptr;
    // Step numbers start at 1, so 0 lets the track advance in the current step, as a new clone
    // could.
    steppedIn = 0;
}

std::shared_ptr<V_Skeleton_Anim> V_Skeleton_Anim::CloneDeep() const {
    std::vector<FramePtr> copies;
    copies.reserve(frames.size());
    for (const FramePtr& f : frames) copies.push_back(f->Clone());
    return std::make_shared<V_Skeleton_Anim>(std::move(copies), bodyPart, frameRate);
}

std::shared_ptr<V_Skeleton_Anim> V_Skeleton_Anim::CloneOnlyKeyframes() const {
    return std::make_shared<V_Skeleton_Anim>(CloneKeyframes(), bodyPart, frameRate);
}

std::vector<V_Skeleton_Anim::FramePtr> V_Skeleton_Anim::GetKeyframes() const {
    std::vector<FramePtr> keyframes;
    for (const FramePtr& f : frames)
        if (f->IsKeyframe()) keyframes.push_back(f);
    return keyframes;
}

std::vector<V_Skeleton_Anim::FramePtr> V_Skeleton_Anim::CloneKeyframes() const {
    std::vector<FramePtr> keyframes;
    for (const FramePtr& f : frames)
        if (f->IsKeyframe()) keyframes.push_back(f->Clone());
    return keyframes;
}

void V_Skeleton_Anim::RemakeTween() {
    std::vector<FramePtr> keyframes = GetKeyframes();
    for (const FramePtr& k : keyframes) k->RefreshVertices();
    FramePtr shown = currentAnimFrame;
    SetFrames(V_Skeleton_Frame::Smooth(keyframes));
    currentFrame = 0;
    // Finds the shown keyframe again by pointer, since its index can shift when the in-between
    // frames change; if an in-between frame was shown, frame 0 takes its place.
    for (int i = 0; i < framesLength; ++i)
        if (frames[i] == shown && shown->IsKeyframe()) currentFrame = i;
    currentAnimFrame = frames.empty() ? nullptr : frames[currentFrame];
}

void V_Skeleton_Anim::SetKeyframes(std::vector<FramePtr> keyframes, const FramePtr& current) {
    SetFrames(std::move(keyframes));
    // Set before RemakeTween, which looks for this frame in the new list; null leads to frame 0.
    currentAnimFrame = current;
    RemakeTween();
}

int V_Skeleton_Anim::KeyframeIndexOfCurrent() const {
    std::vector<FramePtr> keyframes = GetKeyframes();
    for (std::size_t i = 0; i < keyframes.size(); ++i)
        if (keyframes[i] == currentAnimFrame) return static_cast<int>(i);
    return -1;
}

void V_Skeleton_Anim::AddKeyframe() {
    std::vector<FramePtr> keyframes = GetKeyframes();
    if (keyframes.empty()) return;
    int index = KeyframeIndexOfCurrent();
    FramePtr added;
    // With no keyframe shown, the last one is copied to the end. Otherwise the copy follows the
    // shown one: with B shown, A B C becomes A B B' C.
    if (index < 0) {
        added = keyframes.back()->CloneNew();
        keyframes.push_back(added);
    } else {
        added = currentAnimFrame->CloneNew();
        keyframes.insert(keyframes.begin() + index + 1, added);
    }
    SetKeyframes(std::move(keyframes), added);
}

void V_Skeleton_Anim::AddKeyframeFirstToEnd() {
    std::vector<FramePtr> keyframes = GetKeyframes();
    if (keyframes.empty()) return;
    FramePtr added = keyframes.front()->CloneNew();
    keyframes.push_back(added);
    SetKeyframes(std::move(keyframes), added);
}

void V_Skeleton_Anim::DeleteKeyframe() {
    int index = KeyframeIndexOfCurrent();
    std::vector<FramePtr> keyframes = GetKeyframes();
    // The last remaining keyframe is kept, so the track does not become empty.
    if (index < 0 || keyframes.size() < 2) return;
    keyframes.erase(keyframes.begin() + index);
    SetKeyframes(std::move(keyframes), nullptr);
}

void V_Skeleton_Anim::ModifyFrameCount(int n) {
    currentAnimFrame->frameCount = n;
    RemakeTween();
}

void V_Skeleton_Anim::MoveKeyframeLeft() {
    int index = KeyframeIndexOfCurrent();
    std::vector<FramePtr> keyframes = GetKeyframes();
    // Covers both -1, no keyframe shown, and 0, nothing to the left.
    if (index <= 0) return;
    std::swap(keyframes[index], keyframes[index - 1]);
    SetKeyframes(std::move(keyframes), currentAnimFrame);
}

void V_Skeleton_Anim::MoveKeyframeRight() {
    int index = KeyframeIndexOfCurrent();
    std::vector<FramePtr> keyframes = GetKeyframes();
    if (index < 0 || index + 1 >= static_cast<int>(keyframes.size())) return;
    std::swap(keyframes[index], keyframes[index + 1]);
    SetKeyframes(std::move(keyframes), currentAnimFrame);
}

void V_Skeleton_Anim::RemoveKeyframesExceptFirst() {
    std::vector<FramePtr> keyframes = GetKeyframes();
    if (keyframes.empty()) return;
    FramePtr first = keyframes[0];
    keyframes.resize(1);
    SetKeyframes(std::move(keyframes), first);
}

void V_Skeleton_Anim::SelectFrame(int index) {
    if (index < 0 || index >= framesLength) return;
    currentFrame = index;
    currentAnimFrame = frames[index];
}

void V_Skeleton_Anim::SelectKeyframeRight() {
    // Without a keyframe the loop below would not end; with just one there is nowhere to go.
    if (GetKeyframes().size() < 2) return;
    int i = currentFrame;
    do {
        i = (i + 1) % framesLength;
    } while (!frames[i]->IsKeyframe());
    SelectFrame(i);
}

void V_Skeleton_Anim::SelectKeyframeLeft() {
    if (GetKeyframes().size() < 2) return;
    int i = currentFrame;
    do {
        // Adding framesLength keeps the index from going negative: with 5 frames, 0 leads to 4.
        i = (i - 1 + framesLength) % framesLength;
    } while (!frames[i]->IsKeyframe());
    SelectFrame(i);
}

}  // namespace V_AnimationSystem
