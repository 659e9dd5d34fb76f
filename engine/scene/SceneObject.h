#pragma once
// A scene object: a name, an active flag, a layer, a transform and components.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Engine {

class World;

class SceneObject final : public Object {
public:
    explicit SceneObject(std::string name);
    ~SceneObject() override;

    // A new, active object at the scene root (or under `parent`) of the current world.
    static SceneObject* Create(const std::string& name, Transform* parent = nullptr);
    // The first live, active-in-hierarchy object with this name, or a path "/Root/Child".
    static SceneObject* Find(const std::string& nameOrPath);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    // Path from the scene root, "/Canvas/playBtn".
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return layer; }
    void SetLayer(int value);

    // Kept when a new scene replaces the loaded one (applies to the root of the hierarchy).
    void KeepAcrossLoads();
    bool IsKeptAcrossLoads() const;

    template <typename T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>();
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->IsDestroyRequested()) return typed;
        return nullptr;
    }

    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->IsDestroyRequested()) out.push_back(typed);
    }

    // Depth-first from this object; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform.Children())
            if (T* found = child->Owner().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }

    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy) return;
        GetComponents(out);
        for (Transform* child : transform.Children()) child->Owner().GetComponentsInChildren(out, includeInactive);
    }

    template <typename T>
    T* GetComponentInParent() {
        for (Transform* t = &transform; t != nullptr; t = t->Parent())
            if (T* found = t->Owner().GetComponent<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Called by Transform when the parent changed.
    void OnHierarchyChanged();

private:
    friend class World;
    friend class Component;
    friend class SceneBuilder;

    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();

    std::string name;
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
    World* world = nullptr;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool keptAcrossLoads = false;
    bool live = false;  // registered with its world (not being built)
};

}  // namespace Engine
