/*
 * Recolours and layers pixel arrays in place. The tint functions change colour but not alpha, with
 * the masked ones sharing Blend for the weighting, while MergeColorArrays also changes alpha. When
 * two arrays differ in length, the pixels beyond the shorter one are left alone.
 */
#include "game/samples/guest/GuestPixels.h"

#include <algorithm>

namespace GuestPixels {

namespace {
// At w = 1 this is a plain multiply. With base 0.8, tint 0.5 and w 0.5 the goal is 0.4, and half
// the way there gives 0.6.
void Blend(Engine::Color& base, Engine::Color tint, float w) {
    base.r += (tint.r * base.r - base.r) * w;
    base.g += (tint.g * base.g - base.g) * w;
    base.b += (tint.b * base.b - base.b) * w;
}
}  // namespace

bool SameColor(Engine::Color a, Engine::Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // Allows for rounding only: one step of an 8-bit channel is about 1.5e-5 when squared, far
    // above the limit, so neighbouring shades stay different.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void TintColorArray(std::vector<Engine::Color>& base, Engine::Color tint) {
    for (Engine::Color& c : base) {
        c.r *= tint.r;
        c.g *= tint.g;
        c.b *= tint.b;
    }
}

void TintColorArraysInsideMask(std::vector<Engine::Color>& base, Engine::Color tint, const std::vector<Engine::Color>& mask) {
    std::size_t n = std::min(base.size(), mask.size());
    for (std::size_t i = 0; i < n; ++i)
        if (mask[i].a > 0) Blend(base[i], tint, mask[i].a);
}

void TintColorArraysInsideMask(std::vector<Engine::Color>& base, Engine::Color tint, const std::vector<Engine::Color>& mask,
                               Engine::Color maskColor) {
    std::size_t n = std::min(base.size(), mask.size());
    for (std::size_t i = 0; i < n; ++i)
        if (mask[i].a > 0 && SameColor(mask[i], maskColor)) Blend(base[i], tint, mask[i].a);
}

void MergeColorArrays(std::vector<Engine::Color>& base, const std::vector<Engine::Color>& overlay) {
    std::size_t n = std::min(base.size(), overlay.size());
    for (std::size_t i = 0; i < n; ++i) {
        float a = overlay[i].a;
        if (a <= 0) continue;
        // An opaque pixel is copied whole, alpha included, so nothing of the base is left.
        if (a >= 1) {
            base[i] = {overlay[i].r, overlay[i].g, overlay[i].b, a};
            continue;
        }
        base[i].r += (overlay[i].r - base[i].r) * a;
        base[i].g += (overlay[i].g - base[i].g) * a;
        base[i].b += (overlay[i].b - base[i].b) * a;
        // Alphas add up: 0.5 under an overlay of 0.25 becomes 0.75.
        base[i].a += a;
    }
}

}  // namespace GuestPixels
