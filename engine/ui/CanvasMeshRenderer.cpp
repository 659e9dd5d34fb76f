/*
 * Submits a mesh to the UI draw queue with material 0 or the default sprite material. When a
 * texture is set, the draw uses a private copy of that material, so other users of the shared one
 * keep their own texture.
 */
#include "engine/ui/CanvasMeshRenderer.h"

#include "engine/render/RenderQueue.h"

namespace Engine {

void CanvasMeshRenderer::SetMaterialCount(int count) { materials.resize(count > 0 ? static_cast<std::size_t>(count) : 0); }

void CanvasMeshRenderer::SetMaterial(MaterialRef value, int index) {
    if (index >= 0 && index < MaterialCount()) materials[static_cast<std::size_t>(index)] = std::move(value);
}

MaterialRef CanvasMeshRenderer::GetMaterial(int index) const {
    return index >= 0 && index < MaterialCount() ? materials[static_cast<std::size_t>(index)] : nullptr;
}

void CanvasMeshRenderer::SetTexture(TextureRef value) { texture = std::move(value); }

// The copy is kept between draws and rebuilt only when the base material or the texture is a
// different object, which is told by comparing addresses. The returned reference belongs to the
// material list, the default material or this renderer.
const Material& CanvasMeshRenderer::DrawMaterial() {
    const Material& base = (!materials.empty() && materials[0]) ? *materials[0] : *Material::DefaultSprite();
    if (!texture) return base;
    if (!textured || texturedFrom != &base || texturedWith != texture.get()) {
        textured = std::make_unique<Material>(base);
        textured->SetMainTexture(texture);
        texturedFrom = &base;
        texturedWith = texture.get();
    }
    return *textured;
}

void CanvasMeshRenderer::Submit(UiDrawContext& ctx) {
    if (!mesh || mesh->VertexCount() == 0 || mesh->Triangles().empty()) return;
    ctx.queue.AddMesh(*mesh, DrawMaterial(), ScreenPlacement(ctx), ctx.sortingOrder, DrawColor(ctx.alpha));
}

}  // namespace Engine
