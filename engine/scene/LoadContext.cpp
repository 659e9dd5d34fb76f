/*
 * Tracks the place being read for error messages and binds references in a second pass, since a
 * target may be built after the object that names it. Bind callbacks may write straight into
 * fields, so the objects holding those fields must stay alive and in place until ResolveReferences
 * is done.
 */
#include "engine/scene/LoadContext.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

std::string LoadContext::Where() const {
    std::string where = source;
    if (!objectPath.empty()) where += ": object '" + objectPath + "'";
    if (!componentType.empty()) where += ", component '" + componentType + "'";
    if (!fieldName.empty()) where += ", field '" + fieldName + "'";
    return where;
}

void LoadContext::Fail(const std::string& problem) const { throw LoadError(Where() + ": " + problem); }

void LoadContext::DeferReference(const std::string& path, std::function<std::string(SceneObject&)> bind) {
    // The place is stored as text now, because reading has moved on by the time the reference is
    // resolved.
    deferred.push_back({path, currentObject, std::move(bind), Where()});
}

namespace {

// Follows a path part by part: "../Sibling" goes to the parent, then to its child Sibling. Empty
// and "." parts stay put, and a missing step gives null.
SceneObject* Walk(SceneObject* from, const std::string& path, std::size_t start) {
    SceneObject* current = from;
    while (current != nullptr && start < path.size()) {
        std::size_t end = path.find('/', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") {
            Transform* parent = current->GetTransform().Parent();
            current = parent != nullptr ? &parent->Owner() : nullptr;
        } else if (!part.empty() && part != ".") {
            Transform* child = current->GetTransform().Find(part);
            current = child != nullptr ? &child->Owner() : nullptr;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return current;
}

}  // namespace

void LoadContext::ResolveReferences(const std::vector<SceneObject*>& roots) {
    for (Deferred& d : deferred) {
        SceneObject* target = nullptr;
        if (!d.path.empty() && d.path[0] == '/') {
            // For "/Root/Child", end is 5, the root name is the 4 characters from 1, and Walk
            // starts at 6.
            std::size_t end = d.path.find('/', 1);
            std::string rootName = d.path.substr(1, end == std::string::npos ? std::string::npos : end - 1);
            for (SceneObject* root : roots) {
                if (root->Name() == rootName) {
                    target = end == std::string::npos ? root : Walk(root, d.path, end + 1);
                    // Roots may share a name, so the search goes on until one holds the rest of
                    // the path.
                    if (target != nullptr) break;
                }
            }
        } else {
            target = Walk(d.from, d.path, 0);
        }
        if (target == nullptr) throw LoadError(d.where + ": no object at '" + d.path + "'");
        std::string problem = d.bind(*target);
        if (!problem.empty()) throw LoadError(d.where + ": " + problem);
    }
    deferred.clear();
}

}  // namespace Engine
