#pragma once
// Registers the render components (Camera, SpriteRenderer, MeshFilter, MeshRenderer, WorldText,
// Animator) with their scene-data fields.

namespace Engine {

void RegisterRenderComponents();

}  // namespace Engine
