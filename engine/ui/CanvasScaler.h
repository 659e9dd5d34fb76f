#pragma once
// How many screen pixels one canvas unit covers.
//   ConstantPixelSize   a fixed factor
//   ScaleWithScreenSize the screen compared with a reference resolution: the logarithmic blend of the
//                       width ratio and the height ratio by `matchWidthOrHeight` (0 width, 1 height),
//                       so a 3840×2160 screen doubles a 1920×1080 layout whatever the blend.
//   MatchByAspect       the reference turned to the screen's orientation (1920×1080 reads 1080×1920
//                       on a portrait screen), then matched by width on screens narrower than it and
//                       by height on wider ones: the canvas always holds the whole reference, so a
//                       layout made for it is never cut off, and the extra room goes to the long side.

#include "engine/core/Vector2.h"

namespace Engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, MatchByAspect };

struct CanvasScaler {
    static constexpr Vector2 DEFAULT_REFERENCE{1920.0f, 1080.0f};

    CanvasScaleMode mode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution = DEFAULT_REFERENCE;
    float matchWidthOrHeight = 0.0f;  // ScaleWithScreenSize only
    float scaleFactor = 1.0f;  // ConstantPixelSize only

    // The factor for a screen (or camera viewport) of this size in pixels; never 0 or negative.
    float ScaleFactor(Vector2 screenPixels) const;
};

}  // namespace Engine
