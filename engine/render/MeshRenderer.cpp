/*
 * Queues the sibling MeshFilter's mesh with this renderer's material, transform and sorting order,
 * or nothing when there is no filter, mesh or triangle.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

void MeshRenderer::Submit(RenderQueue& queue) {
    const MeshFilter* filter = Owner().GetComponent<MeshFilter>();
    if (filter == nullptr || filter->mesh == nullptr || filter->mesh->Triangles().empty()) return;
    queue.AddMesh(*filter->mesh, *SharedMaterial(), Affine2D::FromTransform(GetTransform()), sortingOrder);
}

}  // namespace Engine
