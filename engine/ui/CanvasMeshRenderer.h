#pragma once
// Draws a mesh on a canvas: vertex positions are in the object's local canvas units (its pivot at
// the origin). Material 0 draws it (the default sprite material when none); a texture set on the
// renderer replaces the material's "_MainTex" for this renderer only.

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class CanvasMeshRenderer : public Graphic {
    ROLLFIRE_COMPONENT(CanvasMeshRenderer)
public:
    CanvasMeshRenderer() { raycastTarget = false; }

    void SetMesh(MeshRef value) { mesh = std::move(value); }
    const MeshRef& GetMesh() const { return mesh; }
    int MaterialCount() const { return static_cast<int>(materials.size()); }
    void SetMaterialCount(int count);
    // Out-of-range indices are ignored (set) or give null (get).
    void SetMaterial(MaterialRef value, int index);
    MaterialRef GetMaterial(int index) const;
    void SetTexture(TextureRef value);
    const TextureRef& GetTexture() const { return texture; }

    void Submit(UiDrawContext& ctx) override;

private:
    friend void RegisterUiComponents();

    const Material& DrawMaterial();

    MeshRef mesh;
    std::vector<MaterialRef> materials;
    TextureRef texture;
    // Material 0 with `texture` as "_MainTex"; made again when either changes.
    std::unique_ptr<Material> textured;
    const Material* texturedFrom = nullptr;
    const Texture* texturedWith = nullptr;
};

}  // namespace Engine
