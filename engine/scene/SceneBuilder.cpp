/*
 * Turns JSON entries into scene objects that no world knows yet. Build creates an object, or has
 * BuildFromTemplate supply one, then ApplyEntry sets its keys, adds its components and calls Build
 * again for each child. The objects list owns everything built, children included, until
 * TakeObjects hands it over. The context follows the entry being read, so that an error can say
 * where it happened. References in the scene's own data are left to the caller, which resolves
 * them after the last Build.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ObjectTemplate.h"

namespace Engine {
namespace {

// Ends the recursion of a template that places itself, directly or through others. The scene's
// builder is at depth 0, so 16 templates can nest and the 17th fails.
constexpr int MAX_TEMPLATE_DEPTH = 16;
// Objects below a root, counted through placed templates too: the builder recurses per level.
constexpr int MAX_OBJECT_DEPTH = 64;

// An absent key leaves out untouched. Callers therefore fill it with the object's current value
// first, and a template's setting survives an entry that does not mention it.
template <typename T>
void ReadKey(const Json& entry, const char* key, T& out, LoadContext& context) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    context.EnterField(key);
    FieldCodec<T>::Read(*it, out, context);
    context.LeaveField();
}

}  // namespace

// Children sit in the same list as their parents, so the roots are picked out by their missing
// parent.
std::vector<SceneObject*> SceneBuilder::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects)
        if (object->GetTransform().Parent() == nullptr) roots.push_back(object.get());
    return roots;
}

void SceneBuilder::BuildAll(const Json& entries) {
    if (!entries.is_array()) context.Fail("\"objects\" must be a list of objects");
    for (const Json& entry : entries) Build(entry, nullptr);
}

SceneObject* SceneBuilder::Build(const Json& entry, SceneObject* parent) {
    std::string parentPath = parent != nullptr ? parent->Path() : "";
    if (!entry.is_object()) {
        context.EnterObject(parentPath, parent);
        context.Fail("an object entry must be a JSON object");
    }
    SceneObject* object = nullptr;
    bool fromTemplate = entry.contains("template");
    if (fromTemplate) {
        const Json& name = entry["template"];
        // No object exists yet, so errors are reported under the parent's path plus a marker.
        context.EnterObject(parentPath + "/<template>", parent);
        if (!name.is_string()) context.Fail("\"template\" must be a template name");
        object = BuildFromTemplate(name.get<std::string>(), parent);
    } else {
        auto it = entry.find("name");
        if (it == entry.end() || !it->is_string()) {
            context.EnterObject(parentPath + "/?", parent);
            context.Fail("every object needs a \"name\"");
        }
        auto owned = std::make_unique<SceneObject>(it->get<std::string>());
        object = owned.get();
        objects.push_back(std::move(owned));
        // Linked before the entry is applied, so that Path() below already includes the ancestors.
        if (parent != nullptr) object->GetTransform().SetParent(&parent->GetTransform(), false);
    }
    ApplyEntry(entry, *object, object->Path(), fromTemplate);
    return object;
}

// A second builder makes the template as a separate tree, resolves its references and only then
// hangs it under the parent. Its objects move into this list afterwards; only the owning pointers
// move, so root stays valid.
SceneObject* SceneBuilder::BuildFromTemplate(const std::string& templateName, SceneObject* parent) {
    std::string error;
    TemplateRef source = ObjectTemplate::Load(templateName, &error);
    if (!source) context.Fail(error);
    if (templateDepth >= MAX_TEMPLATE_DEPTH) context.Fail("templates nest deeper than 16 levels ('" + templateName + "')");
    // The template's own references resolve inside the template, against its root.
    LoadContext inner(source->Source());
    SceneBuilder builder(inner);
    builder.templateDepth = templateDepth + 1;
    // Carried over, not restarted: a template placed at level 60 can add four more levels before
    // it meets the limit of 64.
    builder.objectDepth = objectDepth;
    SceneObject* root = builder.Build(source->Data(), nullptr);
    inner.ResolveReferences({root});
    if (parent != nullptr) root->GetTransform().SetParent(&parent->GetTransform(), false);
    for (auto& object : builder.objects) objects.push_back(std::move(object));
    return root;
}

void SceneBuilder::ApplyEntry(const Json& entry, SceneObject& object, const std::string& path, bool fromTemplate) {
    static const char* const KNOWN[] = {"name", "template", "active", "layer", "position", "rotation", "scale",
                                        "keepAcrossLoads", "components", "children"};
    context.EnterObject(path, &object);
    // Checked before any key is applied, so a misspelt key stops the load instead of being
    // ignored.
    for (const auto& [key, value] : entry.items()) {
        bool known = false;
        for (const char* k : KNOWN) known = known || key == k;
        if (!known) context.Fail("unknown key '" + key + "'");
    }
    // Build has already named a plain object. Renaming a template's root changes its path, so the
    // context is entered again with the new one.
    if (fromTemplate && entry.contains("name")) {
        std::string name;
        ReadKey(entry, "name", name, context);
        object.SetName(name);
        context.EnterObject(object.Path(), &object);
    }
    bool active = object.ActiveSelf();
    ReadKey(entry, "active", active, context);
    object.SetActive(active);
    LayerField layer{object.Layer()};
    ReadKey(entry, "layer", layer, context);
    object.SetLayer(layer.value);
    Transform& t = object.GetTransform();
    Vector3 position = t.LocalPosition();
    ReadKey(entry, "position", position, context);
    t.SetLocalPosition(position);
    float rotation = t.LocalAngle();
    ReadKey(entry, "rotation", rotation, context);
    t.SetLocalAngle(rotation);
    Vector3 scale = t.LocalScale();
    ReadKey(entry, "scale", scale, context);
    t.SetLocalScale(scale);
    // Only true has an effect; false or no key leaves a mark made by the template in place.
    bool keep = false;
    ReadKey(entry, "keepAcrossLoads", keep, context);
    if (keep) object.KeepAcrossLoads();

    if (auto it = entry.find("components"); it != entry.end()) {
        if (!it->is_array()) context.Fail("\"components\" must be a list");
        for (const Json& componentEntry : *it) ApplyComponent(componentEntry, object, fromTemplate);
    }
    if (auto it = entry.find("children"); it != entry.end()) {
        if (!it->is_array()) context.Fail("\"children\" must be a list");
        // Roots are at level 0, so an object at level 64 can exist but cannot have children. An
        // empty list passes at any level.
        if (!it->empty() && objectDepth >= MAX_OBJECT_DEPTH)
            context.Fail("children nest deeper than " + std::to_string(MAX_OBJECT_DEPTH) + " levels");
        ++objectDepth;
        for (const Json& child : *it) {
            Build(child, &object);
            // Build left the context on the child; this returns it to the parent.
            context.EnterObject(object.Path(), &object);
        }
        --objectDepth;
    }
}

// On a plain object each entry adds a component, so two entries of one type give two. With
// mayOverride an entry goes to the component of that type already there, the last one if there are
// several, and adds one only when there is none.
void SceneBuilder::ApplyComponent(const Json& componentEntry, SceneObject& object, bool mayOverride) {
    if (!componentEntry.is_object() || !componentEntry.contains("type") || !componentEntry["type"].is_string())
        context.Fail("a component entry needs a \"type\"");
    std::string typeName = componentEntry["type"].get<std::string>();
    context.EnterComponent(typeName);
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (type == nullptr) context.Fail("unknown component type");

    Component* component = nullptr;
    if (mayOverride) {
        for (const auto& existing : object.Components())
            if (typeName == existing->TypeName()) component = existing.get();
    }
    if (component == nullptr) {
        std::unique_ptr<Component> made = type->Make();
        component = made.get();
        // The object is not live yet, so Attach only stores the component; its creation hooks wait
        // for World::Adopt.
        object.Attach(std::move(made));
    }
    for (const auto& [key, value] : componentEntry.items()) {
        if (key == "type") continue;
        context.EnterField(key);
        // Handled here for all types, so a registered field of this name would never be reached.
        if (key == "enabled") {
            if (!value.is_boolean()) context.Fail("expected true or false");
            component->SetEnabled(value.get<bool>());
        } else if (const ComponentType::FieldReader* reader = type->FindField(key)) {
            (*reader)(*component, value, context);
        } else {
            context.Fail("no such field (fields: " + type->FieldNames() + ")");
        }
        context.LeaveField();
    }
    // Runs once the whole entry is read, so it sees the final values, including those a template
    // set earlier.
    type->CheckFields(*component, context);
    context.LeaveField();
    context.LeaveComponent();
}

}  // namespace Engine
