/*
 * Draws one textured rectangle as a scene object with its own mesh. Construction fills the mesh
 * (vertices, then UVs, then triangles) and afterwards creates the object that shows it. The later
 * setters take two paths: size and UV changes rewrite the mesh, while position, scale, sorting and
 * visibility go to the object through a reference that yields null once the object is gone, and
 * then they do nothing.
 */
#include "game/kit/World_Mesh.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/kit/UtilsClass.h"

namespace Quillfen::Utils {

using Engine::Vector3;

namespace {
// Size of the material's main texture; a material without one maps the unit square.
Engine::Vector2 TextureSize(const Engine::MaterialRef& material) {
    const Engine::TextureRef* texture = material != nullptr ? &material->MainTexture() : nullptr;
    if (texture == nullptr || *texture == nullptr) return {1.0f, 1.0f};
    return {static_cast<float>((*texture)->Width()), static_cast<float>((*texture)->Height())};
}
}  // namespace

World_Mesh::World_Mesh(Engine::Transform* parent, Vector3 localPosition, Vector3 localScale, float eulerZ, float meshWidth,
                       float meshHeight, Engine::MaterialRef material_, std::optional<UVCoords> uvCoords, int sortingOrderOffset)
    : material(std::move(material_)), mesh(std::make_shared<Engine::Mesh>()) {
    if (!uvCoords) {
        // Reads the member, because the parameter material_ has already been moved from. The
        // rectangle covers the whole texture, or 1 × 1 when there is none, so the UVs run from 0
        // to 1 either way.
        Engine::Vector2 size = TextureSize(material);
        uvCoords = UVCoords{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    }
    mesh->MarkDynamic();
    SetSize(meshWidth, meshHeight);
    ApplyUv(*uvCoords);
    mesh->SetTriangles(triangles);

    Engine::SceneObject* object = Engine::SceneObject::Create("Mesh", parent);
    rootObject = object;
    Engine::Transform& t = object->GetTransform();
    t.SetLocalPosition(localPosition);
    t.SetLocalScale(localScale);
    t.SetLocalAngle(eulerZ);
    object->AddComponent<Engine::MeshFilter>()->mesh = mesh;
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    // Comes last: it needs the renderer added above, and it reads the world position, which
    // depends on the parent and local position already set.
    SetSortingOrderOffset(sortingOrderOffset);
}

World_Mesh World_Mesh::Create(Vector3 position, float eulerZ, float meshWidth, float meshHeight, Engine::MaterialRef material,
                              std::optional<UVCoords> uvCoords, int sortingOrderOffset) {
    return World_Mesh(nullptr, position, Vector3{1, 1, 1}, eulerZ, meshWidth, meshHeight, std::move(material), uvCoords,
                      sortingOrderOffset);
}

World_Mesh World_Mesh::Create(Vector3 lowerLeftCorner, Vector3 upperRightCorner, Engine::MaterialRef material,
                              std::optional<UVCoords> uvCoords, int sortingOrderOffset) {
    // Corners (2, 1) and (6, 3) give size 4 × 2 centred on (4, 2).
    Vector3 size = upperRightCorner - lowerLeftCorner;
    return Create((lowerLeftCorner + upperRightCorner) * 0.5f, 0.0f, size.x, size.y, std::move(material), uvCoords,
                  sortingOrderOffset);
}

void World_Mesh::ApplyUv(UVCoords c) {
    // Divides pixels by the texture size: x 128 and width 64 on a texture 256 wide give 0.5 to
    // 0.75. The four UVs must keep the corner order of SetSize.
    Engine::Vector2 size = TextureSize(material);
    float x0 = static_cast<float>(c.x) / size.x;
    float x1 = static_cast<float>(c.x + c.width) / size.x;
    float y0 = static_cast<float>(c.y) / size.y;
    float y1 = static_cast<float>(c.y + c.height) / size.y;
    uv = {Engine::Vector2{x0, y1}, Engine::Vector2{x1, y1}, Engine::Vector2{x0, y0}, Engine::Vector2{x1, y0}};
    mesh->SetUv(uv);
}

void World_Mesh::SetUVCoords(UVCoords uvCoords) { ApplyUv(uvCoords); }

void World_Mesh::SetSize(float meshWidth, float meshHeight) {
    float w = meshWidth * 0.5f;
    float h = meshHeight * 0.5f;
    // Upper left, upper right, lower left, lower right. The triangles 0-1-2 and 2-1-3 index this
    // order and share the diagonal between corners 1 and 2.
    vertices = {Vector3{-w, h, 0}, Vector3{w, h, 0}, Vector3{-w, -h, 0}, Vector3{w, -h, 0}};
    mesh->SetVertices(vertices);
    mesh->RecalculateBounds();
}

void World_Mesh::AddPosition(Vector3 addPosition) {
    if (Engine::SceneObject* o = rootObject.Get()) o->GetTransform().SetLocalPosition(o->GetTransform().LocalPosition() + addPosition);
}

void World_Mesh::SetPosition(Vector3 localPosition) {
    if (Engine::SceneObject* o = rootObject.Get()) o->GetTransform().SetLocalPosition(localPosition);
}

// Gives the local position, or the zero vector once the object is gone.
Vector3 World_Mesh::GetPosition() const {
    Engine::SceneObject* o = rootObject.Get();
    return o != nullptr ? o->GetTransform().LocalPosition() : Vector3{};
}

void World_Mesh::SetLocalScale(Vector3 localScale) {
    if (Engine::SceneObject* o = rootObject.Get()) o->GetTransform().SetLocalScale(localScale);
}

void World_Mesh::SetSortingOrder(int sortingOrder) {
    if (Engine::SceneObject* o = rootObject.Get()) o->GetComponent<Engine::MeshRenderer>()->sortingOrder = sortingOrder;
}

// Works from the position at the time of the call, so a quad that has moved keeps its old order
// until this is called again.
void World_Mesh::SetSortingOrderOffset(int sortingOrderOffset) {
    if (Engine::SceneObject* o = rootObject.Get())
        SetSortingOrder(UtilsClass::GetSortingOrder(o->GetTransform().Position(), sortingOrderOffset, SORTING_ORDER_BASE));
}

void World_Mesh::Show() {
    if (Engine::SceneObject* o = rootObject.Get()) o->SetActive(true);
}

void World_Mesh::Hide() {
    if (Engine::SceneObject* o = rootObject.Get()) o->SetActive(false);
}

void World_Mesh::DestroySelf() {
    if (Engine::SceneObject* o = rootObject.Get()) Engine::World::Current()->Destroy(o);
}

}  // namespace Quillfen::Utils
