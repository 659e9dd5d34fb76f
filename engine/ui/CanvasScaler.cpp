/*
 * Computes the pixels per canvas unit for each scale mode, with a small positive floor because
 * callers divide by the result.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
constexpr float MIN_FACTOR = 1e-4f;
}

float CanvasScaler::ScaleFactor(Vector2 screenPixels) const {
    if (mode == CanvasScaleMode::ConstantPixelSize) return std::max(scaleFactor, MIN_FACTOR);
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenPixels.x <= 0.0f || screenPixels.y <= 0.0f)
        return 1.0f;
    if (mode == CanvasScaleMode::MatchByAspect) {
        Vector2 reference = referenceResolution;
        // Example: a 1080×2340 screen turns 1920×1080 into 1080×1920; the ratios are 1 and about
        // 1.22, and the smaller keeps the whole reference visible.
        if ((screenPixels.x < screenPixels.y) != (reference.x < reference.y)) reference = {reference.y, reference.x};
        return std::max(std::min(screenPixels.x / reference.x, screenPixels.y / reference.y), MIN_FACTOR);
    }
    // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at match 0.5
    // give 1, where a plain average gives 1.25.
    float logWidth = std::log2(screenPixels.x / referenceResolution.x);
    float logHeight = std::log2(screenPixels.y / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::max(std::exp2(logWidth + (logHeight - logWidth) * match), MIN_FACTOR);
}

}  // namespace Engine
