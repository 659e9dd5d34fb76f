#pragma once
// The roles a part of a V_Object can play. Every part derives from V_IObjectPart, so an object can
// find its parts again by class or by role; types from outside the object system are held in a
// V_PartHolder.

#include <memory>

#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {
class Transform;
}

namespace V_ObjectSystem {

class V_IObjectPart {
public:
    virtual ~V_IObjectPart() = default;
};

// A part of a type that knows nothing of the object system (a skeleton, an animation player).
template <typename T>
class V_PartHolder final : public V_IObjectPart {
public:
    explicit V_PartHolder(std::shared_ptr<T> value) : value(std::move(value)) {}
    std::shared_ptr<T> value;
};

class V_IObjectActiveLogic : public virtual V_IObjectPart {
public:
    virtual void Update(float deltaTime) = 0;
};

class V_IDestroySelf : public virtual V_IObjectPart {
public:
    virtual void DestroySelf() = 0;
};

class V_IActiveInactive : public virtual V_IObjectPart {
public:
    virtual void SetActive() = 0;
    virtual void SetInactive() = 0;
};

class V_IHasWorldPosition : public virtual V_IObjectPart {
public:
    virtual Engine::Vector3 GetPosition() = 0;
};

class V_IObjectTransform : public virtual V_IObjectPart {
public:
    virtual void SetPosition(Engine::Vector3 position) = 0;
    virtual Engine::Vector3 GetPosition() = 0;
    virtual void SetScale(Engine::Vector3 scale) = 0;
    virtual Engine::Vector3 GetScale() = 0;
    // Euler angles: only z (degrees about the view axis) exists in the plane.
    virtual void SetEuler(Engine::Vector3 euler) = 0;
    virtual Engine::Vector3 GetEuler() = 0;
    virtual void SetEulerZ(float eulerZ) = 0;
    virtual float GetEulerZ() = 0;
    virtual Engine::Transform* GetTransform() = 0;
};

class V_IObjectTransformBody : public virtual V_IObjectPart {
public:
    virtual Engine::Vector3 ConvertBodyLocalPositionToWorldPosition(Engine::Vector3 position) = 0;
    virtual void SetBodyMesh(const Engine::MeshRef& mesh) = 0;
    virtual void SetBodyMaterial(const Engine::MaterialRef& material) = 0;
    virtual Engine::Transform* GetBodyTransform() = 0;
    virtual Engine::MaterialRef GetBodyMaterial() = 0;
};

}  // namespace V_ObjectSystem
