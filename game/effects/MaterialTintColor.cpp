/*
 * Shows a tint at the strength the flash limit grants, then lowers its alpha each frame until it
 * reaches 0. OnCreate finds the material; without one the colour still fades but nothing is drawn
 * with it.
 */
#include "game/effects/MaterialTintColor.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/FlashLimit.h"

namespace {
constexpr const char* TINT = "_Tint";
}  // namespace

void MaterialTintColor::Register() { Engine::ComponentRegistry::Register<MaterialTintColor>(); }

void MaterialTintColor::OnCreate() {
    materialTintColor = {1, 0, 0, 0};
    tintFadeSpeed = 6.0f;
    Engine::Transform* body = GetTransform().Find("Body");
    auto* renderer = body != nullptr ? body->Owner().GetComponent<Engine::MeshRenderer>() : nullptr;
    if (renderer == nullptr) return;
    // Called for its effect: the renderer gets its own copy, so the tint does not colour other
    // users of the material.
    renderer->GetMaterial();
    material = renderer->SharedMaterial();
}

void MaterialTintColor::SetTintColor(Engine::Color color) {
    // Clearing the tint with alpha 0 skips the limit and uses up no flash.
    if (color.a > 0.0f) {
        const float strength = FlashLimit::Request();
        if (strength <= 0.0f) return;
        color.a *= strength;
    }
    materialTintColor = color;
    if (material != nullptr) material->SetColor(TINT, materialTintColor);
}

void MaterialTintColor::OnUpdate() {
    if (materialTintColor.a <= 0.0f) return;
    // At speed 6, alpha 1 fades out in about 0.17 s, and a flash softened to 0.5 in half that.
    materialTintColor.a = Engine::MathUtil::Clamp01(materialTintColor.a - tintFadeSpeed * Engine::Time::DeltaTime());
    if (material != nullptr) material->SetColor(TINT, materialTintColor);
}
