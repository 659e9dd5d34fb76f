#pragma once
// The dash pattern of an enemy's aim line, so that the warning does not rest on its colour alone: a
// quad under the line (its child, so it turns and stretches with it) whose repeating dash texture is
// tiled along the line's length, added brightly over the line's glow.

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

class AimLineDashes {
public:
    // World units from the start of one dash to the next.
    static constexpr float PERIOD = 5.0f;
    static constexpr float HEIGHT = 0.8f;

    // Makes the quad under `line` (a one-unit line along local x, scaled by its length) from
    // `lineMaterial` (the line's emissive material).
    void Attach(Engine::Transform& line, const Engine::MaterialRef& lineMaterial, int sortingOrder);
    // Tiles the dashes over `length` units, in `color` (its alpha the line's).
    void Update(float length, Engine::Color color);

    // The dashes along the line now (for tests).
    float DashCount() const { return dashCount; }

private:
    Engine::MaterialRef material;
    Engine::Ref<Engine::SceneObject> quad;
    float dashCount = 0.0f;
};
