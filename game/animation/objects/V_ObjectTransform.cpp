/*
 * Adapters that let an object move, draw and destroy an engine scene object. Each keeps a
 * reference to the scene object and tests it on every call: with an empty reference, setters do
 * nothing and getters return zero or null. The late-update form also copies a position from a
 * function into the transform, from construction until DestroySelf.
 */
#include "game/animation/objects/V_ObjectTransform.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

namespace V_ObjectSystem {

// Keeps the owner rather than the transform, so that GetTransform can test the reference each
// time.
V_ObjectTransform::V_ObjectTransform(Engine::Transform& transform) : sceneObject(&transform.Owner()) {}

Engine::Transform* V_ObjectTransform::GetTransform() { return sceneObject ? &sceneObject->GetTransform() : nullptr; }

void V_ObjectTransform::SetPosition(Engine::Vector3 position) {
    if (Engine::Transform* t = GetTransform()) t->SetPosition(position);
}

Engine::Vector3 V_ObjectTransform::GetPosition() {
    Engine::Transform* t = GetTransform();
    return t != nullptr ? t->Position() : Engine::Vector3{};
}

void V_ObjectTransform::SetScale(Engine::Vector3 scale) {
    if (Engine::Transform* t = GetTransform()) t->SetLocalScale(scale);
}

Engine::Vector3 V_ObjectTransform::GetScale() {
    Engine::Transform* t = GetTransform();
    return t != nullptr ? t->LocalScale() : Engine::Vector3{};
}

// Only z is used: (10, 20, 30) sets an angle of 30, and GetEuler then gives (0, 0, 30).
void V_ObjectTransform::SetEuler(Engine::Vector3 euler) { SetEulerZ(euler.z); }

Engine::Vector3 V_ObjectTransform::GetEuler() { return {0.0f, 0.0f, GetEulerZ()}; }

void V_ObjectTransform::SetEulerZ(float eulerZ) {
    if (Engine::Transform* t = GetTransform()) t->SetLocalAngle(eulerZ);
}

float V_ObjectTransform::GetEulerZ() {
    Engine::Transform* t = GetTransform();
    return t != nullptr ? t->LocalAngle() : 0.0f;
}

void V_ObjectTransform::DestroySelf() {
    // There may be no current world, and then there is nothing to destroy the object in.
    if (sceneObject && Engine::World::Current() != nullptr) Engine::World::Current()->Destroy(sceneObject.Get());
}

V_ObjectTransform_LateUpdate::V_ObjectTransform_LateUpdate(Engine::Transform& transform,
                                                           std::function<Engine::Vector3()> getPositionFunc,
                                                           const V_Main::DelRegisterOnLateUpdate& RegisterOnLateUpdate,
                                                           V_Main::DelRegisterOnLateUpdate DeregisterOnLateUpdate)
    : V_ObjectTransform(transform), GetPositionFunc(std::move(getPositionFunc)) {
    // The callback is bound to this adapter's address, so DestroySelf has to run before the
    // adapter is freed.
    DelUpdate callback = DelUpdate::Of<&V_ObjectTransform_LateUpdate::LateUpdate>(this);
    RegisterOnLateUpdate(callback, V_Main::UpdateType::Main);
    // Keeps its own copy of the callback, and passes the same update type that it was registered
    // with.
    OnDestroySelf = [callback, deregister = std::move(DeregisterOnLateUpdate)] {
        deregister(callback, V_Main::UpdateType::Main);
    };
}

void V_ObjectTransform_LateUpdate::LateUpdate(float) {
    if (Engine::Transform* t = GetTransform()) t->SetPosition(GetPositionFunc());
}

void V_ObjectTransform_LateUpdate::DestroySelf() {
    // Deregisters first, so no late update is still registered when the scene object is destroyed.
    if (OnDestroySelf) OnDestroySelf();
    V_ObjectTransform::DestroySelf();
}

V_ObjectTransformBody::V_ObjectTransformBody(Engine::Transform& bodyTransform, const Engine::MaterialRef& material)
    : body(&bodyTransform.Owner()) {
    // Without this test, a null material would replace the one the renderer already has.
    if (material) SetBodyMaterial(material);
}

Engine::Vector3 V_ObjectTransformBody::ConvertBodyLocalPositionToWorldPosition(Engine::Vector3 position) {
    // Without a body the point comes back unchanged, so local (2, 1) is taken as world (2, 1).
    return body ? body->GetTransform().TransformPoint(position) : position;
}

void V_ObjectTransformBody::SetBodyMesh(const Engine::MeshRef& mesh) {
    if (!body) return;
    // A body without a mesh filter ignores the mesh.
    if (auto* filter = body->GetComponent<Engine::MeshFilter>()) filter->mesh = mesh;
}

void V_ObjectTransformBody::SetBodyMaterial(const Engine::MaterialRef& material) {
    if (!body) return;
    if (auto* renderer = body->GetComponent<Engine::MeshRenderer>()) renderer->SetMaterial(material);
}

Engine::Transform* V_ObjectTransformBody::GetBodyTransform() { return body ? &body->GetTransform() : nullptr; }

Engine::MaterialRef V_ObjectTransformBody::GetBodyMaterial() {
    if (!body) return nullptr;
    auto* renderer = body->GetComponent<Engine::MeshRenderer>();
    return renderer != nullptr ? renderer->SharedMaterial() : nullptr;
}

}  // namespace V_ObjectSystem
