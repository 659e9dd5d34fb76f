/*
 * Turns anchors, pivot, anchored position and size delta into a local rectangle and a Transform
 * position. Sizes are worked out on demand: Rect asks ParentRect, which asks the parent's Rect,
 * and so on up the hierarchy. Positions are stored: ApplyLayout writes the Transform and remembers
 * what it wrote in appliedLocal, so a later difference between the two counts as a move made by
 * other code. The setters go through Change, which keeps that bookkeeping right.
 */
#include "engine/ui/RectTransform.h"

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {
namespace {

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 Scale2(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

void RectTransform::OnCreate() { ApplyLayout(); }

// Looks at the direct parent alone: a parent without a RectTransform ends the chain, even if an
// object further up has one.
RectTransform* RectTransform::ParentRectTransform() const {
    Transform* parent = GetTransform().Parent();
    return parent != nullptr ? parent->Owner().GetComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::ParentRect() const {
    RectTransform* parent = ParentRectTransform();
    if (parent == nullptr) return UiRect{};
    UiRect rect = parent->Rect();
    if (!safeArea || !parent->drivenByCanvas) return rect;
    const Canvas* canvas = parent->Owner().GetComponent<Canvas>();
    if (canvas == nullptr) return rect;
    // The canvas covers the whole screen: its safe part is the screen's safe area in canvas units.
    float units = 1.0f / canvas->ScaleFactor();
    ScreenRect safe = Screen::SafeArea();
    // With a screen 1000 pixels wide, a safe area at x 50 with width 900 and a scale factor of 2,
    // low.x and high.x are both 25 canvas units.
    Vector2 low{safe.x * units, safe.y * units};
    Vector2 high{(static_cast<float>(Screen::Width()) - safe.x - safe.width) * units,
                 (static_cast<float>(Screen::Height()) - safe.y - safe.height) * units};
    return {rect.min + low, rect.size - low - high};
}

UiRect RectTransform::Rect() const {
    UiRect parent = ParentRect();
    Vector2 anchorBox = Scale2(parent.size, anchorMax - anchorMin);
    // A negative sizeDelta insets a stretched rectangle: parent width 800, anchors 0 to 1 and
    // sizeDelta -40 give 760, and a pivot of 0.5 puts min.x at -380.
    Vector2 size = anchorBox + sizeDelta;
    return {Scale2(-pivot, size), size};
}

// The point anchoredPosition is measured from, in the parent's space. For a parent spanning x -400
// to 400, anchors 0 to 1 and pivot 0 give -400, and pivot 1 gives 400.
Vector2 RectTransform::AnchorReference() const {
    UiRect parent = ParentRect();
    Vector2 boxMin = parent.min + Scale2(parent.size, anchorMin);
    Vector2 boxMax = parent.min + Scale2(parent.size, anchorMax);
    return Lerp2(boxMin, boxMax, pivot);
}

Vector2 RectTransform::AnchoredPosition() const {
    // Before the first write appliedLocal means nothing, so the stored value is returned as it is.
    if (!applied || drivenByCanvas) return anchoredPosition;
    Vector3 local = GetTransform().LocalPosition();
    return anchoredPosition + Vector2{local.x - appliedLocal.x, local.y - appliedLocal.y};
}

void RectTransform::ApplyLayout() {
    if (drivenByCanvas) return;
    Transform& transform = GetTransform();
    Vector3 local = transform.LocalPosition();
    // Must come before the Transform is overwritten, or a direct move since the last write would
    // be lost.
    anchoredPosition = AnchoredPosition();
    Vector2 place = AnchorReference() + anchoredPosition;
    transform.SetLocalPosition({place.x, place.y, local.z});
    appliedLocal = place;
    applied = true;
}

// If the Transform was moved by 5 and the first layout pass were left out, setting the anchored
// position to 20 would end at 25.
void RectTransform::Change(Vector2& field, Vector2 value) {
    ApplyLayout();  // takes over direct moves of the Transform first, so only this change counts
    field = value;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vector2 value) { Change(anchoredPosition, value); }
void RectTransform::SetAnchorMin(Vector2 value) { Change(anchorMin, value); }
void RectTransform::SetAnchorMax(Vector2 value) { Change(anchorMax, value); }
void RectTransform::SetPivot(Vector2 value) { Change(pivot, value); }
void RectTransform::SetSizeDelta(Vector2 value) { Change(sizeDelta, value); }

void RectTransform::WorldCorners(Vector2 (&corners)[4]) const {
    UiRect r = Rect();
    const Transform& t = GetTransform();
    Vector2 max = r.Max();
    Vector2 local[4] = {r.min, {max.x, r.min.y}, max, {r.min.x, max.y}};
    for (int i = 0; i < 4; ++i) {
        Vector3 w = t.TransformPoint({local[i].x, local[i].y, 0.0f});
        corners[i] = {w.x, w.y};
    }
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    // The object's own world z puts the point at its depth before the inverse transform; local z
    // is then ignored.
    Vector3 local = GetTransform().InverseTransformPoint({world.x, world.y, GetTransform().Position().z});
    return Rect().Contains({local.x, local.y});
}

}  // namespace Engine
