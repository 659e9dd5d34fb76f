/*
 * Builds a text style and a placement from the component's fields and submits them for drawing.
 * Both Style and AnchorPoint split the alignment number into a column (% 3) and a row (/ 3), so
 * they depend on TextAnchor being ordered row by row from the upper left.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

TextStyle Text::Style(float alpha) const {
    TextStyle style;
    style.fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    style.size = fontSize;
    style.color = DrawColor(alpha);
    style.anchor = alignment;
    int column = static_cast<int>(alignment) % 3;
    style.alignment = column == 0 ? TextAlignment::Left : column == 1 ? TextAlignment::Center : TextAlignment::Right;
    style.lineSpacing = lineSpacing;
    return style;
}

Vector2 Text::AnchorPoint() const {
    UiRect r = Rect().Rect();
    int index = static_cast<int>(alignment);
    float fx = static_cast<float>(index % 3) * 0.5f;
    // Y grows upwards while rows count downwards, hence the 1 minus. Index 7 is column 1, row 2,
    // which gives fx 0.5 and fy 0, the middle of the lower edge.
    float fy = 1.0f - static_cast<float>(index / 3) * 0.5f;  // rows: upper, middle, lower
    return {r.min.x + r.size.x * fx, r.min.y + r.size.y * fy};
}

void Text::Submit(UiDrawContext& ctx) {
    if (text.empty()) return;
    Vector2 at = AnchorPoint();
    // The translation is on the right, so the anchor point is applied in local space first and
    // then follows the object's placement.
    SubmitText(ctx.queue, Style(ctx.alpha), text, ScreenPlacement(ctx) * Affine2D::Translation(at.x, at.y), ctx.sortingOrder);
}

}  // namespace Engine
