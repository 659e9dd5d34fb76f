#pragma once
// Builds scene objects from data, detached from the world: objects, components and fields first,
// references once everything exists. World::Adopt then makes them live and runs their hooks.
//
// An object entry:
//   {"name": "Player", "active": true, "layer": "Player", "position": [x, y, z], "rotation": deg,
//    "scale": [x, y, z], "keepAcrossLoads": false,
//    "components": [{"type": "Player", "enabled": true, "<field>": <value>, ...}],
//    "children": [ ...entries... ]}
// or a template placed in the scene, with the same keys as overrides:
//   {"template": "pfEnemy", "name": "Enemy 1", "position": [10, 5], "components": [...]}
// where a listed component whose type the template's root already has sets fields on it.

#include <memory>
#include <vector>

#include "engine/scene/FieldCodec.h"

namespace Engine {

class SceneBuilder {
public:
    explicit SceneBuilder(LoadContext& context) : context(context) {}

    // Builds one entry (with its children) under `parent`; throws LoadError on bad data.
    SceneObject* Build(const Json& entry, SceneObject* parent);
    // Builds every entry of a list at the root.
    void BuildAll(const Json& entries);

    std::vector<SceneObject*> Roots() const;
    std::vector<std::unique_ptr<SceneObject>> TakeObjects() { return std::move(objects); }
    std::size_t ObjectCount() const { return objects.size(); }

private:
    SceneObject* BuildFromTemplate(const std::string& templateName, SceneObject* parent);
    void ApplyEntry(const Json& entry, SceneObject& object, const std::string& path, bool fromTemplate);
    void ApplyComponent(const Json& componentEntry, SceneObject& object, bool mayOverride);

    LoadContext& context;
    std::vector<std::unique_ptr<SceneObject>> objects;
    int templateDepth = 0;
    int objectDepth = 0;  // levels of children above the entry being built
};

}  // namespace Engine
