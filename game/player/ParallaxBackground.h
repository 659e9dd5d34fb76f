#pragma once
// A background sprite that follows a fraction of the camera's movement (after all per-frame
// updates) and, when asked, wraps by its texture size to look endless.

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class ParallaxBackground : public Engine::Component {
    ROLLFIRE_COMPONENT(ParallaxBackground)
public:
    void OnStart() override;
    void OnLateUpdate() override;

    // Scene data.
    Engine::Vector2 parallaxEffectMultiplier;
    bool infiniteHorizontal = false;
    bool infiniteVertical = false;

    float TextureUnitSizeX() const { return textureUnitSizeX; }
    float TextureUnitSizeY() const { return textureUnitSizeY; }

private:
    Engine::Ref<Engine::SceneObject> cameraTransform;
    Engine::Vector3 lastCameraPosition;
    float textureUnitSizeX = 0.0f;
    float textureUnitSizeY = 0.0f;
};
