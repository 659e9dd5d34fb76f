/*
 * Builds and edits the frames of a skeletal animation, keeping the four corners of each frame's
 * quad precomputed. Both builders compute the corners, and the setters for rotation, size, scale
 * and pivot recompute them, so code that writes those public fields directly must call
 * RefreshVertices itself. Smooth expands keyframes into a full sequence, with GetSmoothFrame
 * making the in-between frames.
 */
#include "game/animation/V_Skeleton_Frame.h"

#include <cmath>

#include "engine/core/MathUtil.h"

namespace V_AnimationSystem {
namespace {
// A turn about z by `degrees`, applied as a rotation quaternion built from Euler angles applies it.
struct RotationZ {
    explicit RotationZ(float degrees) {
        // The half angle yields zz = 1 - cos and wz = sin of the full angle. For 90 degrees qz and
        // qw are about 0.707, so zz and wz are about 1 and (1, 0) turns to (0, 1).
        float half = degrees * Engine::MathUtil::DEG_TO_RAD * 0.5f;
        float qz = std::sin(half), qw = std::cos(half);
        float z2 = qz * 2.0f;
        zz = qz * z2;
        wz = qw * z2;
    }
    Engine::Vector3 operator()(float x, float y) const { return {(1.0f - zz) * x - wz * y, wz * x + (1.0f - zz) * y, 0.0f}; }
    float zz, wz;
};

// Aiming re-turns every frame of an animation to nearly always the same few angles: the last turn is
// kept so that runs of frames at one angle share its sine and cosine.
const RotationZ& TurnFor(float degrees) {
    // The starting pair agrees: 0 degrees and a turn built from 0. The returned reference is
    // overwritten by the next call on this thread with another angle.
    thread_local float lastDegrees = 0.0f;
    thread_local RotationZ last(0.0f);
    if (degrees != lastDegrees) {
        last = RotationZ(degrees);
        lastDegrees = degrees;
    }
    return last;
}

// n must not be zero; Smooth only gets here with 3 or more.
Engine::Vector3 StepVector(Engine::Vector3 a, Engine::Vector3 b, float n, float j) {
    return {a.x + (b.x - a.x) / n * j, a.y + (b.y - a.y) / n * j, a.z + (b.z - a.z) / n * j};
}

float StepFloat(float a, float b, float n, float j) { return a + (b - a) / n * j; }
}  // namespace

void V_Skeleton_Frame::SetOffsets(const Offsets& offsets) {
    v00offset = offsets.v00, v01offset = offsets.v01, v10offset = offsets.v10, v11offset = offsets.v11;
}

std::shared_ptr<V_Skeleton_Frame> V_Skeleton_Frame::Loaded(int frameCount, Engine::Vector3 pos, float size, float rot,
                                                           std::string trigger, std::shared_ptr<UVType> uvType,
                                                           float scaleX, float scaleY, int sortingOrder,
                                                           Engine::Vector2 pivot, const Offsets& offsets) {
    auto f = std::make_shared<V_Skeleton_Frame>();
    f->frameCount = frameCount;
    f->pos = f->basePosition = pos;
    f->size = size;
    f->rot = f->baseRotation = rot;
    f->trigger = std::move(trigger);
    f->scaleX = scaleX;
    f->scaleY = scaleY;
    f->sortingOrder = f->baseSortingOrder = sortingOrder;
    f->pivot = pivot;
    f->SetOffsets(offsets);
    f->RefreshVertices();  // before the rectangle is known: height ratio 1
    f->uvType = std::move(uvType);
    return f;
}

std::shared_ptr<V_Skeleton_Frame> V_Skeleton_Frame::Copied(int frameCount, Engine::Vector3 pos, float rot,
                                                           std::string trigger, std::shared_ptr<UVType> uvType,
                                                           float size, float scaleX, float scaleY, int sortingOrder,
                                                           Engine::Vector2 pivot, const Offsets& offsets) {
    auto f = std::make_shared<V_Skeleton_Frame>();
    f->frameCount = frameCount;
    f->pos = f->basePosition = pos;
    f->rot = f->baseRotation = rot;
    f->trigger = std::move(trigger);
    f->uvType = std::move(uvType);
    f->size = size;
    f->scaleX = scaleX;
    f->scaleY = scaleY;
    f->sortingOrder = sortingOrder;
    f->pivot = pivot;
    f->SetOffsets(offsets);
    f->RefreshVertices();
    return f;
}

void V_Skeleton_Frame::SetNewRotation(float r) {
    rot = r;
    RefreshVertices();
}

void V_Skeleton_Frame::ApplyBonusRotation(float bonus) {
    // Adds to the base, not to the current rotation, so bonuses do not pile up: with base 30, a
    // bonus of 15 applied twice still gives 45.
    rot = baseRotation + bonus;
    RefreshVertices();
}

void V_Skeleton_Frame::ResetBonusRotation() {
    rot = baseRotation;
    RefreshVertices();
}

void V_Skeleton_Frame::SetNewSize(float s) {
    size = s;
    RefreshVertices();
}

void V_Skeleton_Frame::SetScaleX(float x) {
    scaleX = x;
    RefreshVertices();
}

void V_Skeleton_Frame::SetScaleY(float y) {
    scaleY = y;
    RefreshVertices();
}

void V_Skeleton_Frame::SetPivot(Engine::Vector2 p) {
    pivot = p;
    RefreshVertices();
}

// w and hh are half extents: size 10, scale 1, height ratio 2 and pivot (0, 0) give corners at x
// ±10 and y ±20. The pivot shifts the quad in units of those halves, so a pivot y of -1 puts the
// bottom edge at 0. The turn comes last, about the frame's own origin; pos and the corner offsets
// are added when the mesh is built.
void V_Skeleton_Frame::RefreshVertices() {
    float h = uvType ? uvType->GetHeightRatio() : 1.0f;
    float w = size * scaleX;
    float hh = h * size * scaleY;
    float px = pivot.x, py = pivot.y;
    const RotationZ& turn = TurnFor(rot);
    v00 = turn(-w - w * px, -hh - hh * py);
    v01 = turn(-w - w * px, hh - hh * py);
    v10 = turn(w - w * px, -hh - hh * py);
    v11 = turn(w - w * px, hh - hh * py);
}

void V_Skeleton_Frame::SetUVTypeCoords(Engine::Vector2 c00, Engine::Vector2 c01, Engine::Vector2 c10, Engine::Vector2 c11) {
    // Matches the vertex order AddSquare writes; another order would distort the sprite on its
    // quad. A uvType must be set.
    uvType->uvs = {c01, c11, c00, c10};
}

void V_Skeleton_Frame::SetUVTypeCoords(float x0, float x1, float y0, float y1) {
    uvType->uvs = {{x0, y1}, {x1, y1}, {x0, y0}, {x1, y0}};
}

std::shared_ptr<V_Skeleton_Frame> V_Skeleton_Frame::Clone() const {
    return Copied(frameCount, pos, rot, trigger, uvType, size, scaleX, scaleY, sortingOrder, pivot, GetOffsets());
}

std::shared_ptr<V_Skeleton_Frame> V_Skeleton_Frame::CloneNew() const {
    return Copied(0, pos, rot, trigger, uvType, size, scaleX, scaleY, sortingOrder, pivot, GetOffsets());
}

std::vector<std::shared_ptr<V_Skeleton_Frame>> V_Skeleton_Frame::Smooth(
    const std::vector<std::shared_ptr<V_Skeleton_Frame>>& keyframes) {
    std::vector<std::shared_ptr<V_Skeleton_Frame>> frames;
    if (keyframes.empty()) return frames;
    // Keyframes go in by pointer, so editing one in the result edits the caller's as well.
    frames.push_back(keyframes[0]);
    for (std::size_t k = 1; k < keyframes.size(); ++k) {
        const V_Skeleton_Frame& prev = *keyframes[k - 1];
        const V_Skeleton_Frame& key = *keyframes[k];
        // A key with frameCount 5 gets three generated frames before it; a count of 2 or less gets
        // none.
        for (int j = 1; j <= key.frameCount - 2; ++j) frames.push_back(GetSmoothFrame(prev, key, j));
        frames.push_back(keyframes[k]);
    }
    return frames;
}

std::shared_ptr<V_Skeleton_Frame> V_Skeleton_Frame::GetSmoothFrame(const V_Skeleton_Frame& p, const V_Skeleton_Frame& k,
                                                                   int index) {
    float n = static_cast<float>(k.frameCount);
    float j = static_cast<float>(index);
    Offsets offsets{StepVector(p.v00offset, k.v00offset, n, j), StepVector(p.v01offset, k.v01offset, n, j),
                    StepVector(p.v10offset, k.v10offset, n, j), StepVector(p.v11offset, k.v11offset, n, j)};
    // The -1 makes IsKeyframe false. Rectangle, sorting order and pivot come from the previous
    // key, so they switch only at the next key. Rotation is blended as a plain number, not along
    // the shorter arc: from 350 to 10 with n = 5, index 1 gives 282.
    return Copied(-1, StepVector(p.pos, k.pos, n, j), StepFloat(p.rot, k.rot, n, j), "", p.uvType,
                  StepFloat(p.size, k.size, n, j), StepFloat(p.scaleX, k.scaleX, n, j), StepFloat(p.scaleY, k.scaleY, n, j),
                  p.sortingOrder, p.pivot, offsets);
}

}  // namespace V_AnimationSystem
