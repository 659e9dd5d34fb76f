#pragma once
// What a field reader knows while a scene or template is built: where it is (for error messages)
// and the references it must resolve once every object exists.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/LoadError.h"

namespace Engine {

class SceneObject;

class LoadContext {
public:
    explicit LoadContext(std::string source) : source(std::move(source)) {}

    const std::string& Source() const { return source; }
    // Where reading is now; every error message starts with it.
    std::string Where() const;
    [[noreturn]] void Fail(const std::string& problem) const;

    void EnterObject(const std::string& path, SceneObject* object) {
        objectPath = path;
        currentObject = object;
    }
    void EnterComponent(const std::string& type) { componentType = type; }
    void EnterField(const std::string& name) { fieldName = name; }
    void LeaveField() { fieldName.clear(); }
    void LeaveComponent() { componentType.clear(); }
    SceneObject* CurrentObject() const { return currentObject; }

    // A reference by path ("/Root/Child" from the built roots, "Child/Grand" or "../Sibling" from the
    // object holding the field), resolved after all objects of this build exist. `bind` gets the target
    // object and reports a problem (wrong component, say) as a non-empty string.
    void DeferReference(const std::string& path, std::function<std::string(SceneObject&)> bind);
    // Resolves every deferred reference against `roots`; throws LoadError naming the first failure.
    void ResolveReferences(const std::vector<SceneObject*>& roots);

private:
    struct Deferred {
        std::string path;
        SceneObject* from;
        std::function<std::string(SceneObject&)> bind;
        std::string where;
    };

    std::string source;
    std::string objectPath;
    std::string componentType;
    std::string fieldName;
    SceneObject* currentObject = nullptr;
    std::vector<Deferred> deferred;
};

}  // namespace Engine
