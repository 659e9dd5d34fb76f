/*
 * Implements lookup, activation, layers and component ownership for scene objects. An object's
 * effective active state combines its own flag with its parent's state and is pushed down the tree
 * whenever either changes. Objects under construction are not live, so their components get no
 * world calls until the world adopts them.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/World.h"

namespace Engine {

SceneObject::SceneObject(std::string name_) : name(std::move(name_)), transform(*this) {}

SceneObject::~SceneObject() {
    // Components go first: their destructors may still read the object.
    components.clear();
}

SceneObject* SceneObject::Create(const std::string& name, Transform* parent) {
    return World::Current()->CreateObject(name, parent);
}

SceneObject* SceneObject::Find(const std::string& nameOrPath) {
    World* world = World::Current();
    if (world == nullptr) return nullptr;
    bool isPath = !nameOrPath.empty() && nameOrPath[0] == '/';
    // Inactive objects are skipped, and the first match in the world's order wins when names
    // repeat.
    for (const auto& object : world->Objects()) {
        if (object->IsDestroyRequested() || !object->ActiveInHierarchy()) continue;
        if (isPath ? object->Path() == nameOrPath : object->Name() == nameOrPath) return object.get();
    }
    return nullptr;
}

std::string SceneObject::Path() const {
    std::string path = "/" + name;
    for (const Transform* t = transform.Parent(); t != nullptr; t = t->Parent()) path = "/" + t->Owner().Name() + path;
    return path;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    RefreshActiveInHierarchy();
}

// Stops when the effective state is unchanged, since nothing below depends on anything else here.
// The new state is stored before the hooks run and before the children, which read it from their
// parent.
void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform.Parent();
    bool now = activeSelf && (parent == nullptr || parent->Owner().activeInHierarchy);
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    // Index loops: enable hooks may add components or children.
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->RefreshEnabledState();
    for (std::size_t i = 0; i < transform.Children().size(); ++i) transform.Children()[i]->Owner().RefreshActiveInHierarchy();
}

void SceneObject::OnHierarchyChanged() { RefreshActiveInHierarchy(); }

// Affects this object only; children keep their layers.
void SceneObject::SetLayer(int value) {
    if (layer == value) return;
    layer = value;
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->OnLayerChanged();
}

void SceneObject::KeepAcrossLoads() {
    // Only whole hierarchies are kept: the root carries the mark.
    transform.Root()->Owner().keptAcrossLoads = true;
}

// Asks the present root, so the answer can change when the object is moved under another parent.
bool SceneObject::IsKeptAcrossLoads() const {
    const Transform* t = &transform;
    while (t->Parent() != nullptr) t = t->Parent();
    return t->Owner().keptAcrossLoads;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner = this;
    // Stored before Create, so that creation hooks already find the component on its owner.
    components.push_back(std::move(component));
    if (live) {
        world->Register(c);
        world->Create(c);
    }
}

}  // namespace Engine
