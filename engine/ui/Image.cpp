#include "engine/ui/Image.h"

#include <algorithm>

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

}  // namespace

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
    if (fillMethod == FillMethod::Horizontal) CutAxis(min.x, max.x, uv0.x, uv1.x, amount, fillOrigin == 1);
    else CutAxis(min.y, max.y, uv0.y, uv1.y, amount, fillOrigin == 1);
    return true;
}

void Image::Submit(UiDrawContext& ctx) {
    Vector2 min, max, uv0, uv1;
    if (!DrawnArea(min, max, uv0, uv1)) return;
    Affine2D placement = ScreenPlacement(ctx);
    Color c = DrawColor(ctx.alpha);
    const Vector2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    const Vector2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vector2 p = placement.Apply(corners[i]);
        v[i].x = p.x;
        v[i].y = p.y;
        v[i].u = uvs[i].x;
        v[i].v = uvs[i].y;
        v[i].SetColor(c);
    }
    const SpriteRef& s = ActiveSprite();
    const Material& m = material ? *material : *Material::DefaultSprite();
    ctx.queue.AddQuad(m, s ? s->GetTexture().get() : nullptr, ctx.sortingOrder, v);
}

}  // namespace Engine
