/*
 * Builds a text style from the component's fields on each submit and queues the text at the
 * object's transform.
 */
#include "engine/render/WorldText.h"

namespace Engine {

TextStyle WorldText::Style() const {
    TextStyle style;
    style.fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    style.size = static_cast<float>(fontSize) * characterSize * WORLD_UNITS_PER_FONT_SIZE;
    style.color = color;
    style.anchor = anchor;
    style.alignment = alignment;
    style.lineSpacing = lineSpacing;
    return style;
}

void WorldText::Submit(RenderQueue& queue) {
    if (text.empty()) return;
    SubmitText(queue, Style(), text, Affine2D::FromTransform(GetTransform()), sortingOrder, material.get());
}

}  // namespace Engine
