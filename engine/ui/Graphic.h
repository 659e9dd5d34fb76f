#pragma once
// The base of everything a canvas draws (images, texts, canvas meshes): a colour, whether it catches
// pointer presses, and a tint that buttons set for their hover and press looks. Drawn colour =
// colour × tint × the opacity of the enclosing canvas groups. One graphic per object.

#include "engine/core/Color.h"
#include "engine/render/Affine2D.h"
#include "engine/scene/Component.h"

namespace Engine {

class RenderQueue;
class RectTransform;

// Where a graphic draws this frame.
struct UiDrawContext {
    RenderQueue& queue;
    Affine2D worldToScreen;  // the canvas's world plane to screen pixels
    int sortingOrder;
    float alpha;  // product of the canvas groups above
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    Color Tint() const { return tint; }
    void SetTint(Color value) { tint = value; }
    // colour × tint, with the opacity `alpha` applied.
    Color DrawColor(float alpha) const;

    // The object's rectangle (added when the object has none).
    RectTransform& Rect() const;
    // Screen placement of this object's local space.
    Affine2D ScreenPlacement(const UiDrawContext& ctx) const;

    virtual void Submit(UiDrawContext& ctx) = 0;

    void OnCreate() override;

private:
    mutable RectTransform* rect = nullptr;
    Color tint = Color::White();
};

}  // namespace Engine
