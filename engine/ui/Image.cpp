#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/RenderQueue.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Cuts [lo, hi] (and its texture range) to the filled fraction, from the low or the high end.
void CutAxis(float& lo, float& hi, float& uvLo, float& uvHi, float amount, bool fromHigh) {
    if (fromHigh) {
        lo = hi - (hi - lo) * amount;
        uvLo = uvHi - (uvHi - uvLo) * amount;
    } else {
        hi = lo + (hi - lo) * amount;
        uvHi = uvLo + (uvHi - uvLo) * amount;
    }
}

// Where the ray from the centre at `turn` (fractions of a full turn clockwise from up) leaves the
// unit square.
Vector2 SquareEdge(float turn) {
    float angle = turn * 6.2831853f;
    float dx = std::sin(angle), dy = std::cos(angle);
    float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * reach, 0.5f + dy * reach};
}

}  // namespace

int Image::RadialQuads(float amount, bool anticlockwise, Vector2 (&quads)[4][4]) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    // Clockwise from up: the edge midpoints and the corners each quarter passes.
    static constexpr Vector2 STARTS[4] = {{0.5f, 1}, {1, 0.5f}, {0.5f, 0}, {0, 0.5f}};
    static constexpr Vector2 CORNERS[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    int count = 0;
    for (int k = 0; k < 4 && amount > k * 0.25f; ++k) {
        float end = std::min(amount, (k + 1) * 0.25f);
        Vector2 edge = SquareEdge(end);
        Vector2* q = quads[count++];
        q[0] = {0.5f, 0.5f};
        q[1] = STARTS[k];
        // Past the corner the quarter is a quad, before it a triangle.
        q[2] = end - k * 0.25f > 0.125f ? CORNERS[k] : edge;
        q[3] = edge;
    }
    if (anticlockwise)
        for (int i = 0; i < count; ++i) {
            for (Vector2& p : quads[i]) p.x = 1.0f - p.x;
            std::swap(quads[i][1], quads[i][3]);  // keeps the corners' winding
        }
    return count;
}

bool Image::DrawnArea(Vector2& min, Vector2& max, Vector2& uv0, Vector2& uv1) const {
    UiRect r = Rect().Rect();
    min = r.min;
    max = r.Max();
    const SpriteRef& s = ActiveSprite();
    uv0 = s ? s->Uv0() : Vector2{0, 0};
    uv1 = s ? s->Uv1() : Vector2{1, 1};
    if (imageType != ImageType::Filled) return true;
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return false;
    if (fillMethod == FillMethod::Radial360) return true;  // the pie is cut when drawn
    if (fillMethod == FillMethod::Horizontal) CutAxis(min.x, max.x, uv0.x, uv1.x, amount, fillOrigin == 1);
    else CutAxis(min.y, max.y, uv0.y, uv1.y, amount, fillOrigin == 1);
    return true;
}

void Image::Submit(UiDrawContext& ctx) {
    Vector2 min, max, uv0, uv1;
    if (!DrawnArea(min, max, uv0, uv1)) return;
    Affine2D placement = ScreenPlacement(ctx);
    Color c = DrawColor(ctx.alpha);
    const SpriteRef& s = ActiveSprite();
    const Material& m = material ? *material : *Material::DefaultSprite();
    // Each corner in the unit square of the drawn area, placed and textured by interpolation.
    auto addQuad = [&](const Vector2 (&unit)[4]) {
        Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            Vector2 p = placement.Apply({min.x + (max.x - min.x) * unit[i].x, min.y + (max.y - min.y) * unit[i].y});
            v[i].x = p.x;
            v[i].y = p.y;
            v[i].u = uv0.x + (uv1.x - uv0.x) * unit[i].x;
            v[i].v = uv0.y + (uv1.y - uv0.y) * unit[i].y;
            v[i].SetColor(c);
        }
        ctx.queue.AddQuad(m, s ? s->GetTexture().get() : nullptr, ctx.sortingOrder, v);
    };
    if (imageType == ImageType::Filled && fillMethod == FillMethod::Radial360) {
        Vector2 quads[4][4];
        int count = RadialQuads(fillAmount, fillOrigin == 1, quads);
        for (int i = 0; i < count; ++i) addQuad(quads[i]);
        return;
    }
    addQuad({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

}  // namespace Engine
