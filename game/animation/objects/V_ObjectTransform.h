#pragma once
// Adapters between an object and the engine: its transform (and, in the late-update form, a
// transform that follows a position function every frame), its body (mesh filter and renderer),
// and a position read from a function.

#include <functional>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/animation/objects/V_Main.h"
#include "game/animation/objects/V_ObjectInterfaces.h"

namespace V_ObjectSystem {

class V_ObjectTransform : public V_IObjectTransform, public V_IDestroySelf {
public:
    explicit V_ObjectTransform(Engine::Transform& transform);

    void SetPosition(Engine::Vector3 position) override;
    Engine::Vector3 GetPosition() override;
    void SetScale(Engine::Vector3 scale) override;
    Engine::Vector3 GetScale() override;
    void SetEuler(Engine::Vector3 euler) override;
    Engine::Vector3 GetEuler() override;
    void SetEulerZ(float eulerZ) override;
    float GetEulerZ() override;
    Engine::Transform* GetTransform() override;
    // Destroys the scene object.
    void DestroySelf() override;

protected:
    Engine::Ref<Engine::SceneObject> sceneObject;
};

class V_ObjectTransform_LateUpdate : public V_ObjectTransform {
public:
    // Registers LateUpdate as a late-update callback of type Main; DestroySelf deregisters it.
    V_ObjectTransform_LateUpdate(Engine::Transform& transform, std::function<Engine::Vector3()> GetPositionFunc,
                                 const V_Main::DelRegisterOnLateUpdate& RegisterOnLateUpdate,
                                 V_Main::DelRegisterOnLateUpdate DeregisterOnLateUpdate);

    void LateUpdate(float deltaTime);
    void DestroySelf() override;

private:
    std::function<Engine::Vector3()> GetPositionFunc;
    std::function<void()> OnDestroySelf;
};

class V_ObjectTransformBody : public V_IObjectTransformBody {
public:
    // Gives the body's renderer the material when one is given.
    V_ObjectTransformBody(Engine::Transform& bodyTransform, const Engine::MaterialRef& material);

    Engine::Vector3 ConvertBodyLocalPositionToWorldPosition(Engine::Vector3 position) override;
    void SetBodyMesh(const Engine::MeshRef& mesh) override;
    void SetBodyMaterial(const Engine::MaterialRef& material) override;
    Engine::Transform* GetBodyTransform() override;
    Engine::MaterialRef GetBodyMaterial() override;

private:
    Engine::Ref<Engine::SceneObject> body;
};

class V_IHasWorldPosition_Class : public V_IHasWorldPosition {
public:
    explicit V_IHasWorldPosition_Class(std::function<Engine::Vector3()> GetPositionFunc)
        : GetPositionFunc(std::move(GetPositionFunc)) {}
    Engine::Vector3 GetPosition() override { return GetPositionFunc(); }

private:
    std::function<Engine::Vector3()> GetPositionFunc;
};

}  // namespace V_ObjectSystem
