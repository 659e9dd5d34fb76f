#pragma once
// Object templates: stored object trees ("templates/<Name>.json" in the content root) instantiated
// at a position. Scene data names them by name; instantiating builds the tree with its components,
// binds their fields, resolves references inside the template, then runs the creation hooks.

#include <memory>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/scene/FieldCodec.h"

namespace Engine {

class ObjectTemplate {
public:
    ObjectTemplate(std::string name, std::string source, Json data)
        : name(std::move(name)), source(std::move(source)), data(std::move(data)) {}

    const std::string& Name() const { return name; }
    const std::string& Source() const { return source; }
    const Json& Data() const { return data; }

    // A live copy at `position` (world), under `parent` when given. Logs the error and returns
    // null when the template's data is bad.
    SceneObject* Instantiate(Vector3 position, Transform* parent = nullptr) const;
    SceneObject* Instantiate(Vector3 position, float angle, Transform* parent) const;

    // The template of that name, read once and kept; null (with `error` set) when missing or bad.
    static std::shared_ptr<const ObjectTemplate> Load(const std::string& name, std::string* error = nullptr);
    // Forgets every loaded template (content changed, tests).
    static void ClearCache();

private:
    SceneObject* Build(Vector3 position, const float* angle, Transform* parent) const;

    std::string name;
    std::string source;
    Json data;
};

using TemplateRef = std::shared_ptr<const ObjectTemplate>;

// A template field: the template's name as text.
template <>
struct FieldCodec<TemplateRef> {
    static void Read(const Json& v, TemplateRef& out, LoadContext& ctx);
};

}  // namespace Engine
