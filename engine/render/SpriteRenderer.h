#pragma once
// Draws a sprite at its object: the sprite's rectangle in world units (pixels ÷ pixels per unit)
// around its pivot, scaled, rotated and moved by the transform, tinted by `color`, optionally mirrored.
// Sprite renderers sharing a material and a texture that are neighbours in draw order form one batch.

#include "engine/render/RendererComponent.h"
#include "engine/render/Sprite.h"

namespace Engine {

class SpriteRenderer : public RendererComponent {
    ROLLFIRE_COMPONENT(SpriteRenderer)
public:
    SpriteRef sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void Submit(RenderQueue& queue) override;
};

}  // namespace Engine
