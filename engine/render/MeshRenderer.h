#pragma once
// A mesh in the world: MeshFilter holds the mesh, MeshRenderer (on the same object) draws it with
// its material, placed by the object's transform. One mesh is one draw call.

#include "engine/render/Mesh.h"
#include "engine/render/RendererComponent.h"

namespace Engine {

class MeshFilter : public Component {
    ROLLFIRE_COMPONENT(MeshFilter)
public:
    MeshRef mesh;
};

class MeshRenderer : public RendererComponent {
    ROLLFIRE_COMPONENT(MeshRenderer)
public:
    void Submit(RenderQueue& queue) override;
};

}  // namespace Engine
