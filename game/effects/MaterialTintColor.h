#pragma once
// A tint flash on a character: the "_Tint" colour of the material of its child "Body" (the
// renderer's own copy) fades out at `tintFadeSpeed` alpha units per second. A flash passes the flash
// limit (reduce-flashing may skip or soften it).

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

class MaterialTintColor : public Engine::Component {
    ROLLFIRE_COMPONENT(MaterialTintColor)
public:
    static void Register();

    void OnCreate() override;
    void OnUpdate() override;

    void SetMaterial(Engine::MaterialRef value) { material = std::move(value); }
    // Stores the colour and applies it at once.
    void SetTintColor(Engine::Color color);
    void SetTintFadeSpeed(float value) { tintFadeSpeed = value; }

    const Engine::MaterialRef& GetMaterial() const { return material; }
    Engine::Color TintColor() const { return materialTintColor; }

private:
    Engine::MaterialRef material;
    Engine::Color materialTintColor{1, 0, 0, 0};
    float tintFadeSpeed = 6.0f;
};
