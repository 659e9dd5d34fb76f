#pragma once
// One frame of one body part: where the part's quad sits, how it is turned and sized, which sprite
// rectangle it shows, its draw order and an optional trigger. The quad's corners are computed when
// the frame is built or changed, never while it plays.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/animation/UVType.h"

namespace V_AnimationSystem {

class V_Skeleton_Frame {
public:
    static constexpr const char* VALID_TRIGGER_DIC = "abcdefghijklmnopqrstuvxywzABCDEFGHIJKLMNOPQRSTUVXYWZ0123456789_";

    struct Offsets {
        Engine::Vector3 v00, v01, v10, v11;
    };

    // Loading form: sets the base values too; corners use a height ratio of 1 until recomputed.
    static std::shared_ptr<V_Skeleton_Frame> Loaded(int frameCount, Engine::Vector3 pos, float size, float rot,
                                                    std::string trigger, std::shared_ptr<UVType> uvType, float scaleX,
                                                    float scaleY, int sortingOrder, Engine::Vector2 pivot,
                                                    const Offsets& offsets);
    // Copying form: the base sorting order stays 0; corners use the rectangle's height ratio.
    static std::shared_ptr<V_Skeleton_Frame> Copied(int frameCount, Engine::Vector3 pos, float rot, std::string trigger,
                                                    std::shared_ptr<UVType> uvType, float size, float scaleX,
                                                    float scaleY, int sortingOrder, Engine::Vector2 pivot,
                                                    const Offsets& offsets);

    void SetNewPos(Engine::Vector3 p) { pos = p; }
    void ApplyTemporaryPosition(Engine::Vector3 p) { pos = p; }
    void ApplyBonusPosition(Engine::Vector3 bonus) { pos = basePosition + bonus; }
    void ResetBonusPosition() { pos = basePosition; }
    Engine::Vector3 GetBasePosition() const { return basePosition; }

    void SetNewRotation(float r);
    void ApplyBonusRotation(float bonus);
    void ResetBonusRotation();
    float GetBaseRotation() const { return baseRotation; }

    void SetNewSize(float s);
    void SetScaleX(float x);
    void SetScaleY(float y);
    void SetPivot(Engine::Vector2 p);
    float GetSize() const { return size; }

    void ApplyBonusSortingOrder(int bonus) { sortingOrder = baseSortingOrder + bonus; }

    void RefreshVertices();

    const std::string& GetTrigger() const { return trigger; }
    void SetTrigger(std::string t) { trigger = std::move(t); }
    const std::shared_ptr<UVType>& GetUVType() const { return uvType; }
    bool IsKeyframe() const { return frameCount != -1; }

    // Rewrites the corners of the shared rectangle, seen by every frame that shows it.
    void SetUVTypeCoords(Engine::Vector2 v00, Engine::Vector2 v01, Engine::Vector2 v10, Engine::Vector2 v11);
    void SetUVTypeCoords(float x0, float x1, float y0, float y1);

    // Current values become the clone's base values; the rectangle is shared.
    std::shared_ptr<V_Skeleton_Frame> Clone() const;
    // The same as a new keyframe (frame count 0).
    std::shared_ptr<V_Skeleton_Frame> CloneNew() const;

    // Keyframes plus generated in-between frames.
    static std::vector<std::shared_ptr<V_Skeleton_Frame>> Smooth(const std::vector<std::shared_ptr<V_Skeleton_Frame>>& keyframes);
    static std::shared_ptr<V_Skeleton_Frame> GetSmoothFrame(const V_Skeleton_Frame& prevFrame, const V_Skeleton_Frame& frame,
                                                            int index);

    std::string Save() const;
    static std::shared_ptr<V_Skeleton_Frame> Load(const std::string& save);

    int frameCount = 0;
    Engine::Vector3 pos;
    Engine::Vector3 basePosition;
    Engine::Vector2 pivot;
    Engine::Vector3 v00, v01, v10, v11;
    Engine::Vector3 v00offset, v01offset, v10offset, v11offset;
    float rot = 0.0f;
    float baseRotation = 0.0f;
    std::string trigger;
    std::shared_ptr<UVType> uvType;
    float size = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int sortingOrder = 0;
    int baseSortingOrder = 0;

    Offsets GetOffsets() const { return {v00offset, v01offset, v10offset, v11offset}; }

private:
    void SetOffsets(const Offsets& offsets);
};

}  // namespace V_AnimationSystem
