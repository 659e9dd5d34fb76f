/*
 * Keeps position, z rotation and scale relative to the parent and derives world values by walking
 * the parent chain on each call, with nothing cached. The world setters work backwards, turning
 * the wanted value into a local one through the parent. SetParent maintains both ends of the link,
 * `parent` here and `children` there, which Find, SiblingIndex and the world's destruction walk
 * depend on.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float radians = MathUtil::DegToRad(degrees);
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// A zero scale has no inverse, so that axis yields 0 instead of infinity or NaN.
Vector3 Unscale(Vector3 a, Vector3 b) {
    auto div = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

}  // namespace

// Scales, rotates and then translates, level by level up to the root. With position (10, 0), angle
// 90 and scale 2, local (1, 0) becomes (2, 0), then (0, 2), then (10, 2) in the parent's space.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localPosition + Rotate(Scale(local, localScale), localAngle);
    return parent != nullptr ? parent->TransformPoint(p) : p;
}

// Undoes the outermost ancestor first, then reverses this level's steps: (10, 2) from the example
// above goes to (0, 2), (2, 0) and back to (1, 0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    return Unscale(Rotate(inParent - localPosition, -localAngle), localScale);
}

Vector3 Transform::TransformDirection(Vector3 local) const { return Rotate(local, Angle()); }

Vector3 Transform::Position() const {
    return parent != nullptr ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 position) {
    localPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

float Transform::Angle() const {
    float sum = localAngle;
    for (Transform* t = parent; t != nullptr; t = t->parent) sum += t->localAngle;
    return MathUtil::Repeat360(sum);
}

// The stored angle is not folded: under a parent at 350, asking for 10 stores -340, and Angle()
// still reads 10.
void Transform::SetAngle(float degrees) {
    localAngle = parent != nullptr ? degrees - parent->Angle() : degrees;
}

Vector3 Transform::LossyScale() const {
    return parent != nullptr ? Scale(parent->LossyScale(), localScale) : localScale;
}

Vector3 Transform::Right() const { return Rotate({1.0f, 0.0f, 0.0f}, Angle()); }
Vector3 Transform::Up() const { return Rotate({0.0f, 1.0f, 0.0f}, Angle()); }

void Transform::DetachFromParent() {
    if (parent == nullptr) return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}

// Without keepWorldPosition the local values stay, so the object moves into the new parent's
// space.
void Transform::SetParent(Transform* newParent, bool keepWorldPosition) {
    if (newParent == parent || newParent == this) return;
    if (newParent != nullptr && newParent->IsChildOf(*this)) return;  // no cycles
    // World values depend on the old parent, so they must be read before the detach.
    Vector3 worldPosition = Position();
    float worldAngle = Angle();
    Vector3 worldScale = LossyScale();
    DetachFromParent();
    parent = newParent;
    if (parent != nullptr) parent->children.push_back(this);
    if (keepWorldPosition) {
        SetPosition(worldPosition);
        SetAngle(worldAngle);
        localScale = parent != nullptr ? Unscale(worldScale, parent->LossyScale()) : worldScale;
    }
    owner.OnHierarchyChanged();
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < ChildCount() ? children[static_cast<std::size_t>(index)] : nullptr;
}

// "a/b" finds child a, then b among its children. The first match at each level wins without
// backtracking, and a missing part gives null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (current != nullptr && start <= path.size()) {
        std::size_t end = path.find('/', start);
        // A view, not a copy: animators look up their tracks' targets by path every frame.
        const std::string_view part = std::string_view(path).substr(start, end == std::string::npos ? std::string::npos : end - start);
        const Transform* next = nullptr;
        for (Transform* child : current->children) {
            if (child->owner.Name() == part) {
                next = child;
                break;
            }
        }
        current = next;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent != nullptr) t = t->parent;
    return t;
}

// Also true for the transform itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent)
        if (t == &other) return true;
    return false;
}

int Transform::SiblingIndex() const {
    if (parent == nullptr) return 0;
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
}

}  // namespace Engine
