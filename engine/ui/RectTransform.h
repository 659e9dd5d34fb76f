#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle.
//
//   anchorMin / anchorMax   corners of the anchor box, as fractions of the parent's rectangle
//   pivot                   the point of this rectangle (0…1 of its size) that is placed
//   anchoredPosition        where the pivot sits, from the pivot's point of the anchor box
//   sizeDelta               the rectangle's size minus the anchor box's size
//
// With `safeArea` set on a child of a root canvas the parent rectangle is the safe part of the screen
// (Screen::SafeArea: clear of notches and system bars) instead of the whole canvas.
//
// So with anchors (0, 0)…(1, 1) and sizeDelta (0, 0) the rectangle covers the parent exactly; with
// equal anchors sizeDelta is the plain size. Units are canvas units (reference pixels).
//
// The object's Transform holds the result: its local position is the pivot's place in the parent's
// space (relative to the parent's pivot). The UI system keeps both in step every frame, and code that
// moves the Transform directly moves the anchored position with it.

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

// A rectangle in some local space: lower-left corner and size.
struct UiRect {
    Vector2 min;
    Vector2 size;

    Vector2 Max() const { return min + size; }
    Vector2 Center() const { return min + size * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform : public Component {
    ROLLFIRE_COMPONENT(RectTransform)
public:
    bool safeArea = false;

    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    Vector2 AnchoredPosition() const;
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);

    // The rectangle in this object's own space (its pivot at the origin).
    UiRect Rect() const;
    // The parent rectangle this one is laid out in (in the parent's own space); a rectangle without a
    // parent rectangle is laid out in an empty one at the origin.
    UiRect ParentRect() const;
    RectTransform* ParentRectTransform() const;
    // The four corners in world space: lower-left, lower-right, upper-right, upper-left.
    void WorldCorners(Vector2 (&corners)[4]) const;
    // True when the world point lies inside the rectangle (rotation and scale included).
    bool ContainsWorldPoint(Vector2 world) const;

    // Writes the Transform's local position from the layout, first taking over any direct move of the
    // Transform since the last write. The UI system calls it parents first.
    void ApplyLayout();

    void OnCreate() override;

private:
    friend void RegisterUiComponents();
    friend class Canvas;

    Vector2 AnchorReference() const;
    void Change(Vector2& field, Vector2 value);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 appliedLocal;  // the local position last written, to notice direct moves
    bool applied = false;
    bool drivenByCanvas = false;  // a root canvas places its own Transform
};

}  // namespace Engine
