#pragma once
// The base of everything drawn in the world: a material (shared, or the renderer's own copy) and a
// sorting order. Enabled renderers on active objects are listed in the order they were enabled and
// submit themselves to the world camera's queue every frame.

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Component.h"

namespace Engine {

class RendererComponent : public Component {
public:
    ~RendererComponent() override;

    int sortingOrder = 0;

    // The material as set (shared with other renderers); the default sprite material when none.
    const MaterialRef& SharedMaterial() const;
    void SetSharedMaterial(MaterialRef value);
    // This renderer's own copy of its material, made on first call; later calls return the same copy
    // until a new material is set. Changing it leaves the shared material alone.
    Material& GetMaterial();
    // Sets the material (shared); drops the renderer's own copy.
    void SetMaterial(MaterialRef value) { SetSharedMaterial(std::move(value)); }

    virtual void Submit(RenderQueue& queue) = 0;

    // Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<RendererComponent*>& Live();

    void OnEnable() override;
    void OnDisable() override;

protected:
    MaterialRef material;  // scene field "material"

private:
    bool ownsMaterial = false;
};

}  // namespace Engine
