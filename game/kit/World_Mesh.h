#pragma once
// One textured quad in the world with a mesh of its own (tracers): a rectangle of meshWidth ×
// meshHeight around its object, showing a pixel rectangle of the material's main texture.

#include <array>
#include <optional>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Quillfen::Utils {

class World_Mesh {
public:
    static constexpr int SORTING_ORDER_BASE = 5000;

    // A pixel rectangle of the main texture, from its lower-left corner.
    struct UVCoords {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    World_Mesh(Engine::Transform* parent, Engine::Vector3 localPosition, Engine::Vector3 localScale, float eulerZ, float meshWidth,
               float meshHeight, Engine::MaterialRef material, std::optional<UVCoords> uvCoords, int sortingOrderOffset);

    // A quad at the scene root centred on a world position, turned by eulerZ degrees.
    static World_Mesh Create(Engine::Vector3 position, float eulerZ, float meshWidth, float meshHeight, Engine::MaterialRef material,
                             std::optional<UVCoords> uvCoords, int sortingOrderOffset = 0);
    // An unturned quad at the scene root spanning two opposite world corners.
    static World_Mesh Create(Engine::Vector3 lowerLeftCorner, Engine::Vector3 upperRightCorner, Engine::MaterialRef material,
                             std::optional<UVCoords> uvCoords, int sortingOrderOffset = 0);

    void SetUVCoords(UVCoords uvCoords);
    // Reshapes the quad to meshWidth × meshHeight around its object (a reused quad, e.g. a tracer).
    void SetSize(float meshWidth, float meshHeight);
    void AddPosition(Engine::Vector3 addPosition);
    void SetPosition(Engine::Vector3 localPosition);
    Engine::Vector3 GetPosition() const;
    void SetLocalScale(Engine::Vector3 localScale);
    void SetSortingOrder(int sortingOrder);
    // Recomputes the sorting order from the current world y.
    void SetSortingOrderOffset(int sortingOrderOffset);
    void Show();
    void Hide();
    void DestroySelf();

    Engine::SceneObject* RootObject() const { return rootObject.Get(); }
    const Engine::MeshRef& GetMesh() const { return mesh; }
    const Engine::MaterialRef& GetMaterial() const { return material; }

private:
    void ApplyUv(UVCoords uvCoords);

    Engine::Ref<Engine::SceneObject> rootObject;
    Engine::MaterialRef material;
    std::array<Engine::Vector3, 4> vertices;
    std::array<Engine::Vector2, 4> uv;
    std::array<int, 6> triangles{0, 1, 2, 2, 1, 3};
    Engine::MeshRef mesh;
};

}  // namespace Quillfen::Utils
