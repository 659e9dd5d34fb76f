/*
 * Steps a dissolve amount by speed times frame time and writes it to a material. StartDissolve
 * finds the material and sets both values; until then the speed is 0 and the material null, so
 * updates change nothing.
 */
#include "game/encounters/DissolveAnimate.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

void DissolveAnimate::OnUpdate() {
    // From 1 at a speed of -0.5 the amount reaches 0 after two seconds and then keeps falling.
    dissolveAmount += dissolveSpeed * Engine::Time::DeltaTime();
    SetDissolveAmount();
}

void DissolveAnimate::StartDissolve(float startDissolveAmount, float speed) {
    dissolveAmount = startDissolveAmount;
    dissolveSpeed = speed;
    Engine::Transform* body = GetTransform().Find("Body");
    auto* renderer = body != nullptr ? body->Owner().GetComponent<Engine::MeshRenderer>() : nullptr;
    material = renderer != nullptr ? &renderer->GetMaterial() : nullptr;
    SetDissolveAmount();
}

void DissolveAnimate::SetDissolveAmount(float amount) {
    dissolveAmount = amount;
    if (material != nullptr) material->SetFloat(PROPERTY, dissolveAmount);
}

void DissolveAnimate::SetDissolveAmount() { SetDissolveAmount(dissolveAmount); }
