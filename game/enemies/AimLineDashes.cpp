#include "game/enemies/AimLineDashes.h"

#include "engine/core/SceneState.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/kit/World_Mesh.h"

namespace {
constexpr int TEXTURE_WIDTH = 16;
constexpr int TEXTURE_HEIGHT = 4;
constexpr int DASH_PIXELS = 9;  // of each 16: the dash, then the gap

// One dash and one gap, repeated along the line; shared by the scene's aim lines.
Engine::SceneLocal<std::shared_ptr<Engine::Texture>> dashTexture;

const std::shared_ptr<Engine::Texture>& DashTexture() {
    std::shared_ptr<Engine::Texture>& texture = *dashTexture;
    if (texture) return texture;
    texture = std::make_shared<Engine::Texture>(TEXTURE_WIDTH, TEXTURE_HEIGHT);
    texture->SetName("AimLineDash");
    for (int y = 0; y < TEXTURE_HEIGHT; ++y)
        for (int x = 0; x < DASH_PIXELS; ++x) texture->SetPixel(x, y, Engine::Color::White());
    texture->SetWrap(Engine::TextureWrap::Repeat);
    texture->Apply();
    return texture;
}
}  // namespace

void AimLineDashes::Attach(Engine::Transform& line, const Engine::MaterialRef& lineMaterial, int sortingOrder) {
    if (lineMaterial == nullptr) return;
    material = std::make_shared<Engine::Material>(*lineMaterial);
    material->SetMainTexture(DashTexture());
    // A unit quad from the line's start to its end (the line's x scale is its length).
    Quillfen::Utils::World_Mesh mesh(&line, {0.5f, 0.0f, 0.0f}, {1, 1, 1}, 0.0f, 1.0f, HEIGHT, material,
                                     Quillfen::Utils::World_Mesh::UVCoords{0, 0, TEXTURE_WIDTH, TEXTURE_HEIGHT}, 0);
    mesh.SetSortingOrder(sortingOrder);
    quad = mesh.RootObject();
}

void AimLineDashes::Update(float length, Engine::Color color) {
    if (material == nullptr) return;
    dashCount = length / PERIOD;
    material->SetMainTextureScale({dashCount, 1.0f});
    material->SetColor("_EmissionColor", Engine::Color{color.r, color.g, color.b, 1.0f});
    material->SetColor("_Color", Engine::Color{1.0f, 1.0f, 1.0f, color.a});
}
