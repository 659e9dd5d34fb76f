#pragma once
// Position, rotation about z and scale of a scene object, relative to its parent.
// World values are computed through the parent chain when asked.

#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return owner; }

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 position) { localPosition = position; }
    // Rotation about z in degrees, counter-clockwise.
    float LocalAngle() const { return localAngle; }
    void SetLocalAngle(float degrees) { localAngle = degrees; }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 scale) { localScale = scale; }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    // World rotation about z in degrees (the sum of the chain), folded into [0, 360).
    float Angle() const;
    void SetAngle(float degrees);
    // World scale (component-wise product of the chain).
    Vector3 LossyScale() const;

    // The local axes in world space.
    Vector3 Right() const;
    Vector3 Up() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;

    Transform* Parent() const { return parent; }
    // Re-parents; with keepWorldPosition the world position, angle and scale stay as they were.
    void SetParent(Transform* newParent, bool keepWorldPosition = true);
    const std::vector<Transform*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    // Direct child by name; "a/b" walks down several levels. Inactive children are found too.
    Transform* Find(const std::string& path) const;
    Transform* Root();
    bool IsChildOf(const Transform& other) const;
    int SiblingIndex() const;

private:
    friend class World;
    void DetachFromParent();

    SceneObject& owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition;
    float localAngle = 0.0f;
    Vector3 localScale{1.0f, 1.0f, 1.0f};
};

}  // namespace Engine
