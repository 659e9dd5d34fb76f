/*
 * Gives graphics their rectangle, final colour and screen placement, which the derived classes'
 * Submit draws with.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// Called for its side effect: an object without a rectangle gets one at creation.
void Graphic::OnCreate() { Rect(); }

RectTransform& Graphic::Rect() const {
    if (rect == nullptr) rect = Owner().GetComponent<RectTransform>();
    if (rect == nullptr) rect = Owner().AddComponent<RectTransform>();
    return *rect;
}

Color Graphic::DrawColor(float alpha) const {
    Color c = color * tint;
    c.a *= alpha;
    return c;
}

Affine2D Graphic::ScreenPlacement(const UiDrawContext& ctx) const {
    return ctx.worldToScreen * Affine2D::FromTransform(GetTransform());
}

}  // namespace Engine
