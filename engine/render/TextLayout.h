#pragma once
// Lays out text (UTF-8, lines split at '\n') and submits its glyph quads, in any space: world texts
// use world units, UI texts canvas pixels.
//
// `size` is the height of one line of text (ascent + descent) in the target space. The anchor names
// the point of the text block placed at the origin; the alignment places lines within the block.

#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Font.h"
#include "engine/render/RenderQueue.h"

namespace Engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextAlignment { Left, Center, Right };

struct TextStyle {
    FontStyle fontStyle = FontStyle::Normal;
    float size = 1.0f;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.0f;
};

// The laid-out block's rectangle relative to the origin (before `placement`).
struct TextBlock {
    Vector2 min;
    Vector2 max;
    int lines = 0;
    int glyphs = 0;  // visible glyph quads
};

// Measures without drawing.
TextBlock MeasureText(const TextStyle& style, std::string_view text);

// Submits one quad per visible glyph, placed by `placement` (origin and axes of the text);
// `material` null: the font's material. Returns the block's rectangle.
TextBlock SubmitText(RenderQueue& queue, const TextStyle& style, std::string_view text, const Affine2D& placement,
                     int sortingOrder, const Material* material = nullptr);

}  // namespace Engine
