/*
 * Turns one sprite into a textured quad: the corners are laid out around the pivot in the object's
 * own space, mirrored if asked, moved by the transform and queued under the sorting order.
 */
#include "engine/render/SpriteRenderer.h"

namespace Engine {

void SpriteRenderer::Submit(RenderQueue& queue) {
    if (sprite == nullptr) return;
    const Vector2 size = sprite->Size();
    const Vector2 pivot = sprite->Pivot();
    float x0 = -pivot.x * size.x, x1 = x0 + size.x;
    float y0 = -pivot.y * size.y, y1 = y0 + size.y;
    // Mirroring happens about the pivot.
    if (flipX) {
        // Only positions change sign while texture coordinates stay with their corners, which
        // mirrors the picture. With pivot 0.25 and width 4, x runs from -1 to 3, and flipped from
        // 1 to -3.
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    const Affine2D m = Affine2D::FromTransform(GetTransform());
    const Vector2 uv0 = sprite->Uv0(), uv1 = sprite->Uv1();
    const Vector2 p[4] = {m.Apply(x0, y0), m.Apply(x1, y0), m.Apply(x1, y1), m.Apply(x0, y1)};
    const float u[4] = {uv0.x, uv1.x, uv1.x, uv0.x};
    const float v[4] = {uv0.y, uv0.y, uv1.y, uv1.y};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i].x = p[i].x;
        quad[i].y = p[i].y;
        quad[i].u = u[i];
        quad[i].v = v[i];
        quad[i].SetColor(color);
    }
    queue.AddQuad(*SharedMaterial(), sprite->GetTexture().get(), sortingOrder, quad);
}

}  // namespace Engine
