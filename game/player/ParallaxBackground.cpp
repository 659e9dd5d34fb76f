/*
 * Shifts a sprite each late update by a share of the camera's movement since the previous one.
 * OnStart takes the camera's first position and the texture's size in world units; OnLateUpdate
 * depends on both and does nothing without a camera.
 */
#include "game/player/ParallaxBackground.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

void ParallaxBackground::OnStart() {
    if (Engine::Camera* camera = Engine::Camera::Main()) {
        cameraTransform = &camera->Owner();
        lastCameraPosition = camera->GetTransform().Position();
    }
    auto* renderer = Owner().GetComponent<Engine::SpriteRenderer>();
    // Leaving early keeps both sizes at 0, which turns wrapping off in OnLateUpdate.
    if (renderer == nullptr || !renderer->sprite || !renderer->sprite->GetTexture()) return;
    const Engine::Sprite& sprite = *renderer->sprite;
    // World units, not pixels: a texture 512 wide at 100 pixels per unit gives 5.12.
    textureUnitSizeX = static_cast<float>(sprite.GetTexture()->Width()) / sprite.PixelsPerUnit();
    textureUnitSizeY = static_cast<float>(sprite.GetTexture()->Height()) / sprite.PixelsPerUnit();
}

void ParallaxBackground::OnLateUpdate() {
    Engine::SceneObject* cameraObject = cameraTransform.Get();
    if (cameraObject == nullptr) return;
    Engine::Vector3 camera = cameraObject->GetTransform().Position();
    Engine::Vector3 delta = camera - lastCameraPosition;
    Engine::Transform& t = GetTransform();
    Engine::Vector3 p = t.Position();
    // With a multiplier of 0.5 a camera step of 4 moves the sprite by 2; at 1 the sprite keeps
    // pace with the camera, at 0 it stays put.
    p = {p.x + delta.x * parallaxEffectMultiplier.x, p.y + delta.y * parallaxEffectMultiplier.y, p.z};
    lastCameraPosition = camera;
    if (infiniteHorizontal && textureUnitSizeX > 0.0f && std::fabs(camera.x - p.x) >= textureUnitSizeX)
        p = {camera.x + std::fmod(camera.x - p.x, textureUnitSizeX), p.y, 0.0f};
    if (infiniteVertical && textureUnitSizeY > 0.0f && std::fabs(camera.y - p.y) >= textureUnitSizeY)
        p = {p.x, camera.y + std::fmod(camera.y - p.y, textureUnitSizeY), 0.0f};
    t.SetPosition(p);
}
